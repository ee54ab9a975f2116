#pragma once
// Readable test output for automation records: their mailbox JSON.
#include <functional>
#include <optional>
#include <ostream>

#include "automation/AutomationRecords.hpp"

namespace stackyard::Automation {

inline void PrintTo(const Failure& failure, std::ostream* os) {
    *os << writeJson(failure.toJson(), JsonStyle::mailbox());
}
inline void PrintTo(const ActionRequest& request, std::ostream* os) { *os << encodeMailboxFile(request); }
inline void PrintTo(const ActionReport& report, std::ostream* os) {
    *os << writeJson(report.toJson(), JsonStyle::mailbox());
}

// The failure `action` throws, or nothing when it returns.
inline std::optional<Failure> failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace stackyard::Automation
