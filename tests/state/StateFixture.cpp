/*
 * Turns list rows into short texts that tests compare whole: the visitor picks a format by the
 * kind of value a row holds, and the vector overload applies it to each row in list order. A row
 * kind that no lambda accepts stops the build here.
 */
#include "StateFixture.hpp"

#include "core/Paths.hpp"
#include "state/Overloaded.hpp"

namespace stackyard::test {

std::string describe(const ListItem& item) {
    return std::visit(
        Overloaded{
            [](const ListItem::Header& h) { return "hdr:" + h.primary + "|" + h.secondary; },
            [](const ListItem::Create& c) { return "create:" + c.name + "|" + c.preview + "|" + c.subtitle; },
            [](const ListItem::PathCreate& p) {
                // An unset rootID or base prints as "-", so creating "new" with neither reads
                // "path-create:new|-|-|…". A rootID set to "" leaves nothing between its bars
                // instead.
                const PathCreateChoice& c = *p.choice;
                return "path-create:" + c.name + "|" + c.rootID.value_or("-") + "|" +
                       (c.baseDirectory ? abbreviatingTilde(*c.baseDirectory) : "-") + "|" + c.preview + "|" +
                       c.subtitle + "|" + (c.requiresSelection ? "pick" : "default");
            },
            [](const ListItem::PathFolder& p) { return "path-folder:" + p.folder->path + "|" + p.completion; },
            [](const ListItem::AddFolder& a) { return "add:" + a.path; },
            [](const ListItem::Project& p) { return "proj:" + p.folder->path; },
        },
        item.value);
}

std::vector<std::string> describe(const std::vector<ListItem>& items) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(describe(item));
    return out;
}

}  // namespace stackyard::test
