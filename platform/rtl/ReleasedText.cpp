#include "platform/rtl/ReleasedText.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uintptr_t PageSize() {
    static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Whether the open file is still the one whose bytes were read: the same file, of the same
// size, not modified since.
bool SameFile(int fd, const TFileVersion& version) {
    struct stat st {};
    return fstat(fd, &st) == 0 && st.st_dev == version.Device && st.st_ino == version.Inode &&
           static_cast<std::uint64_t>(st.st_size) == version.Size && st.st_mtim.tv_sec == version.ModifiedSeconds &&
           st.st_mtim.tv_nsec == version.ModifiedNanoseconds;
}

const char* Setting() {
    static const char* const setting = [] {
        const char* value = std::getenv("BRELT_RELEASED_TEXT");
        return value != nullptr ? value : "";
    }();
    return setting;
}

TReadBackSeam GReadBackSeam = nullptr;

// Tells the seam of a test that a read back begins, and that it ended, however it ends.
class TReadBackWatch {
public:
    TReadBackWatch(const std::string& path, TReadBackReason reason) : FPath(path), FReason(reason) {
        if (GReadBackSeam != nullptr)
            GReadBackSeam(FPath, FReason, false);
    }
    ~TReadBackWatch() {
        if (GReadBackSeam != nullptr)
            GReadBackSeam(FPath, FReason, true);
    }
    TReadBackWatch(const TReadBackWatch&) = delete;
    TReadBackWatch& operator=(const TReadBackWatch&) = delete;

private:
    const std::string& FPath;
    TReadBackReason FReason;
};

// Blocks are read back and checked this many at a time at most, through a buffer of that size.
constexpr std::size_t ReadBackBlocks = 16;

} // namespace

void SetReadBackSeam(TReadBackSeam seam) { GReadBackSeam = seam; }

bool TReleasedText::Poisoning() {
    static const bool poisoning = std::strcmp(Setting(), "poison") == 0;
    return poisoning;
}

bool TReleasedText::Kept() {
    static const bool kept = std::strcmp(Setting(), "keep") == 0;
    return kept;
}

TReleasedText::TReleasedText(std::string& text, std::string path, const TFileVersion& version,
                             std::vector<std::uint64_t> blocks)
    : FData(text.data()), FSize(text.size()), FPath(std::move(path)), FVersion(version), FBlocks(std::move(blocks)) {}

TReleasedText::~TReleasedText() {
    if (FFd >= 0)
        close(FFd);
}

bool TReleasedText::Open() {
    if (!FOpenTried) {
        FOpenTried = true;
        // Held open for the restores: a file renamed over it meanwhile still reads back as it was.
        const int fd = open(FPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0 && SameFile(fd, FVersion) && FVersion.Size == FSize &&
            FBlocks.size() == (FSize + FileHashBlockBytes - 1) / FileHashBlockBytes)
            FFd = fd;
        else if (fd >= 0)
            close(fd);
    }
    return FFd >= 0;
}

void TReleasedText::Release(std::size_t begin, std::size_t end) {
    end = std::min(end, FSize);
    if (begin >= end || Kept() || !Open())
        return;
    if (Poisoning())
        std::memset(FData + begin, 0, end - begin);
    // The range is merged with those it meets or touches: the bytes are released exactly, and
    // their memory goes by whole pages of the merged range, so that releases one after another
    // leave no page behind that each of them only began or ended inside.
    std::size_t from = begin;
    std::size_t to = end;
    auto first = std::lower_bound(FReleased.begin(), FReleased.end(), from,
                                  [](const auto& range, std::size_t at) { return range.second < at; });
    auto last = first;
    while (last != FReleased.end() && last->first <= to) {
        from = std::min(from, last->first);
        to = std::max(to, last->second);
        ++last;
    }
    first = FReleased.erase(first, last);
    FReleased.insert(first, {from, to});
    const auto base = reinterpret_cast<std::uintptr_t>(FData);
    const std::uintptr_t page = PageSize();
    // The whole pages of the merged range that hold a byte of this one.
    const std::uintptr_t pagesBegin = std::max((base + from + page - 1) & ~(page - 1), (base + begin) & ~(page - 1));
    const std::uintptr_t pagesEnd = std::min((base + to) & ~(page - 1), (base + end + page - 1) & ~(page - 1));
    // Whole pages of a private anonymous mapping read as zero once given back; a failure only
    // leaves them as they were.
    if (pagesEnd > pagesBegin)
        (void)madvise(reinterpret_cast<void*>(pagesBegin), pagesEnd - pagesBegin, MADV_DONTNEED);
}

bool TReleasedText::Released(std::size_t begin, std::size_t end) const {
    const auto it = std::lower_bound(FReleased.begin(), FReleased.end(), begin,
                                     [](const auto& range, std::size_t at) { return range.second <= at; });
    return it != FReleased.end() && it->first < end && begin < end;
}

std::size_t TReleasedText::ReleasedBytes() const {
    std::size_t bytes = 0;
    for (const auto& range : FReleased)
        bytes += range.second - range.first;
    return bytes;
}

void TReleasedText::ReadBack(std::size_t from, std::size_t to) const {
    // Whole blocks are read, a few at a time, into a buffer of their own, so that a block is
    // checked as it was hashed and no byte of a block found changed ever reaches the text.
    const std::size_t last = (to - 1) / FileHashBlockBytes;
    std::vector<char> buffer(std::min(last - from / FileHashBlockBytes + 1, ReadBackBlocks) * FileHashBlockBytes);
    for (std::size_t block = from / FileHashBlockBytes; block <= last;) {
        const std::size_t blocks = std::min(last - block + 1, ReadBackBlocks);
        const std::size_t begin = block * FileHashBlockBytes;
        const std::size_t end = std::min(FSize, (block + blocks) * FileHashBlockBytes);
        for (std::size_t at = begin; at < end;) {
            const std::size_t n =
                ReadFileBytes(FFd, buffer.data() + (at - begin), end - at, static_cast<std::int64_t>(at), FPath);
            if (n == 0)
                throw FileChangedSinceOpened(FPath); // it shrank
            at += n;
        }
        for (std::size_t at = begin, i = block; at < end; at += FileHashBlockBytes, ++i)
            if (FileBlockHash({buffer.data() + (at - begin), std::min(FileHashBlockBytes, end - at)}) != FBlocks[i])
                throw FileChangedSinceOpened(FPath);
        const std::size_t copyBegin = std::max(begin, from);
        const std::size_t copyEnd = std::min(end, to);
        std::memcpy(FData + copyBegin, buffer.data() + (copyBegin - begin), copyEnd - copyBegin);
        block += blocks;
    }
}

void TReleasedText::Restore(std::size_t begin, std::size_t end, TReadBackReason reason) const {
    // Most reads are of bytes never released: one comparison for them.
    if (FReleased.empty() || end <= FReleased.front().first || begin >= FReleased.back().second || begin >= end ||
        !Released(begin, end))
        return;
    const TReadBackWatch watch(FPath, reason);
    // The file's size and time tell most changes at once; the blocks' hashes tell the others (a
    // file rewritten in place within its time stamp's tick).
    if (!FileStillHolds(FFd, FVersion, FPath, true))
        throw FileChangedSinceOpened(FPath);
    const auto base = reinterpret_cast<std::uintptr_t>(FData);
    const std::uintptr_t page = PageSize();
    std::vector<std::pair<std::size_t, std::size_t>> left;
    left.reserve(FReleased.size() + 1);
    for (const auto& range : FReleased) {
        if (range.second <= begin || range.first >= end) {
            left.push_back(range);
            continue;
        }
        std::size_t from = std::max(range.first, begin);
        std::size_t to = std::min(range.second, end);
        // A page read back is read back whole: the rest of it would read as zero.
        if (!Poisoning()) {
            const std::uintptr_t pageBegin = (base + from) & ~(page - 1);
            const std::uintptr_t pageEnd = (base + to + page - 1) & ~(page - 1);
            from = pageBegin > base + range.first ? pageBegin - base : range.first;
            to = pageEnd < base + range.second ? pageEnd - base : range.second;
        }
        ReadBack(from, to);
        if (range.first < from)
            left.push_back({range.first, from});
        if (to < range.second)
            left.push_back({to, range.second});
    }
    if (!FileStillHolds(FFd, FVersion, FPath, true))
        throw FileChangedSinceOpened(FPath);
    FReleased = std::move(left);
}

void TReleasedText::MarkLine(std::uint32_t offset, std::uint32_t line) {
    if (FMarks.empty() || offset > FMarks.back().Offset)
        FMarks.push_back({offset, line});
}

const TReleasedText::TLineMark* TReleasedText::MarkAtOrBefore(std::size_t offset) const {
    const auto it = std::upper_bound(FMarks.begin(), FMarks.end(), offset,
                                     [](std::size_t at, const TLineMark& mark) { return at < mark.Offset; });
    return it == FMarks.begin() ? nullptr : &*(it - 1);
}
