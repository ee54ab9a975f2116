#pragma once
#include <string_view>

namespace stackyard::CommandLineInterface {

enum class Stream { standardOutput, standardError };

// Writes the text and one line feed whole (short writes and EINTR retried). When the reader
// has gone away (a closed pipe), the process ends quietly: there is nobody left to tell.
void writeOutput(std::string_view text, Stream stream);

// Writes the bytes whole without adding anything; false when the stream is closed.
bool writeAll(int fd, std::string_view bytes);

// Closed pipes show up as EPIPE instead of killing the process.
void ignoreBrokenPipeSignal();

}  // namespace stackyard::CommandLineInterface
