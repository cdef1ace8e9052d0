#pragma once
// A library's symbols as the system loader looks them up: through the hash tables (DT_GNU_HASH
// and DT_HASH), whose buckets and chains give the index of each symbol to compare, into the
// symbol table (DT_SYMTAB) and its names in the string table; a relocation names a symbol by
// its index, and a version table (DT_VERSYM) gives each symbol's version by an index into the
// versions that DT_VERNEED and DT_VERDEF list. None of those indices is checked by the loader,
// nor a defined symbol's address, which ends up in the places the relocations set.
#include "platform/packages/LibraryDynamic.h"

#include <cstdint>
#include <string>
#include <vector>

class TSymbolTable {
public:
    // Reads as many symbols as the hash tables reach or the relocations name (one past the
    // highest index, named), whichever is more; checks each.
    TSymbolTable(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                 const TStringTable& strings, std::uint64_t named);

    std::uint64_t Count() const { return FSymbols.size(); }
    const TElfSymbol& operator[](std::uint64_t index) const { return FSymbols[static_cast<std::size_t>(index)]; }
    // Whether the symbol at index is this library's own: defined here, or local.
    bool Own(std::uint64_t index) const;

private:
    static bool BindsHere(const TElfSymbol& s);
    void Check(const TLibrarySegments& segments, const TStringTable& strings) const;

    std::vector<TElfSymbol> FSymbols;
};

// Checks the version tables against the symbols and the libraries the library needs (its
// DT_NEEDED names and its own name).
void CheckVersions(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                   const TStringTable& strings, const TSymbolTable& symbols, const std::vector<std::string>& libraries);
