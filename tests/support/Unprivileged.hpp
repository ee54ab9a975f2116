#pragma once
#include <functional>
#include <string>

namespace stackyard::test {

// Runs `body` as a user that cannot read what its permissions forbid. As root (CI runs as
// root, and root reads every file) the tree is handed to the user "nobody" and `body` runs
// in a child process that has dropped to that user; its failed expectations fail the test.
// As any other user, `body` simply runs here.
void runAsUnprivilegedUser(const std::string& tree, const std::function<void()>& body);

}  // namespace stackyard::test
