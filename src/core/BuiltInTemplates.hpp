#pragma once
// The three templates written into an empty Templates folder: notes, code and video.
#include <string>
#include <vector>

namespace stackyard::Templates {

struct File {
    std::string name;
    std::string contents;
    bool operator==(const File&) const = default;
};

struct Template {
    std::string id;
    std::string name;  // shown to the person
    std::vector<std::string> folders;
    std::vector<File> files;
    bool operator==(const Template&) const = default;
};

// notes, code, video, in that order.
const std::vector<Template>& builtIns();

}  // namespace stackyard::Templates
