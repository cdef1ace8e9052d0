#pragma once
// A library's program headers, checked against each other and the file as the system loader
// uses them: it reserves the span from the first loadable segment to the end of the last, maps
// each one at its address from its file offset, copies the thread-local block's image, reads
// the dynamic section where its segment maps it, and makes the RELRO part read-only after
// relocation. It trusts every number on the way, so a segment out of order, a size that
// overflows or a dynamic section outside the mapped bytes ends the process; here each one is
// a refusal. Afterwards the segments answer where an address lies: which segment maps it, and
// at which file offset.
#include "platform/packages/LibraryBytes.h"

#include <cstdint>
#include <string>
#include <vector>

// The permissions an address range needs from the segment that maps it, as p_flags bits.
enum TSegmentAccess : unsigned {
    AnyAccess = 0,
    ReadAccess = PF_R,
    WriteAccess = PF_W,
    ExecuteAccess = PF_X,
};

class TLibrarySegments {
public:
    // Raises ELibraryImageError with the reason.
    TLibrarySegments(const TElfHeader& header, std::vector<TProgramHeader> headers, const TImageReader& reader,
                     std::uint64_t pageSize);
    // The segments point into their own headers.
    TLibrarySegments(const TLibrarySegments&) = delete;
    TLibrarySegments& operator=(const TLibrarySegments&) = delete;

    const TProgramHeader* Dynamic() const { return FDynamic; }
    // The thread-local block, when the library has one that is not empty.
    const TProgramHeader* ThreadLocal() const { return FThreadLocal; }

    // The loadable segment with access that maps length bytes at address from the file (or,
    // with fromFile false, anywhere in its memory, the zero-filled end included); nullptr when
    // no segment does.
    const TProgramHeader* Holding(std::uint64_t address, std::uint64_t length, bool fromFile, unsigned access) const;
    // The file offset of length bytes at address, which a segment with access maps from the
    // file; raises "its WHAT at addresses A to B lies outside what its ... segments load from
    // the file" otherwise.
    std::uint64_t FileOffset(std::uint64_t address, std::uint64_t length, unsigned access,
                             const std::string& what) const;
    // Whether address lies in the span that the loader reserves for the library, from the start
    // of its first loadable segment to the end of its last one, both included.
    bool InSpan(std::uint64_t address) const {
        return address >= FLoadable.front()->p_vaddr &&
               address <= FLoadable.back()->p_vaddr + FLoadable.back()->p_memsz;
    }
    // Raises as FileOffset does when length bytes at address do not lie in what a segment with
    // access maps from the file.
    void RequireInFile(std::uint64_t address, std::uint64_t length, unsigned access, const std::string& what) const {
        FileOffset(address, length, access, what);
    }

private:
    void CheckEach(std::uint64_t fileSize, std::uint64_t pageSize);
    void CheckLoadableOrder() const;
    void CheckPlaced(const TElfHeader& header, std::uint64_t pageSize) const;
    void CheckPropertyNotes(const TProgramHeader& notes, const TImageReader& reader) const;

    std::vector<TProgramHeader> FHeaders;
    std::vector<const TProgramHeader*> FLoadable; // in ascending order of addresses
    const TProgramHeader* FDynamic = nullptr;
    const TProgramHeader* FThreadLocal = nullptr;
};

// "its executable segments", "its writable segments", ... as a refusal names them.
std::string SegmentsWith(unsigned access);
// "its WHAT at addresses A to B", the start of a refusal about an address range.
std::string AddressRange(const std::string& what, std::uint64_t address, std::uint64_t length);
