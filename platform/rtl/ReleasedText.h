#pragma once
// A file's text read whole into a string, of which a reader that goes through it once gives
// back to the system the memory of what it is done with, and which brings those bytes back
// from the file when they are read again. A module of many megabytes then holds at once only
// the part being read, and the few parts read again afterwards, rather than all of its text
// beside what was loaded from it.
//
//   std::vector<std::uint64_t> blocks;
//   std::string text = ReadRegularFile(path, &version, 0, &blocks);
//   TReleasedText released(text, path, version, std::move(blocks));
//   released.Release(begin, end);                  // whole pages within only; they read as zero
//   released.Restore(begin, end, reason);          // before reading those bytes again
//
// The string must keep its buffer (neither grow nor move) while any of it is released. Every
// byte read back is checked against the text as it was read: the blocks of the file that hold
// it are read whole, and each must have the hash that the read of the text gave it
// (FileContentHash). When one has not, or when the file's size or time changed, the file
// changed on disk since it was read and its bytes are not the text's: the restore raises
// EFileChangedError ("FILE: changed on disk since it was opened; nothing written"), and no byte
// of it reaches the text, so that nothing derived from it is ever saved. A file that changed
// before the first release is never released from, nor is a text without its blocks' hashes.
//
// With BRELT_RELEASED_TEXT=poison in the environment (read once), every byte released is also
// overwritten with a zero byte, which no form text holds, and the whole range is released
// however small: a reader that views released bytes without restoring them reads garbage that
// its output shows, whatever the module's size and wherever its pages start. With
// BRELT_RELEASED_TEXT=keep nothing is released: the text stays whole, as a reference to compare
// the output of a reader with.
#include "platform/rtl/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Why bytes given back are read back: to count a line or a column, for the text of a span,
// for a part of the text parsed again, or for the whole text (an editor's).
enum class TReadBackReason { Line, Span, Part, Whole };

class TReleasedText {
public:
    // blocks: the hash of each block of text, as ReadRegularFile gives them.
    TReleasedText(std::string& text, std::string path, const TFileVersion& version, std::vector<std::uint64_t> blocks);
    TReleasedText(const TReleasedText&) = delete;
    TReleasedText& operator=(const TReleasedText&) = delete;
    ~TReleasedText();

    // Gives back the bytes in [begin, end): the memory of the whole pages within them and the
    // bytes released before them (every byte is zero when poisoning); nothing when the file can
    // no longer be read back.
    void Release(std::size_t begin, std::size_t end);
    // Makes every released byte in [begin, end) the text's again, read from the file; raises
    // EFileChangedError naming the file when what it reads is not what the text held, an
    // EInOutError when the file cannot be read.
    void Restore(std::size_t begin, std::size_t end, TReadBackReason reason) const;
    void RestoreAll() const { Restore(0, FSize, TReadBackReason::Whole); }
    // Whether a byte in [begin, end) is released.
    bool Released(std::size_t begin, std::size_t end) const;
    std::size_t ReleasedBytes() const;

    // Places whose line is known, for a reader that counts lines: Line is the number of line
    // breaks before Offset. Marked in increasing order of Offset.
    struct TLineMark {
        std::uint32_t Offset = 0;
        std::uint32_t Line = 0;
    };
    void MarkLine(std::uint32_t offset, std::uint32_t line);
    // The last mark at or before offset, or null when there is none.
    const TLineMark* MarkAtOrBefore(std::size_t offset) const;

    static bool Poisoning();
    static bool Kept();

private:
    bool Open();
    // Reads [from, to) back from the file, checking the whole blocks it lies in.
    void ReadBack(std::size_t from, std::size_t to) const;

    char* FData;
    std::size_t FSize;
    std::string FPath;
    TFileVersion FVersion;
    int FFd = -1;
    bool FOpenTried = false;
    // Released ranges of offsets, sorted and apart.
    mutable std::vector<std::pair<std::size_t, std::size_t>> FReleased;
    // The hash of each block of the text as it was read.
    std::vector<std::uint64_t> FBlocks;
    std::vector<TLineMark> FMarks;
};

// For a test of what a change of the file between two read backs does, and for nothing else:
// called before each read back from a file (done false), and after it (done true), whether or
// not it succeeded. No program sets it; a test's own build of one does.
using TReadBackSeam = void (*)(const std::string& path, TReadBackReason reason, bool done);
void SetReadBackSeam(TReadBackSeam seam);
