#pragma once
// Replaces a file's contents all at once, so that a reader or a crash sees the old file or the
// new one, never a half-written one. The text goes to a new temporary file beside the target
// (created exclusively, under a name no other file has), is flushed to the disk, takes the old
// file's permission bits, and is renamed over the target; a target that is a symbolic link has
// the file it points to replaced. A target that does not exist yet is created with the
// permissions the process's umask leaves.
//
// On any failure the temporary file is removed, the target is left as it was, and EInOutError
// names the target and the cause as the system states it.
#include "platform/rtl/Exception.h"

#include <string>

class EInOutError : public Exception {
public:
    EInOutError(std::string message, std::string path, int errorCode)
        : Exception(std::move(message)), Path(std::move(path)), ErrorCode(errorCode) {}

    std::string Path;
    int ErrorCode; // the errno value
};

void SaveTextFileAtomically(const std::string& path, const std::string& text);
