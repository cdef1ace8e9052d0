#pragma once
// A library's dynamic section and the string table it names, as the system loader reads them:
// the entries up to DT_NULL, from memory where the segment maps them, the last of a tag
// counting; strings at an index into the table, read up to their end. The loader checks
// neither, so an entry that points past what is mapped, a table size that reaches past it or
// a string without end ends the process. CheckDynamicSection checks them and every table the
// loader follows from them (LibrarySymbols.h, LibraryRelocations.h).
#include "platform/packages/LibrarySegments.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDynamicEntries {
public:
    TDynamicEntries(const TImageReader& reader, const TProgramHeader& dynamic);

    // The value of the last entry with tag, as the loader keeps the last one.
    std::optional<std::uint64_t> Find(std::int64_t tag) const;
    // The values of every entry with tag, in their order (DT_NEEDED).
    std::vector<std::uint64_t> All(std::int64_t tag) const;
    bool Has(std::int64_t tag) const { return Find(tag).has_value(); }

private:
    std::vector<TDynamicEntry> FEntries;
};

class TStringTable {
public:
    TStringTable() = default;
    // Reads DT_STRTAB's DT_STRSZ bytes, which a readable segment must load from the file.
    TStringTable(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries);

    bool Present() const { return FPresent; }
    // The string at index; raises "its WHAT names a string past its string table" or "... a
    // string without end".
    std::string_view At(std::uint64_t index, const std::string& what) const;

private:
    bool FPresent = false;
    std::vector<char> FBytes;
};

// The name of a dynamic tag in a refusal: "DT_SYMTAB", or its number.
std::string TagName(std::int64_t tag);

// Checks the dynamic section of a library of this process's machine and every table that the
// system loader follows from it; returns its needed libraries and run path.
TLibraryImage CheckDynamicSection(const TImageReader& reader, const TLibrarySegments& segments, std::uint16_t machine);
