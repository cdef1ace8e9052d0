#pragma once
// A library's relocations and the functions the system loader calls when it maps the library,
// as the loader applies and calls them: it writes each relocation's value at the library's
// base plus its offset, with no check of where that is; it takes the leading DT_RELACOUNT
// entries as relative ones without looking at their kind; and it calls DT_INIT and each entry
// of the init array, whose values only the relocations set. A relocation that writes outside
// the library's writable memory, or an init array of unset entries, ends the process.
#include "platform/packages/LibraryDynamic.h"

#include <cstdint>
#include <string>
#include <vector>

class TSymbolTable;

// The relocation kinds of a machine that the checks tell apart.
struct TRelocationKinds {
    bool WithAddends = true; // DT_RELA, or DT_REL where the addend is at the place relocated
    std::uint32_t None = 0;
    std::uint32_t Relative = ~0u;
    std::uint32_t Copy = ~0u;
    std::uint32_t IndirectRelative = ~0u;
    std::uint32_t TlsDescriptor = ~0u;
    std::vector<std::uint32_t> ThreadLocal; // kinds that refer to a module's thread-local block
};

TRelocationKinds RelocationKindsOf(std::uint16_t machine);

struct TRelocation {
    std::uint64_t Offset = 0; // the place it sets
    std::uint32_t Kind = 0;
    std::uint64_t Symbol = 0;
    std::int64_t Addend = 0;
    bool AddendAtPlace = false; // DT_REL and DT_RELR: the addend is what the file holds there
    std::int64_t Table = 0;     // its table's tag, and its index there, for a refusal
    std::uint64_t Index = 0;
};

class TRelocations {
public:
    // Reads DT_RELA, DT_REL, DT_JMPREL and DT_RELR, checking the entries that describe them.
    TRelocations(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                 const TRelocationKinds& kinds);

    // How many symbols the relocations need the symbol table to hold: one past the highest
    // index they name, at least 1 when there are any, since the loader then reads the table.
    std::uint64_t SymbolsNamed() const { return FSymbolsNamed; }

    // Checks each relocation's place, symbol and kind.
    void Check(const TImageReader& reader, const TLibrarySegments& segments, const TSymbolTable& symbols,
               const TRelocationKinds& kinds) const;
    // Checks DT_INIT, DT_FINI and the init, fini and preinit arrays.
    void CheckCalled(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                     const TSymbolTable& symbols, const TRelocationKinds& kinds) const;

private:
    void ReadTable(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                   std::uint64_t size, bool withAddends, std::int64_t tag);
    void ReadRelative(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                      std::uint64_t size, const TRelocationKinds& kinds);

    std::vector<TRelocation> FRelocations; // sorted by offset after reading
    std::uint64_t FSymbolsNamed = 0;
};
