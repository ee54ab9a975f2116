#pragma once
// The launcher state seen from Qt: the bridge subscribes to AppState, gathers the fields
// assigned during one turn of the event loop and hands the views one update that names them
// all, once the assignments are done, or sooner when a key reaches a window of the app first.
// Views then read AppState itself; the bridge keeps no copy of it.
#include <QObject>

#include <bitset>
#include <initializer_list>
#include <vector>

#include "state/AppState.hpp"

namespace stackyard {

// A set of published fields.
class StateFieldSet {
public:
    StateFieldSet() = default;
    StateFieldSet(std::initializer_list<StateField> fields) {
        for (const StateField field : fields) insert(field);
    }
    void insert(StateField field) { bits_.set(static_cast<std::size_t>(field)); }
    bool contains(StateField field) const { return bits_.test(static_cast<std::size_t>(field)); }
    bool empty() const { return bits_.none(); }
    std::size_t size() const { return bits_.count(); }
    std::vector<StateField> fields() const;
    bool operator==(const StateFieldSet&) const = default;

private:
    std::bitset<32> bits_;
};

class StateBridge : public QObject {
    Q_OBJECT
public:
    // The state must outlive the bridge.
    explicit StateBridge(AppState& state, QObject* parent = nullptr);

    AppState& state() const { return state_; }

signals:
    // After the event-loop turn in which the fields were assigned, with their new values in place.
    void changed(const stackyard::StateFieldSet& fields);

private:
    void fieldWillChange(StateField field);
    void deliver();

    AppState& state_;
    Subscription subscription_;
    StateFieldSet pending_;
    bool deliveryPosted_ = false;
};

}  // namespace stackyard
