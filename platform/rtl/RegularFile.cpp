#include "platform/rtl/RegularFile.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& cause, int error) {
    throw EInOutError(path + ": " + cause, path, error);
}

std::string TooLarge() {
    return "is larger than " + std::to_string(MaxRegularFileBytes >> 20) + " MiB, more than any module or script";
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor() {
        if (Fd >= 0)
            close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Fd;
};

} // namespace

std::uint64_t FileContentHash(const std::string& bytes) {
    // Four independent lanes of a multiply and a rotation over 32 bytes at a time, so that
    // hashing every module as it is opened (a save compares the file with it) runs at the speed
    // of memory rather than of one chain of multiplies.
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {Multiplier, Multiplier ^ 1, Multiplier ^ 2, Multiplier ^ 3};
    const char* p = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word;
            std::memcpy(&word, p + i + 8 * k, sizeof word);
            lanes[k] = std::rotl((lanes[k] ^ word) * Multiplier, 31);
        }
    std::uint64_t hash = size * Multiplier;
    for (const std::uint64_t lane : lanes)
        hash = std::rotl((hash ^ lane) * Multiplier, 27);
    for (; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(p[i])) * Multiplier;
    hash ^= hash >> 32;
    hash *= Multiplier;
    return hash ^ (hash >> 29);
}

TFileVersion FileVersionOf(int fd, const std::string& bytes) {
    struct stat st {};
    TFileVersion version;
    if (fstat(fd, &st) == 0) {
        version.Device = st.st_dev;
        version.Inode = st.st_ino;
        version.ModifiedSeconds = st.st_mtim.tv_sec;
        version.ModifiedNanoseconds = st.st_mtim.tv_nsec;
    }
    version.Size = bytes.size();
    version.ContentHash = FileContentHash(bytes);
    return version;
}

std::string ReadOpenFile(int fd, const std::string& path) {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        Fail(path, std::strerror(errno), errno);
    if (S_ISDIR(st.st_mode))
        Fail(path, "is a directory", EISDIR);
    if (!S_ISREG(st.st_mode))
        Fail(path, "is not a regular file", EINVAL);
    if (static_cast<std::uint64_t>(st.st_size) > MaxRegularFileBytes)
        Fail(path, TooLarge(), EFBIG);
    // The size is only a hint: the file may grow or shrink while it is read.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > MaxRegularFileBytes)
                Fail(path, TooLarge(), EFBIG);
            bytes.resize(bytes.size() * 2 > MaxRegularFileBytes + 1 ? MaxRegularFileBytes + 1 : bytes.size() * 2);
        }
        const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(path, std::strerror(errno), errno);
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > MaxRegularFileBytes)
        Fail(path, TooLarge(), EFBIG);
    bytes.resize(used);
    return bytes;
}

std::string ReadRegularFile(const std::string& path, TFileVersion* version) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    TDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Fd < 0)
        Fail(path, std::strerror(errno), errno);
    std::string bytes = ReadOpenFile(file.Fd, path);
    if (version != nullptr)
        *version = FileVersionOf(file.Fd, bytes);
    return bytes;
}
