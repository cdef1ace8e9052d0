// The seam of brelt-designer-seams, the tests' own build of brelt-designer: the program as it is,
// with a seam set before main that changes the module on disk around one read back of its
// text (ReleasedText.h), as someone rewriting the file in place at that moment would, and puts
// it back after, the file's size and modification time kept throughout.
//
//   BRELT_TEST_CHANGE_AT_READ_BACK=REASON:N  the Nth read back for REASON (line, span, part, whole)
//   BRELT_TEST_CHANGED_MODULE=FILE           what the module holds during it (as many bytes)
//   BRELT_TEST_READ_BACK_LOG=FILE            gets a line for each read back: its reason
#include "platform/rtl/ReleasedText.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* ReasonName(TReadBackReason reason) {
    switch (reason) {
    case TReadBackReason::Line:
        return "line";
    case TReadBackReason::Span:
        return "span";
    case TReadBackReason::Part:
        return "part";
    case TReadBackReason::Whole:
        return "whole";
    }
    return "?";
}

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes text over the file in place (the same inode, which the program holds open), and
// gives it back the times it had.
void WriteInPlace(const std::string& path, const std::string& text, const struct stat& times) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
        ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        std::abort();
    close(fd);
    const timespec restored[2] = {times.st_atim, times.st_mtim};
    if (utimensat(AT_FDCWD, path.c_str(), restored, 0) != 0)
        std::abort();
}

struct TChange {
    std::string Reason;
    int Count = 0;
    std::string Changed;
    std::string Log;
    int Seen = 0;
    bool Active = false;
    std::string Original;
    struct stat Times {};
};

TChange& Change() {
    static TChange change;
    return change;
}

void AtReadBack(const std::string& path, TReadBackReason reason, bool done) {
    TChange& change = Change();
    if (!done && !change.Log.empty()) {
        std::ofstream log(change.Log, std::ios::app);
        log << ReasonName(reason) << "\n";
    }
    if (change.Reason != ReasonName(reason))
        return;
    if (!done && ++change.Seen == change.Count) {
        if (stat(path.c_str(), &change.Times) != 0)
            std::abort();
        change.Original = ReadWhole(path);
        WriteInPlace(path, ReadWhole(change.Changed), change.Times);
        change.Active = true;
    } else if (done && change.Active) {
        WriteInPlace(path, change.Original, change.Times);
        change.Active = false;
    }
}

[[maybe_unused]] const bool Installed = [] {
    TChange& change = Change();
    const std::string at = Setting("BRELT_TEST_CHANGE_AT_READ_BACK");
    change.Log = Setting("BRELT_TEST_READ_BACK_LOG");
    if (const std::size_t colon = at.find(':'); colon != std::string::npos) {
        change.Reason = at.substr(0, colon);
        change.Count = std::atoi(at.c_str() + colon + 1);
        change.Changed = Setting("BRELT_TEST_CHANGED_MODULE");
    }
    SetReadBackSeam(AtReadBack);
    return true;
}();

} // namespace
