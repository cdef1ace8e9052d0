#pragma once
// The error of a file that could not be read or written: the message names the file and the
// cause; Path and ErrorCode (an errno value, 0 where the system gave none) serve callers that
// tell causes apart.
#include "platform/rtl/Exception.h"

#include <string>

class EInOutError : public Exception {
public:
    EInOutError(std::string message, std::string path, int errorCode)
        : Exception(std::move(message)), Path(std::move(path)), ErrorCode(errorCode) {}

    std::string Path;
    int ErrorCode;
};
