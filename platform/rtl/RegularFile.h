#pragma once
// Reading a file a person names: only a regular file is read (a device, a FIFO or a socket
// could never end, or never start), and only up to MaxRegularFileBytes, so that no file can
// take the process's memory. What was read is remembered as a TFileVersion, with which a later
// save can tell whether someone changed the file in between.
//
// ReadRegularFile raises EInOutError with "FILE: " and the cause: the system's reason when it
// cannot be opened, "is a directory", "is not a regular file", or that it is larger than the
// bound.
#include "platform/rtl/InOutError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

constexpr std::uint64_t MaxRegularFileBytes = 256u << 20; // 256 MiB

// A file as it was when it was read: where it lies, its size and modification time, and a
// hash of its bytes.
struct TFileVersion {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::uint64_t ContentHash = 0;

    friend bool operator==(const TFileVersion&, const TFileVersion&) = default;
};

// room: bytes of capacity beyond the file's, for a text that an editor then grows in place
// (capacity only: no page of it is touched until then). blocks, when given, receives the hash of
// each block of the bytes (FileContentHash), so that a reader that reads a part of the file
// again can check it against what was read.
std::string ReadRegularFile(const std::string& path, TFileVersion* version = nullptr, std::size_t room = 0,
                            std::vector<std::uint64_t>* blocks = nullptr);

// The hash a TFileVersion keeps of a file's bytes: of the hashes of its blocks of
// FileHashBlockBytes each (the last one shorter), which blocks, when given, receives in order.
constexpr std::size_t FileHashBlockBytes = 4096;
std::uint64_t FileContentHash(std::string_view bytes, std::vector<std::uint64_t>* blocks = nullptr);
// The hash of one block, as FileContentHash makes it.
std::uint64_t FileBlockHash(std::string_view block);

// The same hash of bytes that come in pieces (a file read a block at a time), whatever their
// sizes: Add them in order, then Value.
class TFileContentHasher {
public:
    TFileContentHasher();
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    std::uint64_t FHash = 0;      // of the whole blocks so far
    std::uint64_t FLanes[4] = {}; // of the block begun
    std::uint64_t FSize = 0;
    std::size_t FBlockFill = 0; // the bytes of the block begun
    char FPending[32] = {};     // the start of a stretch of the lanes that the next piece completes
    std::size_t FPendingSize = 0;
};

// The version of an open file whose whole content is bytes, and the hashes of its blocks.
TFileVersion FileVersionOf(int fd, const std::string& bytes, std::vector<std::uint64_t>* blocks = nullptr);

// Up to count bytes of the open file read into to, from offset at (from the file's own offset
// when at is negative), read again when a signal interrupts; 0 at the end. Raises EInOutError
// naming path and the cause.
std::size_t ReadFileBytes(int fd, char* to, std::size_t count, std::int64_t at, const std::string& path);

// Whether the open file still holds the bytes whose version that is: of the same size and
// modification time and, unless only those are asked for, of the same content, read a block at
// a time from its start through fd (without moving its offset). Raises EInOutError naming path
// when it cannot be read. A file rewritten within its modification time's granularity keeps
// size and time, so that only the content tells.
bool FileStillHolds(int fd, const TFileVersion& version, const std::string& path, bool metadataOnly = false);

// Reads what is left of an open regular file, up to MaxRegularFileBytes; raises EInOutError
// naming path.
std::string ReadOpenFile(int fd, const std::string& path, std::size_t room = 0);
