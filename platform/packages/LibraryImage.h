#pragma once
// What the dynamic loader maps of a library, read and checked before it maps it. The loader
// trusts a library's headers: it maps each loadable segment at its address from its file
// offset, reads the dynamic section and the tables it names where the segments map them, and
// writes each relocation where its offset says, so one damaged number ends the process inside
// dlopen (a library cut short with SIGBUS, a segment out of order or a table past its segment
// with SIGSEGV, a few with one of the loader's assertions) instead of failing. ReadLibraryImage
// checks that the class, data encoding and machine are this process's and that the file is a
// shared object; that the program headers fit the file and each other as the loader maps them
// (LibrarySegments.h); and that the dynamic section and every table the loader follows from it
// lie, whole, where the segments map them (LibraryDynamic.h, LibrarySymbols.h,
// LibraryRelocations.h). It gives the dynamic section's needed libraries and run path.
// CheckLibraryFile does that for a file and for each library it needs from its own folder (a
// run path of $ORIGIN), since dlopen maps those with it.
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ELibraryImageError : public Exception {
public:
    using Exception::Exception;
};

struct TLibraryImage {
    std::vector<std::string> Needed;  // DT_NEEDED, in their order
    std::vector<std::string> RunPath; // DT_RUNPATH, or DT_RPATH without one, split at ':'
};

// Fills out with count bytes of the file from offset; ReadLibraryImage asks only for bytes
// within the file's size. Raises ELibraryImageError when it cannot.
using TLibraryReader = std::function<void(std::uint64_t offset, std::size_t count, void* out)>;

// The library image of a file of size bytes, read through read; raises ELibraryImageError with
// the reason (one clause: "it is not an ELF file", "it is cut short: ...").
TLibraryImage ReadLibraryImage(std::uint64_t size, const TLibraryReader& read);

// Raises ELibraryImageError naming the library at fault (the file, or one it needs from beside
// it) and the reason.
void CheckLibraryFile(const std::string& fileName);
