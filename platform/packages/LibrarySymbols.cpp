#include "platform/packages/LibrarySymbols.h"

#include <algorithm>
#include <optional>

namespace {

// Bounds that no library comes near, so that a damaged count cannot make the check read or
// walk without end.
constexpr std::uint64_t MaxSymbols = 1 << 24;
constexpr std::uint64_t MaxVersionEntries = 1 << 16;

using TWord = std::uint32_t;

std::string Symbol(std::uint64_t index) { return "symbol " + std::to_string(index); }

TWord ReadWord(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
               const std::string& what) {
    TWord word = 0;
    reader.Read(segments.FileOffset(address, sizeof word, ReadAccess, what), sizeof word, &word);
    return word;
}

// The GNU hash table: a bloom filter, then buckets that each hold the index of the first
// symbol of its chain, then a word per symbol from symbias on: the symbol's hash, with its
// lowest bit set at the end of a chain. The loader walks a chain until that bit, so the
// symbols it reaches end with the chain of the highest bucket.
struct TGnuHash {
    std::uint64_t Symbias = 0;
    std::uint64_t ChainsAt = 0; // where the word of symbol 0 would be
    std::vector<TWord> Buckets;
    std::uint64_t Hashed = 0; // one past the last symbol a chain reaches

    TGnuHash(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address) {
        const std::string what = "GNU hash table (DT_GNU_HASH)";
        TWord header[4] = {};
        reader.Read(segments.FileOffset(address, sizeof header, ReadAccess, what), sizeof header, header);
        const std::uint64_t buckets = header[0], bloomWords = header[2];
        Symbias = header[1];
        if (bloomWords == 0 || (bloomWords & (bloomWords - 1)) != 0)
            FailLibraryImage("its GNU hash table's bloom filter has " + std::to_string(bloomWords) +
                             " words, which is not a power of two");
        if (Symbias >= MaxSymbols)
            FailLibraryImage("its GNU hash table starts its chains at symbol " + std::to_string(Symbias));
        const std::uint64_t bucketsAt = address + sizeof header + bloomWords * sizeof(TElfAddress);
        Buckets =
            reader.ReadArray<TWord>(segments.FileOffset(bucketsAt, buckets * sizeof(TWord), ReadAccess, what), buckets);
        std::uint64_t highest = 0;
        for (TWord first : Buckets) {
            if (first != 0 && first < Symbias)
                FailLibraryImage("its GNU hash table has a bucket at symbol " + std::to_string(first) +
                                 ", below the first hashed symbol " + std::to_string(Symbias));
            highest = std::max<std::uint64_t>(highest, first);
        }
        ChainsAt = bucketsAt + buckets * sizeof(TWord) - Symbias * sizeof(TWord);
        Hashed = Symbias;
        for (std::uint64_t index = highest; highest != 0; ++index) {
            if (index >= MaxSymbols)
                FailLibraryImage("its GNU hash table's last chain has no end");
            if ((ReadWord(reader, segments, ChainsAt + index * sizeof(TWord), what) & 1) != 0) {
                Hashed = index + 1;
                break;
            }
        }
    }

    static TWord Hash(std::string_view name) {
        TWord h = 5381;
        for (unsigned char c : name)
            h = h * 33 + c;
        return h;
    }

    // A symbol's name is compared only once its hash matched the word of its chain, so a
    // symbol whose name no longer has that hash, or lies in another bucket's chain, cannot be
    // found, and a reference to it binds elsewhere or to nothing.
    void Check(const TImageReader& reader, const TLibrarySegments& segments, const TSymbolTable& symbols,
               const TStringTable& strings) const {
        const std::uint64_t count = Hashed - Symbias;
        const std::vector<TWord> chains =
            reader.ReadArray<TWord>(segments.FileOffset(ChainsAt + Symbias * sizeof(TWord), count * sizeof(TWord),
                                                        ReadAccess, "GNU hash table (DT_GNU_HASH)"),
                                    count);
        for (std::size_t b = 0; b < Buckets.size(); ++b) {
            if (Buckets[b] == 0)
                continue;
            for (std::uint64_t i = Buckets[b];; ++i) {
                const TWord word = chains[static_cast<std::size_t>(i - Symbias)];
                const TWord hash = Hash(strings.At(symbols[i].st_name, Symbol(i)));
                if (((hash ^ word) >> 1) != 0 || hash % Buckets.size() != b)
                    FailLibraryImage("its " + Symbol(i) +
                                     "'s name does not have the hash that its GNU hash table "
                                     "gives it");
                if ((word & 1) != 0)
                    break;
            }
        }
    }
};

// The System V hash table: a bucket per hash value and a chain word per symbol, each the index
// of the next symbol to compare, 0 at the end. A chain that comes back to a symbol of its own
// would keep the loader's lookup going for good.
struct TSysvHash {
    std::vector<TWord> Buckets, Chains;

    TSysvHash(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address) {
        const std::string what = "hash table (DT_HASH)";
        TWord header[2] = {};
        reader.Read(segments.FileOffset(address, sizeof header, ReadAccess, what), sizeof header, header);
        const std::uint64_t buckets = header[0], chains = header[1];
        if (chains >= MaxSymbols)
            FailLibraryImage("its hash table counts " + std::to_string(chains) + " symbols");
        const std::uint64_t offset =
            segments.FileOffset(address + sizeof header, (buckets + chains) * sizeof(TWord), ReadAccess, what);
        Buckets = reader.ReadArray<TWord>(offset, buckets);
        Chains = reader.ReadArray<TWord>(offset + buckets * sizeof(TWord), chains);
        for (const std::vector<TWord>* words : {&Buckets, &Chains})
            for (TWord index : *words)
                if (index >= chains)
                    FailLibraryImage("its hash table names symbol " + std::to_string(index) + ", past its " +
                                     std::to_string(chains) + " symbols");
        // Each symbol is marked with the bucket whose walk reached it first; a walk that meets
        // its own mark has gone round.
        std::vector<std::uint64_t> reachedFrom(Chains.size(), 0);
        for (std::uint64_t b = 0; b < Buckets.size(); ++b)
            for (TWord index = Buckets[b]; index != 0; index = Chains[index]) {
                std::uint64_t& mark = reachedFrom[index];
                if (mark == b + 1)
                    FailLibraryImage("its hash table's chain of bucket " + std::to_string(b) + " goes round");
                if (mark != 0)
                    break;
                mark = b + 1;
            }
    }

    static TWord Hash(std::string_view name) {
        TWord h = 0;
        for (unsigned char c : name) {
            h = (h << 4) + c;
            const TWord g = h & 0xf0000000u;
            h ^= g >> 24;
            h &= ~g;
        }
        return h;
    }

    // The loader compares the name of every symbol of a bucket's chain, so a symbol in the
    // wrong chain cannot be found.
    void Check(const TSymbolTable& symbols, const TStringTable& strings) const {
        for (std::size_t b = 0; b < Buckets.size(); ++b)
            for (TWord i = Buckets[b]; i != 0; i = Chains[i])
                if (Hash(strings.At(symbols[i].st_name, Symbol(i))) % Buckets.size() != b)
                    FailLibraryImage("its " + Symbol(i) +
                                     "'s name does not have the hash that its hash table gives "
                                     "it");
    }
};

} // namespace

TSymbolTable::TSymbolTable(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                           const TStringTable& strings, std::uint64_t named) {
    std::optional<TGnuHash> gnu;
    std::optional<TSysvHash> sysv;
    if (std::optional<std::uint64_t> address = entries.Find(DT_GNU_HASH))
        gnu.emplace(reader, segments, *address);
    if (std::optional<std::uint64_t> address = entries.Find(DT_HASH))
        sysv.emplace(reader, segments, *address);
    const std::optional<std::uint64_t> table = entries.Find(DT_SYMTAB);
    if (!table) {
        if (gnu || sysv || named > 0 || entries.Has(DT_VERSYM))
            FailLibraryImage("its dynamic section has no symbol table (DT_SYMTAB)");
        return;
    }
    if (!strings.Present())
        FailLibraryImage("its dynamic section gives a symbol table (DT_SYMTAB) without a string table");
    if (std::optional<std::uint64_t> size = entries.Find(DT_SYMENT); size && *size != sizeof(TElfSymbol))
        FailLibraryImage("its symbol table's entries (DT_SYMENT) are " + std::to_string(*size) + " bytes, not " +
                         std::to_string(sizeof(TElfSymbol)));
    // Symbols that only relocations name, such as undefined ones, need not be in a hash table.
    const std::uint64_t count =
        std::max({gnu ? gnu->Hashed : 0, std::uint64_t{sysv ? sysv->Chains.size() : 0}, std::min(named, MaxSymbols)});
    const std::uint64_t offset =
        segments.FileOffset(*table, count * sizeof(TElfSymbol), ReadAccess, "symbol table (DT_SYMTAB)");
    FSymbols = reader.ReadArray<TElfSymbol>(offset, count);
    Check(segments, strings);
    if (gnu)
        gnu->Check(reader, segments, *this, strings);
    if (sysv)
        sysv->Check(*this, strings);
}

bool TSymbolTable::Own(std::uint64_t index) const {
    const TElfSymbol& s = (*this)[index];
    return s.st_shndx != SHN_UNDEF || BindsHere(s);
}

// A local symbol, or one of a visibility other than the default, binds within the library:
// the loader takes its address from its own value, defined or not.
bool TSymbolTable::BindsHere(const TElfSymbol& s) {
    return SymbolBinding(s.st_info) == STB_LOCAL || ELF64_ST_VISIBILITY(s.st_other) != STV_DEFAULT;
}

// The loader compares each name it reaches, takes the address of a local symbol or of one
// defined here as the library's base plus its value (an absolute one as it stands), calls an
// indirect function's resolver, and takes a thread-local one as an offset into the block.
void TSymbolTable::Check(const TLibrarySegments& segments, const TStringTable& strings) const {
    for (std::uint64_t i = 1; i < Count(); ++i) {
        const TElfSymbol& s = (*this)[i];
        strings.At(s.st_name, Symbol(i));
        const unsigned type = SymbolType(s.st_info);
        if (s.st_shndx == SHN_UNDEF) {
            if (BindsHere(s))
                FailLibraryImage("its " + Symbol(i) + " is not defined, and it binds within the library");
            continue;
        }
        if (s.st_shndx == SHN_ABS)
            continue;
        if (type == STT_TLS) {
            const TProgramHeader* block = segments.ThreadLocal();
            if (block == nullptr)
                FailLibraryImage("its " + Symbol(i) + " is thread-local, and the library has no thread-local block");
            if (!FitsIn(s.st_value, s.st_size, block->p_memsz))
                FailLibraryImage("its thread-local " + Symbol(i) + " lies past the end of its thread-local block");
        } else if (type == STT_FUNC || type == STT_GNU_IFUNC) {
            segments.RequireInFile(s.st_value, std::max<std::uint64_t>(s.st_size, 1), ExecuteAccess,
                                   "function " + Symbol(i));
        } else if (segments.Holding(s.st_value, s.st_size, false, AnyAccess) == nullptr) {
            FailLibraryImage(AddressRange(Symbol(i), s.st_value, s.st_size) + " lies outside its segments");
        }
    }
}

namespace {

struct TVersionIndices {
    std::uint64_t Highest = 0;
};

// The loader walks the needed versions by their offsets to the next entry, until one of 0;
// it looks the file of each among the libraries it maps for this one, and asserts that it is
// there.
void CheckVersionNeeds(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                       const TStringTable& strings, const std::vector<std::string>& libraries,
                       TVersionIndices& indices) {
    const std::string what = "version needs (DT_VERNEED)";
    std::uint64_t steps = 0;
    for (std::uint64_t at = address;;) {
        ElfW(Verneed) need{};
        reader.Read(segments.FileOffset(at, sizeof need, ReadAccess, what), sizeof need, &need);
        if (need.vn_version != 1)
            FailLibraryImage("its version needs are of version " + std::to_string(need.vn_version) +
                             ", which the system loader does not know");
        const std::string_view file = strings.At(need.vn_file, what);
        if (std::find(libraries.begin(), libraries.end(), file) == libraries.end())
            FailLibraryImage("its version needs name " + std::string(file) + ", which is not a library it needs");
        for (std::uint64_t auxAt = at + need.vn_aux;;) {
            ElfW(Vernaux) aux{};
            reader.Read(segments.FileOffset(auxAt, sizeof aux, ReadAccess, what), sizeof aux, &aux);
            strings.At(aux.vna_name, what);
            indices.Highest = std::max<std::uint64_t>(indices.Highest, aux.vna_other & 0x7fff);
            if (++steps > MaxVersionEntries)
                FailLibraryImage("its version needs do not end");
            if (aux.vna_next == 0)
                break;
            auxAt += aux.vna_next;
        }
        if (need.vn_next == 0)
            return;
        at += need.vn_next;
    }
}

// The versions the library defines, walked the same way; the loader reads the name of each
// from its first auxiliary entry.
void CheckVersionDefinitions(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                             const TStringTable& strings, TVersionIndices& indices) {
    const std::string what = "version definitions (DT_VERDEF)";
    for (std::uint64_t at = address, steps = 0;; ++steps) {
        if (steps > MaxVersionEntries)
            FailLibraryImage("its version definitions do not end");
        ElfW(Verdef) definition{};
        reader.Read(segments.FileOffset(at, sizeof definition, ReadAccess, what), sizeof definition, &definition);
        if (definition.vd_version != 1)
            FailLibraryImage("its version definitions are of version " + std::to_string(definition.vd_version) +
                             ", which the system loader does not know");
        ElfW(Verdaux) aux{};
        const std::uint64_t auxAt = at + definition.vd_aux;
        reader.Read(segments.FileOffset(auxAt, sizeof aux, ReadAccess, what), sizeof aux, &aux);
        strings.At(aux.vda_name, what);
        indices.Highest = std::max<std::uint64_t>(indices.Highest, definition.vd_ndx & 0x7fff);
        if (definition.vd_next == 0)
            return;
        at += definition.vd_next;
    }
}

} // namespace

// The loader keeps an entry for each version index up to the highest that the needs and
// definitions use, and takes a symbol's version from that array by the index that DT_VERSYM
// gives it, unchecked.
void CheckVersions(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                   const TStringTable& strings, const TSymbolTable& symbols,
                   const std::vector<std::string>& libraries) {
    TVersionIndices indices;
    if (std::optional<std::uint64_t> needs = entries.Find(DT_VERNEED)) {
        if (!strings.Present())
            FailLibraryImage("its dynamic section gives version needs without a string table");
        CheckVersionNeeds(reader, segments, *needs, strings, libraries, indices);
    }
    if (std::optional<std::uint64_t> definitions = entries.Find(DT_VERDEF)) {
        if (!strings.Present())
            FailLibraryImage("its dynamic section gives version definitions without a string table");
        CheckVersionDefinitions(reader, segments, *definitions, strings, indices);
    }
    // With any version listed, the loader takes the address of the symbols' versions without
    // looking whether there is one.
    const std::optional<std::uint64_t> table = entries.Find(DT_VERSYM);
    if (!table && indices.Highest > 0)
        FailLibraryImage("its dynamic section gives versions without the symbols' versions (DT_VERSYM)");
    if (!table)
        return;
    const std::uint64_t offset =
        segments.FileOffset(*table, symbols.Count() * sizeof(ElfW(Versym)), ReadAccess, "symbol versions (DT_VERSYM)");
    const std::vector<ElfW(Versym)> versions = reader.ReadArray<ElfW(Versym)>(offset, symbols.Count());
    for (std::size_t i = 0; i < versions.size(); ++i)
        if ((versions[i] & 0x7fffu) > indices.Highest)
            FailLibraryImage("its " + Symbol(i) + " has version " + std::to_string(versions[i] & 0x7fff) +
                             ", past the versions it needs and defines");
}
