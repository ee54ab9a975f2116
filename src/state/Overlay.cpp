/*
 * Gives overlays and their targets a readable id and a hash, both by visiting the variant with one
 * lambda per alternative. The id names what is shown and leaves out details such as a menu's
 * position, while the hash takes in the position of the alternative and then its fields. The
 * file-local feed functions add a nested value to a hasher already under way, so the public hashes
 * of the targets and the hash of a whole overlay share one field order. A new alternative needs a
 * lambda in each visit, or the code stops compiling.
 */
#include "state/Overlay.hpp"

#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

// The index goes in first because Root and App both carry a plain string: a root "x" feeds 0 and
// then "x", an app "x" feeds 2 and then "x".
void feed(ValueHasher& h, const IconTarget& t) {
    h.add(static_cast<int>(t.value.index()));
    std::visit(Overloaded{
                   [&](const IconTarget::Root& v) { h.add(v.rootID); },
                   [&](const IconTarget::Project& v) { h.add(v.folder); },
                   [&](const IconTarget::App& v) { h.add(v.appID); },
               },
               t.value);
}

void feed(ValueHasher& h, const MenuTarget& t) {
    h.add(static_cast<int>(t.value.index()));
    std::visit(Overloaded{
                   [&](const MenuTarget::Project& v) { h.add(v.folder); },
                   [&](const MenuTarget::Root& v) { h.add(v.rootID); },
               },
               t.value);
}

// The bookmark counts towards the hash, though the ids of the two overlays that hold a candidate
// use its path alone.
void feed(ValueHasher& h, const FolderCandidate& c) { h.add(c.path).add(c.bookmark); }

}  // namespace

// The prefixes keep the kinds apart when their ids agree: root "x" gives "root-x" and app "x"
// gives "app-x". Overlay::id() puts "icon-" in front of this key.
std::string IconTarget::key() const {
    return std::visit(Overloaded{
                          [](const Root& v) { return "root-" + v.rootID; },
                          [](const Project& v) { return "proj-" + v.folder.absolutePath; },
                          [](const App& v) { return "app-" + v.appID; },
                      },
                      value);
}

// Two unequal overlays may share an id. A NewProject is "new" whatever its prefilled name,
// location or path choice, and a folder counts by its absolute path alone, so a change in its
// dates keeps the id. Use equality, not the id, to find out whether the content changed. An
// EditRoot without a rootID gives "editRoot-add".
std::string Overlay::id() const {
    return std::visit(Overloaded{
                          [](const NewProject&) { return std::string("new"); },
                          [](const EditRoot& v) { return "editRoot-" + v.rootID.value_or("add"); },
                          [](const EditRootOpenKeys& v) { return "editRootKeys-" + v.rootID; },
                          [](const AddRootFromFolder& v) { return "addRoot-" + v.candidate.path; },
                          [](const ClassifyFolder& v) { return "classify-" + v.candidate.path; },
                          [](const IconPicker& v) { return "icon-" + v.target.key(); },
                          [](const ConfirmTrash& v) { return "trash-" + v.folder.absolutePath; },
                          [](const ConfirmRemoveRoot& v) { return "removeRoot-" + v.rootID; },
                          [](const ConfirmRemoveIndividualFolder& v) { return "removeFolder-" + v.folderID; },
                          [](const Rename& v) { return "rename-" + v.folder.absolutePath; },
                          [](const ProjectDetails& v) { return "details-" + v.folder.absolutePath; },
                          [](const ContextMenu& v) {
                              // The menu's location is left out, so the same menu opened at
                              // another point keeps its id.
                              return std::visit(
                                  Overloaded{
                                      [](const MenuTarget::Project& p) { return "menu-proj-" + p.folder.absolutePath; },
                                      [](const MenuTarget::Root& r) { return "menu-root-" + r.rootID; },
                                  },
                                  v.target.value);
                          },
                          [](const CommandPalette&) { return std::string("cmdk"); },
                      },
                      value);
}

}  // namespace stackyard

std::size_t std::hash<stackyard::IconTarget>::operator()(const stackyard::IconTarget& t) const {
    stackyard::ValueHasher h;
    stackyard::feed(h, t);
    return h.value();
}

std::size_t std::hash<stackyard::MenuTarget>::operator()(const stackyard::MenuTarget& t) const {
    stackyard::ValueHasher h;
    stackyard::feed(h, t);
    return h.value();
}

std::size_t std::hash<stackyard::Overlay>::operator()(const stackyard::Overlay& o) const {
    using namespace stackyard;
    // One hasher runs through the whole overlay: an IconPicker on a project feeds its own index 5,
    // then the target's index 1, then the folder's fields.
    ValueHasher h;
    h.add(static_cast<int>(o.value.index()));
    std::visit(Overloaded{
                   [&](const Overlay::NewProject& v) {
                       // ValueHasher has no overload for PathCreateChoice, so the presence flag
                       // and the value are fed by hand, in the order its optional overload uses.
                       h.add(v.prefillName).add(v.rootID).add(v.pathChoice.has_value());
                       if (v.pathChoice) h.add(std::hash<PathCreateChoice>{}(*v.pathChoice));
                   },
                   [&](const Overlay::EditRoot& v) { h.add(v.rootID); },
                   [&](const Overlay::EditRootOpenKeys& v) { h.add(v.rootID); },
                   [&](const Overlay::AddRootFromFolder& v) { feed(h, v.candidate); },
                   [&](const Overlay::ClassifyFolder& v) { feed(h, v.candidate); },
                   [&](const Overlay::IconPicker& v) { feed(h, v.target); },
                   [&](const Overlay::ConfirmTrash& v) { h.add(v.folder); },
                   [&](const Overlay::ConfirmRemoveRoot& v) { h.add(v.rootID); },
                   [&](const Overlay::ConfirmRemoveIndividualFolder& v) { h.add(v.folderID); },
                   [&](const Overlay::Rename& v) { h.add(v.folder); },
                   [&](const Overlay::ProjectDetails& v) { h.add(v.folder); },
                   [&](const Overlay::ContextMenu& v) {
                       // Unlike the id, the hash includes the point, in step with ContextMenu's
                       // equality.
                       feed(h, v.target);
                       h.add(v.location.x).add(v.location.y);
                   },
                   [&](const Overlay::CommandPalette&) {},
               },
               o.value);
    return h.value();
}
