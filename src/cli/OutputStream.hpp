#pragma once
#include <string_view>

namespace stackyard::CommandLineInterface {

enum class Stream { standardOutput, standardError };

// Writes the text and one line feed whole (short writes and EINTR retried); false when the
// stream is closed. A reader that has gone away (a closed pipe) is not an error of its own:
// there is nobody left to tell, and the command still ends with its own exit code.
bool writeOutput(std::string_view text, Stream stream);

// Writes the bytes whole without adding anything; false when the stream is closed.
bool writeAll(int fd, std::string_view bytes);

// Closed pipes show up as EPIPE instead of killing the process.
void ignoreBrokenPipeSignal();

}  // namespace stackyard::CommandLineInterface
