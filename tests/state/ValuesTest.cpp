// The launcher's value types: their ids, equality and hashes.
#include <gtest/gtest.h>

#include <unordered_set>

#include "state/ListItem.hpp"
#include "state/OpenPanelRow.hpp"
#include "state/Overlay.hpp"
#include "state/Scope.hpp"

namespace stackyard {
namespace {

// The path has to begin with "~", which substr(1) drops: "~/x" becomes "/home/ann/x". An empty
// path would throw.
ProjectFolder folder(const std::string& path) {
    return ProjectFolder{.path = path, .absolutePath = "/home/ann" + path.substr(1), .folderName = "x"};
}

TEST(ListItemTest, IdsConcatenateTheirPrefixesWithNothingAdded) {
    // With no base directory the id is the prefix, "false", "-", an empty base, "/" and the name:
    // "__path-create__false-/a/b". The copy below changes the flag and the base to show where each
    // of them goes.
    const PathCreateChoice bare{.name = "a/b", .preview = "a/b", .subtitle = "s"};
    PathCreateChoice based = bare;
    based.baseDirectory = "/home/ann/Code";
    based.requiresSelection = true;
    // Both create rows have the id "__create__" whatever their name, so the id alone does not tell
    // them apart. A project's id is its bare absolute path, while a path folder puts a prefix
    // before the same path.
    const struct {
        ListItem item;
        std::string id;
    } cases[] = {
        {ListItem::header("All projects"), "__hdr__All projects"},
        {ListItem::create("My App", "my_app", "Start"), "__create__"},
        {ListItem::create("Other", "other", "Start"), "__create__"},
        {ListItem::pathCreate(bare), "__path-create__false-/a/b"},
        {ListItem::pathCreate(based), "__path-create__true-/home/ann/Code/a/b"},
        {ListItem::pathFolder(folder("~/Code/web"), "web/"), "__path-folder__/home/ann/Code/web"},
        {ListItem::addFolder("~/x"), "__add-folder__~/x"},
        {ListItem::project(folder("~/Code/web")), "/home/ann/Code/web"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.item.id(), c.id);
}

TEST(OverlayTest, IdsNameTheCaseAndItsPayload) {
    const ProjectFolder web = folder("~/Code/web");
    // Some payload stays out of the id: the new project's prefilled name and the context menu's
    // position do not appear. The same folder gets a different prefix in each case, so renaming
    // and trashing it have separate ids.
    const struct {
        Overlay overlay;
        std::string id;
    } cases[] = {
        {{Overlay::NewProject{.prefillName = "x"}}, "new"},
        {{Overlay::EditRoot{}}, "editRoot-add"},
        {{Overlay::EditRoot{"code"}}, "editRoot-code"},
        {{Overlay::EditRootOpenKeys{"code"}}, "editRootKeys-code"},
        {{Overlay::AddRootFromFolder{{.path = "~/x"}}}, "addRoot-~/x"},
        {{Overlay::ClassifyFolder{{.path = "~/x"}}}, "classify-~/x"},
        {{Overlay::IconPicker{IconTarget::root("code")}}, "icon-root-code"},
        {{Overlay::IconPicker{IconTarget::project(web)}}, "icon-proj-/home/ann/Code/web"},
        {{Overlay::IconPicker{IconTarget::app("zed")}}, "icon-app-zed"},
        {{Overlay::ConfirmTrash{web}}, "trash-/home/ann/Code/web"},
        {{Overlay::ConfirmRemoveRoot{"code"}}, "removeRoot-code"},
        {{Overlay::ConfirmRemoveIndividualFolder{"ID"}}, "removeFolder-ID"},
        {{Overlay::Rename{web}}, "rename-/home/ann/Code/web"},
        {{Overlay::ProjectDetails{web}}, "details-/home/ann/Code/web"},
        {{Overlay::ContextMenu{MenuTarget::project(web), {1, 2}}}, "menu-proj-/home/ann/Code/web"},
        {{Overlay::ContextMenu{MenuTarget::root("code"), {1, 2}}}, "menu-root-code"},
        {{Overlay::CommandPalette{}}, "cmdk"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.overlay.id(), c.id);
}

// Equal values hash alike, and the values that differ in one field are told apart.
template <typename T>
void expectHashesAgree(const std::vector<T>& distinct) {
    // Each value goes in twice, itself and a copy. Three distinct values make six insertions but
    // leave three elements, provided that each copy finds its original and no two listed values
    // are equal.
    std::unordered_set<T> set;
    for (const auto& value : distinct) {
        T copy = value;  // NOLINT(performance-unnecessary-copy-initialization): a copy is what is compared
        EXPECT_EQ(copy, value);
        // Checked directly as well, so that a hash that disagrees with equality is reported at the
        // value concerned and not just as a wrong size at the end.
        EXPECT_EQ(std::hash<T>{}(copy), std::hash<T>{}(value));
        set.insert(value);
        set.insert(copy);
    }
    // Two different values with the same hash do not fail this, since the set then compares them
    // with ==.
    EXPECT_EQ(set.size(), distinct.size());
}

TEST(ValueHashTest, EqualValuesHashAlikeAndDistinctOnesStayDistinct) {
    ProjectFolder web = folder("~/Code/web");
    // Each variant changes one field of web and keeps its path, so equality has to look beyond the
    // path. A default Timestamp also has to differ from a date left alone.
    ProjectFolder dated = web;
    dated.parsedDate = Timestamp{};
    ProjectFolder rooted = web;
    rooted.rootID = "code";
    // The near misses share their text: "a" as first or second header text, or one path as a
    // project, a path folder and a folder to add. A rootID of "" has to differ from an unset one.
    expectHashesAgree<ListItem>({ListItem::header("a"), ListItem::header("a", "b"), ListItem::header("", "a"),
                                 ListItem::project(web), ListItem::project(dated), ListItem::project(rooted),
                                 ListItem::pathFolder(web, "web/"), ListItem::addFolder("/home/ann/Code/web"),
                                 ListItem::pathCreate({.name = "a"}),
                                 ListItem::pathCreate({.name = "a", .requiresSelection = true}),
                                 ListItem::pathCreate({.name = "a", .rootID = ""})});
    // Swapped coordinates, {1, 2} and {2, 1}, are different menus, and Rename and ProjectDetails
    // differ though they hold the same folder. EditRoot{} is not EditRoot{"add"}, even though an
    // unset root's id ends in "add".
    expectHashesAgree<Overlay>({{Overlay::ContextMenu{MenuTarget::project(web), {1, 2}}},
                                {Overlay::ContextMenu{MenuTarget::project(web), {2, 1}}},
                                {Overlay::ContextMenu{MenuTarget::root("code"), {1, 2}}},
                                {Overlay::Rename{web}},
                                {Overlay::ProjectDetails{web}},
                                {Overlay::EditRoot{}},
                                {Overlay::EditRoot{"add"}},
                                {Overlay::NewProject{.prefillName = "x", .pathChoice = PathCreateChoice{}}},
                                {Overlay::NewProject{.prefillName = "x"}}});
    // A root with an empty id is still a root, not the scope of all.
    expectHashesAgree<Scope>({Scope::all(), Scope::root("code"), Scope::root("")});
    expectHashesAgree<IconTarget>({IconTarget::root("x"), IconTarget::app("x"), IconTarget::project(web)});
    // The two apps differ only in their aliases, so the rows holding them are distinct only if
    // equality reaches that far into the app.
    ConnectiveApp zed{.id = "zed", .title = "Zed", .compactTitle = "Zed"};
    ConnectiveApp zed2 = zed;
    zed2.aliases = {"z"};
    expectHashesAgree<OpenPanelRow>({OpenPanelRow::openWith(), OpenPanelRow::ladder(KeyCombo::cmd(), zed),
                                     OpenPanelRow::ladder(KeyCombo::none(), zed),
                                     OpenPanelRow::ladder(KeyCombo::cmd(), zed2)});
}

}  // namespace
}  // namespace stackyard
