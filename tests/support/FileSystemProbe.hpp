#pragma once
// Counts what this process asks of the file system while a probe is armed: every stat, access,
// open, directory listing, path resolution and link reading, by whichever code asks (ours,
// the standard library's or Qt's). The calls go on to the C library unchanged. Linked into a
// test binary, it stands in for those C library functions in the whole process, so it belongs
// only in the binaries whose tests use it.
#include <string>
#include <vector>

namespace stackyard::test {

class FileSystemProbe {
public:
    FileSystemProbe();  // armed from here
    ~FileSystemProbe();
    FileSystemProbe(const FileSystemProbe&) = delete;
    FileSystemProbe& operator=(const FileSystemProbe&) = delete;

    // "call path" for each call seen so far.
    std::vector<std::string> calls() const;
};

}  // namespace stackyard::test
