#pragma once
// A segmented picker's options: each a title and the value it stands for. The segment shown
// as chosen is the one whose value equals the stored value; a stored value that no segment
// holds (45 seconds written by hand) leaves every segment unselected and stays as stored
// until a segment is chosen.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace stackyard {

template <typename Value>
struct Segment {
    std::string title;
    Value value;

    bool operator==(const Segment&) const = default;
};

template <typename Value>
std::optional<std::size_t> selectedSegment(const std::vector<Segment<Value>>& segments, const Value& stored) {
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (segments[i].value == stored) return i;
    return std::nullopt;
}

}  // namespace stackyard
