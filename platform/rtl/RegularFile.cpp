#include "platform/rtl/RegularFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& cause, int error) {
    throw EInOutError(path + ": " + cause, path, error);
}

std::string TooLarge() {
    return "is larger than " + std::to_string(MaxRegularFileBytes >> 20) + " MiB, more than any module or script";
}

// Owns one descriptor and closes it on every way out, including the exceptions thrown while
// reading. Copying is deleted because two owners would close the same number twice.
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

namespace {

// Four independent lanes of a multiply and a rotation over 32 bytes at a time, so that hashing
// every module as it is opened (a save compares the file with it) runs at the speed of memory
// rather than of one chain of multiplies. Each block of FileHashBlockBytes has a hash of its own
// lanes, and the file's is of those, a multiply each.
constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
constexpr std::size_t StretchBytes = 32;
static_assert(FileHashBlockBytes % StretchBytes == 0);

// The lanes start at different values, so the same word leaves a different trace in each lane.
void StartLanes(std::uint64_t (&lanes)[4]) {
    for (std::uint64_t k = 0; k < 4; ++k)
        lanes[k] = Multiplier ^ k;
}

// The whole stretches of size bytes at p; returns how many bytes they took.
std::size_t MixStretches(std::uint64_t (&lanes)[4], const char* p, std::size_t size) {
    std::size_t i = 0;
    for (; i + StretchBytes <= size; i += StretchBytes)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word;
            std::memcpy(&word, p + i + 8 * k, sizeof word);
            lanes[k] = std::rotl((lanes[k] ^ word) * Multiplier, 31);
        }
    return i;
}

std::uint64_t FinishLanes(const std::uint64_t (&lanes)[4], std::uint64_t size, const char* tail, std::size_t tailSize) {
    std::uint64_t hash = size * Multiplier;
    for (const std::uint64_t lane : lanes)
        hash = std::rotl((hash ^ lane) * Multiplier, 27);
    for (std::size_t i = 0; i < tailSize; ++i)
        hash = (hash ^ static_cast<unsigned char>(tail[i])) * Multiplier;
    hash ^= hash >> 32;
    hash *= Multiplier;
    return hash ^ (hash >> 29);
}

constexpr std::uint64_t StartHash = Multiplier ^ 0x5bd1e995u;

std::uint64_t AddBlock(std::uint64_t hash, std::uint64_t block) { return std::rotl((hash ^ block) * Multiplier, 29); }

std::uint64_t FinishHash(std::uint64_t hash, std::uint64_t size) {
    hash = (hash ^ size) * Multiplier;
    hash ^= hash >> 32;
    hash *= Multiplier;
    return hash ^ (hash >> 29);
}

} // namespace

std::uint64_t FileBlockHash(std::string_view block) {
    std::uint64_t lanes[4];
    StartLanes(lanes);
    const std::size_t mixed = MixStretches(lanes, block.data(), block.size());
    return FinishLanes(lanes, block.size(), block.data() + mixed, block.size() - mixed);
}

std::uint64_t FileContentHash(std::string_view bytes, std::vector<std::uint64_t>* blocks) {
    if (blocks != nullptr)
        blocks->reserve(blocks->size() + (bytes.size() + FileHashBlockBytes - 1) / FileHashBlockBytes);
    std::uint64_t hash = StartHash;
    for (std::size_t at = 0; at < bytes.size(); at += FileHashBlockBytes) {
        const std::uint64_t block = FileBlockHash(bytes.substr(at, FileHashBlockBytes));
        if (blocks != nullptr)
            blocks->push_back(block);
        hash = AddBlock(hash, block);
    }
    return FinishHash(hash, bytes.size());
}

TFileContentHasher::TFileContentHasher() : FHash(StartHash) { StartLanes(FLanes); }

void TFileContentHasher::Add(std::string_view bytes) {
    FSize += bytes.size();
    while (!bytes.empty()) {
        // Up to the end of the block begun, a stretch of the lanes at a time.
        std::string_view piece = bytes.substr(0, FileHashBlockBytes - FBlockFill);
        bytes.remove_prefix(piece.size());
        FBlockFill += piece.size();
        if (FPendingSize > 0) {
            const std::size_t take = std::min(StretchBytes - FPendingSize, piece.size());
            std::memcpy(FPending + FPendingSize, piece.data(), take);
            FPendingSize += take;
            piece.remove_prefix(take);
            if (FPendingSize == StretchBytes) {
                MixStretches(FLanes, FPending, StretchBytes);
                FPendingSize = 0;
            }
        }
        const std::size_t mixed = MixStretches(FLanes, piece.data(), piece.size());
        std::memcpy(FPending + FPendingSize, piece.data() + mixed, piece.size() - mixed);
        FPendingSize += piece.size() - mixed;
        if (FBlockFill == FileHashBlockBytes) {
            // A whole block ends on a whole stretch: nothing is pending.
            FHash = AddBlock(FHash, FinishLanes(FLanes, FileHashBlockBytes, FPending, 0));
            StartLanes(FLanes);
            FBlockFill = 0;
        }
    }
}

std::uint64_t TFileContentHasher::Value() const {
    std::uint64_t hash = FHash;
    if (FBlockFill > 0)
        hash = AddBlock(hash, FinishLanes(FLanes, FBlockFill, FPending, FPendingSize));
    return FinishHash(hash, FSize);
}

std::size_t ReadFileBytes(int fd, char* to, std::size_t count, std::int64_t at, const std::string& path) {
    for (;;) {
        const ssize_t n = at < 0 ? read(fd, to, count) : pread(fd, to, count, static_cast<off_t>(at));
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            Fail(path, std::strerror(errno), errno);
    }
}

bool FileStillHolds(int fd, const TFileVersion& version, const std::string& path, bool metadataOnly) {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        Fail(path, std::strerror(errno), errno);
    // The cheap comparison comes first and spares reading a file that plainly differs.
    if (static_cast<std::uint64_t>(st.st_size) != version.Size || st.st_mtim.tv_sec != version.ModifiedSeconds ||
        st.st_mtim.tv_nsec != version.ModifiedNanoseconds)
        return false;
    if (metadataOnly)
        return true;
    // A block at a time: the caller holds the file's bytes already, and a second copy of a
    // module only to hash it would double what it takes.
    TFileContentHasher hasher;
    std::uint64_t size = 0;
    std::vector<char> block(64 << 10);
    while (const std::size_t n = ReadFileBytes(fd, block.data(), block.size(), static_cast<std::int64_t>(size), path)) {
        size += n;
        if (size > version.Size)
            return false; // it grew while it was read
        hasher.Add({block.data(), n});
    }
    return size == version.Size && hasher.Value() == version.ContentHash;
}

TFileVersion FileVersionOf(int fd, const std::string& bytes, std::vector<std::uint64_t>* blocks) {
    struct stat st {};
    TFileVersion version;
    if (fstat(fd, &st) == 0) {
        version.Device = st.st_dev;
        version.Inode = st.st_ino;
        version.ModifiedSeconds = st.st_mtim.tv_sec;
        version.ModifiedNanoseconds = st.st_mtim.tv_nsec;
    }
    version.Size = bytes.size();
    version.ContentHash = FileContentHash(bytes, blocks);
    return version;
}

std::string ReadOpenFile(int fd, const std::string& path, std::size_t room) {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        Fail(path, std::strerror(errno), errno);
    if (S_ISDIR(st.st_mode))
        Fail(path, "is a directory", EISDIR);
    // A FIFO opened without blocking gets this far and is refused before anything is read from it.
    if (!S_ISREG(st.st_mode))
        Fail(path, "is not a regular file", EINVAL);
    if (static_cast<std::uint64_t>(st.st_size) > MaxRegularFileBytes)
        Fail(path, TooLarge(), EFBIG);
    // The size is only a hint: the file may grow or shrink while it is read.
    std::string bytes;
    // The extra byte lets end of file show without growing: for 100 bytes the buffer has 101, the
    // first read can fill 100 and the next returns 0. Reserving before resizing keeps room in the
    // same allocation.
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 1 + room);
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > MaxRegularFileBytes)
                Fail(path, TooLarge(), EFBIG);
            // Growth stops one byte above the bound: a file of exactly the bound still fits, while
            // a full buffer of that size proves the file too large.
            bytes.resize(bytes.size() * 2 > MaxRegularFileBytes + 1 ? MaxRegularFileBytes + 1 : bytes.size() * 2);
        }
        const std::size_t n = ReadFileBytes(fd, bytes.data() + used, bytes.size() - used, -1, path);
        if (n == 0)
            break;
        used += n;
    }
    if (used > MaxRegularFileBytes)
        Fail(path, TooLarge(), EFBIG);
    bytes.resize(used);
    return bytes;
}

std::string ReadRegularFile(const std::string& path, TFileVersion* version, std::size_t room,
                            std::vector<std::uint64_t>* blocks) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    TDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Fd < 0)
        Fail(path, std::strerror(errno), errno);
    std::string bytes = ReadOpenFile(file.Fd, path, room);
    if (version != nullptr)
        *version = FileVersionOf(file.Fd, bytes, blocks);
    else if (blocks != nullptr)
        (void)FileContentHash(bytes, blocks);
    return bytes;
}
