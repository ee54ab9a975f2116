/*
 * Builds the spoken name and description of one row by visiting the item's variant, with a branch
 * per kind of row chosen at compile time. Header and create rows speak texts held by the item,
 * folder rows mix those with the row's prepared texts, and a project row asks its model. Only the
 * project branch joins several facts, through appendSentence(), and only it looks at the opening
 * controls.
 */
#include "launcher/RowAccessibility.hpp"

#include "launcher/LauncherRows.hpp"
#include "launcher/ListRowTexts.hpp"
#include "launcher/OpeningModel.hpp"

namespace stackyard {

namespace {

// Sentences joined as they are read: ". " between the ones that say something.
void appendSentence(std::string& text, const std::string& sentence) {
    // Skipping empty parts before the separator is added keeps a missing subtitle from leaving a
    // stray ". " at the start.
    if (sentence.empty()) return;
    if (!text.empty()) text += ". ";
    text += sentence;
}

}  // namespace

RowAccessibility RowAccessibility::make(const LauncherRows& rows, std::size_t row, Timestamp now,
                                        const RelativeTimeFormatter& times, const OpeningControlsModel* controls) {
    RowAccessibility spoken;
    const LauncherRows::Texts& facts = rows.texts(row);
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
                // The typed path's name, preview and subtitle sit behind `choice`, which must be
                // set for this kind of row.
                spoken.name = ListRowTexts::createTitle(value.choice->name, value.choice->preview).text;
                spoken.description = value.choice->subtitle;
            } else if constexpr (std::is_same_v<T, ListItem::AddFolder>) {
                spoken.name = facts.title;
                spoken.description = value.path;
            } else if constexpr (std::is_same_v<T, ListItem::PathFolder>) {
                spoken.name = ListRowTexts::pathFolderAccessibilityLabel(value.folder);
                spoken.description = facts.subtitle;
            } else {
                // This branch takes every kind not named above, so a new kind of row needs its own
                // branch or it would be looked up as a project.
                const ProjectRowModel& model = rows.project(row);
                spoken.name = model.title;
                // The "·" between the facts is drawn, not read.
                std::string said;
                // Facts within one sentence are parted by commas: "main" and "2 hours ago" become
                // "main, 2 hours ago".
                for (const auto& text : model.subtitleTexts(now, times)) said += (said.empty() ? "" : ", ") + text;
                appendSentence(spoken.description, said);
                // Null for a row without opening controls, whose description then ends with the
                // facts. Otherwise two sentences follow: the button's label with its value, then
                // the menu's label.
                if (controls) {
                    appendSentence(spoken.description,
                                   controls->accessibilityLabel + ", " + controls->accessibilityValue);
                    appendSentence(spoken.description, controls->menuAccessibilityLabel);
                }
            }
        },
        rows.item(row).value);
    return spoken;
}

}  // namespace stackyard
