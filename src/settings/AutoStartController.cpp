/*
 * Keeps the last known auto-start status and error, and passes switch changes on to the service.
 * Decisions use the cached status, so a change made elsewhere counts only after `refreshStatus`.
 */
#include "settings/AutoStartController.hpp"

namespace stackyard {

AutoStartController::AutoStartController(AutoStartService& service) : service_(service), status_(service.status()) {}

void AutoStartController::changed() const {
    if (onChange_) onChange_();
}

void AutoStartController::refreshStatus() {
    status_ = service_.status();
    if (status_ == AutoStartStatus::on || status_ == AutoStartStatus::off) errorMessage_.reset();
    changed();
}

void AutoStartController::setEnabled(bool enabled) {
    errorMessage_.reset();
    std::optional<std::string> failure;
    if (enabled) {
        // Even a request that changes nothing reports back, so the listener can redraw its switch.
        if (status_ == AutoStartStatus::on) return changed();
        if (status_ == AutoStartStatus::requiresApproval) {
            service_.openLoginItemsSettings();
            return changed();
        }
        failure = service_.registerItem();
    } else {
        if (status_ == AutoStartStatus::off || status_ == AutoStartStatus::unavailable) return changed();
        failure = service_.unregisterItem();
    }
    errorMessage_ = std::move(failure);
    // Read again even after a failure: the service decides the status, not the request.
    status_ = service_.status();
    changed();
}

}  // namespace stackyard
