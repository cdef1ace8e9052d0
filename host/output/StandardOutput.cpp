#include "host/output/StandardOutput.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

void FlushStandardOutput(std::ostream& out) {
    errno = 0;
    out.flush();
    // The stream writes through C's stdout, which keeps the error of a write it could not do.
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !out;
    const int error = errno;
    if (failed)
        throw Exception(std::string("standard output: cannot write the output (") +
                        (error != 0 ? std::strerror(error) : "the write failed") + ")");
}
