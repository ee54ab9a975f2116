#pragma once
#include <string>

namespace stackyard {

// A short message shown as a toast.
struct Feedback {
    enum class Kind { success, error };
    std::string id;  // a new UUID for every toast
    Kind kind = Kind::success;
    std::string message;

    bool operator==(const Feedback&) const = default;

    static Feedback success(std::string message);
    static Feedback error(std::string message);
};

// A random (version 4) UUID in upper-case canonical text form.
std::string makeUuid();
bool isUuid(const std::string& text);

}  // namespace stackyard
