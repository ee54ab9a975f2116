#include "viewsupport/StateBridge.hpp"

#include "keys/KeyRouter.hpp"

namespace stackyard {

std::vector<StateField> StateFieldSet::fields() const {
    std::vector<StateField> out;
    for (std::size_t bit = 0; bit < bits_.size(); ++bit)
        if (bits_.test(bit)) out.push_back(static_cast<StateField>(bit));
    return out;
}

StateBridge::StateBridge(AppState& state, QObject* parent) : QObject(parent), state_(state) {
    subscription_ = state_.observe([this](StateField field) { fieldWillChange(field); });
    // A key is read against what the views show: fields assigned earlier in the key's own turn
    // of the event loop reach the views before it does.
    connect(&KeyRouter::instance(), &KeyRouter::keyReachingWindow, this, [this] {
        if (deliveryPosted_) deliver();
    });
}

void StateBridge::fieldWillChange(StateField field) {
    pending_.insert(field);
    if (deliveryPosted_) return;
    deliveryPosted_ = true;
    // Queued: it runs after the event being handled, when every assignment of this turn is done.
    QMetaObject::invokeMethod(this, &StateBridge::deliver, Qt::QueuedConnection);
}

void StateBridge::deliver() {
    deliveryPosted_ = false;
    const StateFieldSet fields = std::exchange(pending_, {});
    if (!fields.empty()) emit changed(fields);
}

}  // namespace stackyard
