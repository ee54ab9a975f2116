/*
 * Derives a row's text id, its hash and pointers to its payload from the kind its variant holds.
 * The visitors name each kind and have no catch-all, so a new kind does not compile until it has
 * an id and a hash. The pointers are borrowed from the row's shared payload, and null means the
 * row is of another kind.
 */
#include "state/ListItem.hpp"

#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

void feed(ValueHasher& h, const PathCreateChoice& c) {
    h.add(c.name).add(c.rootID).add(c.baseDirectory).add(c.preview).add(c.subtitle).add(c.requiresSelection);
}

}  // namespace

std::string ListItem::id() const {
    return std::visit(Overloaded{
                          [](const Header& h) { return "__hdr__" + h.primary; },
                          [](const Create&) { return std::string("__create__"); },
                          [](const PathCreate& p) {
                              // With no selection required, base directory "/work" and name "a/b",
                              // the id is "__path-create__false-/work/a/b"; without a base
                              // directory it is "__path-create__false-/a/b".
                              return std::string("__path-create__") + (p.choice->requiresSelection ? "true" : "false") +
                                     "-" + p.choice->baseDirectory.value_or("") + "/" + p.choice->name;
                          },
                          [](const PathFolder& p) { return "__path-folder__" + p.folder->absolutePath; },
                          [](const AddFolder& a) { return "__add-folder__" + a.path; },
                          [](const Project& p) { return p.folder->absolutePath; },
                      },
                      value);
}

// Asks project() and not folder(): a path-folder row has a folder too, but its id carries a
// prefix, so the bare path must not match it.
bool ListItem::hasID(std::string_view wanted) const {
    if (const ProjectFolder* folder = project()) return folder->absolutePath == wanted;
    return id() == wanted;
}

const ProjectFolder* ListItem::project() const {
    const auto* p = std::get_if<Project>(&value);
    return p ? p->folder.get() : nullptr;
}

const ProjectFolder* ListItem::folder() const {
    if (const auto* p = std::get_if<PathFolder>(&value)) return &*p->folder;
    return project();
}

const PathCreateChoice* ListItem::pathCreateChoice() const {
    const auto* p = std::get_if<PathCreate>(&value);
    return p ? &*p->choice : nullptr;
}

}  // namespace stackyard

std::size_t std::hash<stackyard::PathCreateChoice>::operator()(const stackyard::PathCreateChoice& c) const {
    stackyard::ValueHasher h;
    stackyard::feed(h, c);
    return h.value();
}

// Hashes the folder's contents, not its pointer, because equality also accepts two separate
// folders with equal contents, and equal rows must hash alike.
std::size_t std::hash<stackyard::ListItem>::operator()(const stackyard::ListItem& item) const {
    using namespace stackyard;
    ValueHasher h;
    // The kind goes in first, so a header and an add-folder row with the same text feed different
    // values.
    h.add(static_cast<int>(item.value.index()));
    std::visit(Overloaded{
                   [&](const ListItem::Header& v) { h.add(v.primary).add(v.secondary); },
                   [&](const ListItem::Create& v) { h.add(v.name).add(v.preview).add(v.subtitle); },
                   [&](const ListItem::PathCreate& v) { feed(h, *v.choice); },
                   [&](const ListItem::PathFolder& v) { h.add(*v.folder).add(v.completion); },
                   [&](const ListItem::AddFolder& v) { h.add(v.path); },
                   [&](const ListItem::Project& v) { h.add(*v.folder); },
               },
               item.value);
    return h.value();
}
