#pragma once
// The launcher's root view shown offscreen over a real state (StateTest: a temporary data
// folder with fake platform services), scoped to one location once shown.
#include <memory>
#include <string>

#include "StateFixture.hpp"
#include "launcher/LauncherListView.hpp"
#include "launcher/LauncherRootView.hpp"
#include "support/Settle.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard::test {

class LauncherViewTest : public StateTest {
protected:
    std::unique_ptr<StateBridge> bridge;
    std::unique_ptr<LauncherRootView> view;

    // Makes the state from `config` and `recents`, then shows the view at this size with the
    // location `scope` chosen.
    void showView(int width, int height, const std::string& scope = "code") {
        makeState();
        bridge = std::make_unique<StateBridge>(*state);
        view = std::make_unique<LauncherRootView>(*state, *bridge);
        view->resize(width, height);
        view->show();
        state->setScope(Scope::root(scope));
        settle();
    }
    void TearDown() override {
        view.reset();
        bridge.reset();
    }
    LauncherListView& list() { return *view->listView(); }
};

}  // namespace stackyard::test
