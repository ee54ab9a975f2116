#include "launcher/RowAccessibility.hpp"

#include "launcher/ListRowTexts.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

// Sentences joined as they are read: ". " between the ones that say something.
void appendSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += ". ";
    text += sentence;
}

}  // namespace

RowAccessibility RowAccessibility::make(AppState& state, const ListItem& item, Timestamp now,
                                        const RelativeTimeFormatter& times) {
    RowAccessibility spoken;
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ListItem::Header>) {
                spoken.name = value.primary;
                spoken.description = value.secondary;
            } else if constexpr (std::is_same_v<T, ListItem::Create>) {
                spoken.name = ListRowTexts::createTitle(value.name, value.preview).text;
                spoken.description = value.subtitle;
            } else if constexpr (std::is_same_v<T, ListItem::PathCreate>) {
                spoken.name = ListRowTexts::createTitle(value.choice.name, value.choice.preview).text;
                spoken.description = value.choice.subtitle;
            } else if constexpr (std::is_same_v<T, ListItem::AddFolder>) {
                spoken.name = ListRowTexts::addFolderTitle(value.path);
                spoken.description = value.path;
            } else if constexpr (std::is_same_v<T, ListItem::PathFolder>) {
                spoken.name = ListRowTexts::pathFolderAccessibilityLabel(value.folder);
                spoken.description = ListRowTexts::pathFolderSubtitle(
                    ListRowTexts::pathFolderLocation(state, value.folder), value.folder);
            } else {
                const ProjectRowModel row = ProjectRowModel::make(state, value.folder, now, times);
                spoken.name = row.title;
                // The "·" between the facts is drawn, not read.
                std::string facts;
                for (const auto& piece : row.subtitle) facts += (facts.empty() ? "" : ", ") + piece.text;
                appendSentence(spoken.description, facts);
                if (state.selectionID() == item.id()) {
                    const OpeningControlsModel controls = OpeningControlsModel::make(state, value.folder);
                    appendSentence(spoken.description,
                                   controls.accessibilityLabel + ", " + controls.accessibilityValue);
                    appendSentence(spoken.description, controls.menuAccessibilityLabel);
                }
            }
        },
        item.value);
    return spoken;
}

}  // namespace stackyard
