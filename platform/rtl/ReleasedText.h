#pragma once
// A file's text read whole into a string, of which a reader that goes through it once gives
// back to the system the memory of what it is done with, and which brings those bytes back
// from the file when they are read again. A module of many megabytes then holds at once only
// the part being read, and the few parts read again afterwards, rather than all of its text
// beside what was loaded from it.
//
//   TReleasedText released(text, path, version);  // version: the file as text was read
//   released.Release(begin, end);                  // whole pages within only; they read as zero
//   released.Restore(begin, end);                  // before reading those bytes again
//
// The string must keep its buffer (neither grow nor move) while any of it is released. A
// restore reads the bytes from the file that was read, and raises an Exception naming it when
// it changed on disk since: its bytes are then not those the text held. A file that changed
// before the first release is never released from.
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

class TReleasedText {
public:
    TReleasedText(std::string& text, std::string path, const TFileVersion& version);
    TReleasedText(const TReleasedText&) = delete;
    TReleasedText& operator=(const TReleasedText&) = delete;
    ~TReleasedText();

    // Gives back the bytes in [begin, end): the memory of the whole pages within them and the
    // bytes released before them (every byte is zero when poisoning); nothing when the file can
    // no longer be read back.
    void Release(std::size_t begin, std::size_t end);
    // Makes every released byte in [begin, end) the file's again; raises an Exception naming
    // the file when it changed on disk, an EInOutError when it cannot be read.
    void Restore(std::size_t begin, std::size_t end) const;
    void RestoreAll() const { Restore(0, FSize); }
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

    char* FData;
    std::size_t FSize;
    std::string FPath;
    TFileVersion FVersion;
    int FFd = -1;
    bool FOpenTried = false;
    mutable bool FContentChecked = false;
    // Released ranges of offsets, sorted and apart.
    mutable std::vector<std::pair<std::size_t, std::size_t>> FReleased;
    std::vector<TLineMark> FMarks;
};
