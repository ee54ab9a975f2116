/*
 * Records each request, then runs its completion inside the call or queues it for close.
 */
#include "platform/FakeApplicationChooser.hpp"

namespace stackyard {

void FakeApplicationChooser::chooseApplication(const ApplicationChooserOptions& options, Completion done) {
    shown.push_back(options);
    if (answerLater)
        open_.push_back(std::move(done));
    else
        done(answer);
}

void FakeApplicationChooser::close() {
    // Moved out first, since a completion may ask again and grow open_ during the loop.
    auto pending = std::move(open_);
    open_.clear();
    for (auto& done : pending) done(answer);
}

}  // namespace stackyard
