#include "host/output/StandardOutput.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void CannotWrite(int error) {
    throw Exception(std::string("standard output: cannot write the output (") +
                    (error != 0 ? std::strerror(error) : "the write failed") + ")");
}

} // namespace

void FlushStandardOutput(std::ostream& out) {
    errno = 0;
    out.flush();
    // The stream writes through C's stdout, which keeps the error of a write it could not do.
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !out;
    const int error = errno;
    if (failed)
        CannotWrite(error);
}

void WriteStandardOutput(std::ostream& out, std::string_view text) {
    // A text longer than the stream's buffer is written on the way, and the cause of a write
    // that failed then is known only right after it.
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        CannotWrite(errno);
    FlushStandardOutput(out);
}
