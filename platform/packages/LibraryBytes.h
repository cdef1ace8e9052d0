#pragma once
// What the parts of the library image check share: the ELF types of this process's class, the
// refusal, and reading the file within its size only, so that no damaged number in a header
// makes the check itself read past the end of the file or without bound.
#include "platform/packages/LibraryImage.h"

#include <cstdint>
#include <elf.h>
#include <link.h>
#include <string>
#include <vector>

using TElfHeader = ElfW(Ehdr);
using TProgramHeader = ElfW(Phdr);
using TDynamicEntry = ElfW(Dyn);
using TElfSymbol = ElfW(Sym);
using TElfAddress = ElfW(Addr);

#if __WORDSIZE == 64
inline unsigned SymbolBinding(unsigned char info) { return ELF64_ST_BIND(info); }
inline unsigned SymbolType(unsigned char info) { return ELF64_ST_TYPE(info); }
inline std::uint64_t RelocatedSymbol(std::uint64_t info) { return ELF64_R_SYM(info); }
inline std::uint32_t RelocationKind(std::uint64_t info) { return static_cast<std::uint32_t>(ELF64_R_TYPE(info)); }
#else
inline unsigned SymbolBinding(unsigned char info) { return ELF32_ST_BIND(info); }
inline unsigned SymbolType(unsigned char info) { return ELF32_ST_TYPE(info); }
inline std::uint64_t RelocatedSymbol(std::uint64_t info) { return ELF32_R_SYM(info); }
inline std::uint32_t RelocationKind(std::uint64_t info) { return static_cast<std::uint32_t>(ELF32_R_TYPE(info)); }
#endif

[[noreturn]] inline void FailLibraryImage(const std::string& reason) { throw ELibraryImageError(reason); }

// "0x1f40", as the tools that show ELF headers write addresses.
std::string HexNumber(std::uint64_t value);

// Whether length bytes from offset lie within size bytes, without overflow.
inline bool FitsIn(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

class TImageReader {
public:
    TImageReader(std::uint64_t size, const TLibraryReader& read) : FSize(size), FRead(read) {}

    // Raises "it is cut short" when length bytes from offset lie past the end of the file.
    void Require(std::uint64_t offset, std::uint64_t length) const;
    void Read(std::uint64_t offset, std::size_t count, void* out) const;
    // The room for the items is taken only once they are known to lie within the file.
    template <class T> std::vector<T> ReadArray(std::uint64_t offset, std::uint64_t count) const {
        Require(offset, count > FSize / sizeof(T) ? FSize + 1 : count * sizeof(T));
        std::vector<T> items(static_cast<std::size_t>(count));
        Read(offset, items.size() * sizeof(T), items.data());
        return items;
    }
    std::uint64_t Size() const { return FSize; }

private:
    std::uint64_t FSize;
    const TLibraryReader& FRead;
};
