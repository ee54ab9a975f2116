#pragma once
// One row of the open panel of the selected project: an open key with its application, or
// the row that lets the person choose another application.
#include <optional>
#include <variant>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "state/ValueHash.hpp"

namespace stackyard {

struct OpenPanelRow {
    struct Ladder {
        KeyCombo combo;
        ConnectiveApp app;
        bool operator==(const Ladder&) const = default;
    };
    struct OpenWith {
        bool operator==(const OpenWith&) const = default;
    };
    std::variant<Ladder, OpenWith> value;

    static OpenPanelRow ladder(KeyCombo combo, ConnectiveApp app) { return {Ladder{combo, std::move(app)}}; }
    static OpenPanelRow openWith() { return {OpenWith{}}; }
    const Ladder* asLadder() const { return std::get_if<Ladder>(&value); }
    std::optional<ConnectiveApp> app() const {
        if (const auto* ladder = asLadder()) return ladder->app;
        return std::nullopt;
    }

    bool operator==(const OpenPanelRow&) const = default;
};

}  // namespace stackyard

template <>
struct std::hash<stackyard::OpenPanelRow> {
    std::size_t operator()(const stackyard::OpenPanelRow& row) const {
        stackyard::ValueHasher h;
        h.add(static_cast<int>(row.value.index()));
        if (const auto* l = row.asLadder()) h.add(l->combo).add(l->app);
        return h.value();
    }
};
