/*
 * Gathers a library's relocations from its main table, the PLT's table and the packed DT_RELR into
 * one list ordered by the place each sets, then checks them against the segments and symbols. The
 * constructor comes first, because the number of symbols it finds named goes into building the
 * symbol table that both checks need. Check must run before CheckCalled, which indexes symbols by
 * numbers that Check has bounded and leaves indirect resolvers to it. The kinds chosen for the
 * machine steer all three steps, so the same ones must be passed to each.
 */
#include "platform/packages/LibraryRelocations.h"

#include "platform/packages/LibrarySymbols.h"

#include <algorithm>
#include <limits>

namespace {

// The size of an address in this process, 8 bytes in a 64-bit one: the unit of DT_RELR, of the
// function arrays and of most places set.
constexpr std::uint64_t Word = sizeof(TElfAddress);

// Reads "relocation 3 in DT_RELA". Index is the position in the relocation's own table, counted
// from 0, so it still points to the right entry after the list has been sorted.
std::string Name(const TRelocation& r) { return "relocation " + std::to_string(r.Index) + " in " + TagName(r.Table); }

// For a tag that another one makes necessary. A value of 0 counts as present; only a missing entry
// is refused, with the caller's reason.
std::uint64_t RequireValue(const TDynamicEntries& entries, std::int64_t tag, const std::string& reason) {
    const std::optional<std::uint64_t> value = entries.Find(tag);
    if (!value)
        FailLibraryImage(reason);
    return *value;
}

// Turns an address of the mapped library into a file offset and reads the word stored there, as it
// is before any relocation is applied. FileOffset gets the word's full size, so a word that starts
// in range but runs out of it is not accepted on its first byte.
TElfAddress WordAt(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                   const std::string& what) {
    TElfAddress value = 0;
    reader.Read(segments.FileOffset(address, sizeof value, ReadAccess, what), sizeof value, &value);
    return value;
}

} // namespace

// The numbers of relocation kinds differ from machine to machine, so the checks compare with these
// fields and not with constants. A kind missing from ThreadLocal would escape the thread-local
// check and, in a function array, pass for one that gives a function's address.
TRelocationKinds RelocationKindsOf(std::uint16_t machine) {
    TRelocationKinds kinds;
    switch (machine) {
    case EM_X86_64:
        kinds.Relative = R_X86_64_RELATIVE;
        kinds.Copy = R_X86_64_COPY;
        kinds.IndirectRelative = R_X86_64_IRELATIVE;
        kinds.TlsDescriptor = R_X86_64_TLSDESC;
        // The TLS descriptor's kind stands here as well as in its own field: the field gives the
        // place its double width, the list makes the library show a thread-local block.
        kinds.ThreadLocal = {R_X86_64_DTPMOD64, R_X86_64_DTPOFF64, R_X86_64_TPOFF64,
                             R_X86_64_DTPOFF32, R_X86_64_TPOFF32,  R_X86_64_TLSDESC};
        break;
    case EM_AARCH64:
        kinds.Relative = R_AARCH64_RELATIVE;
        kinds.Copy = R_AARCH64_COPY;
        kinds.IndirectRelative = R_AARCH64_IRELATIVE;
        kinds.TlsDescriptor = R_AARCH64_TLSDESC;
        kinds.ThreadLocal = {R_AARCH64_TLS_DTPMOD, R_AARCH64_TLS_DTPREL, R_AARCH64_TLS_TPREL, R_AARCH64_TLSDESC};
        break;
    case EM_386:
        // i386 uses entries without an addend field; the addend lies in the place itself, which is
        // why later steps ask AddendAtPlace before they use Addend.
        kinds.WithAddends = false;
        kinds.Relative = R_386_RELATIVE;
        kinds.Copy = R_386_COPY;
        kinds.IndirectRelative = R_386_IRELATIVE;
        kinds.TlsDescriptor = R_386_TLS_DESC;
        kinds.ThreadLocal = {R_386_TLS_DTPMOD32, R_386_TLS_DTPOFF32, R_386_TLS_TPOFF32, R_386_TLS_TPOFF,
                             R_386_TLS_DESC};
        break;
    default:
        // Of another machine only the places are checked, a word each.
        kinds.WithAddends = sizeof(TElfAddress) == 8;
        break;
    }
    return kinds;
}

TRelocations::TRelocations(const TImageReader& reader, const TLibrarySegments& segments, const TDynamicEntries& entries,
                           const TRelocationKinds& kinds) {
    // The loader of a machine applies one of the two kinds of table and leaves the other
    // aside, and it asserts that the entries have the size of its kind.
    const bool rela = kinds.WithAddends;
    // The two kinds of table have parallel tags, so one choice here sets the table, its size, its
    // entry size and the tag to refuse. On x86-64 that is DT_RELA with entries of 24 bytes, and
    // DT_REL is the one refused.
    const std::int64_t table = rela ? DT_RELA : DT_REL, other = rela ? DT_REL : DT_RELA;
    const std::int64_t sizeTag = rela ? DT_RELASZ : DT_RELSZ, entryTag = rela ? DT_RELAENT : DT_RELENT;
    const std::uint64_t entrySize = rela ? sizeof(ElfW(Rela)) : sizeof(ElfW(Rel));
    // Refused even when the table of the right kind is there too, since the relocations in this
    // one would silently stay unapplied.
    if (entries.Has(other))
        FailLibraryImage("its dynamic section gives relocations (" + TagName(other) +
                         ") of the kind that the system loader of this machine does not apply");
    if (const std::optional<std::uint64_t> address = entries.Find(table)) {
        const std::uint64_t size = RequireValue(entries, sizeTag,
                                                "its dynamic section gives relocations (" + TagName(table) +
                                                    ") without their size (" + TagName(sizeTag) + ")");
        const std::uint64_t entry = RequireValue(entries, entryTag,
                                                 "its dynamic section gives relocations (" + TagName(table) +
                                                     ") without the size of an entry (" + TagName(entryTag) + ")");
        // ReadTable divides the size by the entry size of this process's own structure, so a
        // different stated size must stop here.
        if (entry != entrySize)
            FailLibraryImage("its relocation entries (" + TagName(entryTag) + ") are " + std::to_string(entry) +
                             " bytes, not " + std::to_string(entrySize));
        // With relative relocations packed in DT_RELR, the loader takes an address of 0 as
        // no table.
        if (*address != 0)
            ReadTable(reader, segments, *address, size, rela, table);
        // The loader applies the leading ones that DT_RELACOUNT counts as relative, whatever
        // their kind says.
        const std::uint64_t count = FRelocations.size();
        // This must come before the PLT's table is added and before the sort: here the list holds
        // just the main table in file order, so its first entries are the ones the count speaks
        // of. A count of 5 needs relocations 0 to 4 to be relative; with 3 in the table it is
        // refused.
        const std::optional<std::uint64_t> relative = entries.Find(rela ? DT_RELACOUNT : DT_RELCOUNT);
        if (relative && *address != 0) {
            if (*relative > count)
                FailLibraryImage("its count of relative relocations (" + TagName(rela ? DT_RELACOUNT : DT_RELCOUNT) +
                                 ") is " + std::to_string(*relative) + ", more than its " + std::to_string(count) +
                                 " relocations");
            // When Relative is ~0u there is no kind to compare with, and just the count is
            // checked.
            for (std::uint64_t i = 0; i < *relative && kinds.Relative != ~0u; ++i)
                if (FRelocations[i].Kind != kinds.Relative)
                    FailLibraryImage("its " + Name(FRelocations[i]) + " is of kind " +
                                     std::to_string(FRelocations[i].Kind) +
                                     ", and its count of relative relocations takes it for a relative one");
        }
    }

    // The loader applies the PLT's relocations when DT_PLTREL is there, reading DT_JMPREL and
    // DT_PLTRELSZ without looking whether they are; without DT_PLTREL it leaves them unapplied.
    const std::optional<std::uint64_t> kind = entries.Find(DT_PLTREL);
    const std::optional<std::uint64_t> plt = entries.Find(DT_JMPREL);
    // DT_PLTREL holds the tag of a table kind as its value, so it can be compared with the main
    // table's tag: DT_REL on x86-64 is refused.
    if (kind && static_cast<std::int64_t>(*kind) != table)
        FailLibraryImage("its PLT relocations are of kind " + TagName(static_cast<std::int64_t>(*kind)) +
                         " (DT_PLTREL), and the system loader of this machine applies " + TagName(table));
    // Either tag alone brings in the whole group, so a set with one member lost is refused instead
    // of being taken for a library without PLT relocations. After this test the values of
    // DT_JMPREL and DT_PLTRELSZ can be used without another look.
    if (kind || plt) {
        if (!kind || !plt || !entries.Has(DT_PLTRELSZ))
            FailLibraryImage("its dynamic section gives PLT relocations without all of DT_JMPREL, DT_PLTRELSZ and "
                             "DT_PLTREL");
        if (!entries.Has(DT_PLTGOT))
            FailLibraryImage("its dynamic section gives PLT relocations without the PLT's table (DT_PLTGOT)");
        ReadTable(reader, segments, *plt, *entries.Find(DT_PLTRELSZ), rela, DT_JMPREL);
    }
    // A table with no entries has raised nothing in ReadTable, and this makes the symbol table
    // answer for at least symbol 0.
    if (entries.Has(table) || kind)
        FSymbolsNamed = std::max<std::uint64_t>(FSymbolsNamed, 1);

    if (const std::optional<std::uint64_t> packed = entries.Find(DT_RELR)) {
        const std::uint64_t size =
            RequireValue(entries, DT_RELRSZ,
                         "its dynamic section gives relative relocations (DT_RELR) without their size (DT_RELRSZ)");
        const std::uint64_t entry =
            RequireValue(entries, DT_RELRENT,
                         "its dynamic section gives relative relocations (DT_RELR) without the size of an entry "
                         "(DT_RELRENT)");
        if (entry != Word)
            FailLibraryImage("its relative relocation entries (DT_RELRENT) are " + std::to_string(entry) +
                             " bytes, not " + std::to_string(Word));
        // These name no symbol, so they leave FSymbolsNamed as it is.
        ReadRelative(reader, segments, *packed, size, kinds);
    }
    // CheckCalled finds the relocations of an array slot by binary search on Offset and depends on
    // this order. Being stable, the sort keeps relocations of the same place in the order in which
    // they were read.
    std::stable_sort(FRelocations.begin(), FRelocations.end(),
                     [](const TRelocation& a, const TRelocation& b) { return a.Offset < b.Offset; });
}

void TRelocations::ReadTable(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                             std::uint64_t size, bool withAddends, std::int64_t tag) {
    const std::uint64_t entrySize = withAddends ? sizeof(ElfW(Rela)) : sizeof(ElfW(Rel));
    // Checked before the division, which would drop a partial entry at the end: 72 bytes are three
    // entries of 24, and 80 are refused.
    if (size % entrySize != 0)
        FailLibraryImage("its relocations (" + TagName(tag) + ") take " + std::to_string(size) +
                         " bytes, not a whole number of entries of " + std::to_string(entrySize));
    const std::uint64_t offset = segments.FileOffset(address, size, ReadAccess, "relocations (" + TagName(tag) + ")");
    const std::uint64_t count = size / entrySize;
    // Brings both entry layouts to one form. The index is that of this table and starts again at 0
    // for the next.
    const auto add = [&](std::uint64_t index, std::uint64_t place, std::uint64_t info, std::int64_t addend) {
        TRelocation r;
        r.Offset = place;
        r.Kind = RelocationKind(info);
        r.Symbol = RelocatedSymbol(info);
        r.Addend = addend;
        // Without an addend field the Addend of 0 is no real value, and this flag tells the checks
        // to read the place instead.
        r.AddendAtPlace = !withAddends;
        r.Table = tag;
        r.Index = index;
        // One more than the highest symbol index so far: relocations naming 0, 12 and 5 give 13.
        FSymbolsNamed = std::max<std::uint64_t>(FSymbolsNamed, r.Symbol + 1);
        FRelocations.push_back(r);
    };
    if (withAddends) {
        const std::vector<ElfW(Rela)> table = reader.ReadArray<ElfW(Rela)>(offset, count);
        for (std::size_t i = 0; i < table.size(); ++i)
            add(i, table[i].r_offset, table[i].r_info, table[i].r_addend);
    } else {
        const std::vector<ElfW(Rel)> table = reader.ReadArray<ElfW(Rel)>(offset, count);
        for (std::size_t i = 0; i < table.size(); ++i)
            add(i, table[i].r_offset, table[i].r_info, 0);
    }
}

// DT_RELR packs relative relocations: an even entry is the address of one, and each odd one a
// bitmap of the 63 words that follow the last place set, at the bits above its lowest. The
// loader starts with no place at all, so a bitmap first sets words at the bottom of the
// address space.
void TRelocations::ReadRelative(const TImageReader& reader, const TLibrarySegments& segments, std::uint64_t address,
                                std::uint64_t size, const TRelocationKinds& kinds) {
    if (size % Word != 0)
        FailLibraryImage("its relative relocations (DT_RELR) take " + std::to_string(size) +
                         " bytes, not a whole number of entries");
    const std::uint64_t offset = segments.FileOffset(address, size, ReadAccess, "relative relocations (DT_RELR)");
    const std::vector<TElfAddress> packed = reader.ReadArray<TElfAddress>(offset, size / Word);
    // The place that the next bitmap's bit 1 stands for; empty until an address has come.
    std::optional<std::uint64_t> next;
    const auto add = [&](std::uint64_t index, std::uint64_t place) {
        TRelocation r;
        r.Offset = place;
        r.Kind = kinds.Relative;
        r.AddendAtPlace = true;
        r.Table = DT_RELR;
        r.Index = index;
        FRelocations.push_back(r);
    };
    // On a 64-bit machine the entry 0x4000 sets that place and moves next to 0x4008. A following
    // bitmap of 7 has bits 1 and 2 set above its marker, so it sets 0x4008 and 0x4010, and next
    // moves on by 63 words to 0x4200.
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const TElfAddress entry = packed[i];
        if ((entry & 1) == 0) {
            add(i, entry);
            next = entry + Word;
            continue;
        }
        if (!next)
            FailLibraryImage("its relative relocations (DT_RELR) start with a bitmap, before any address");
        // Bit 0 marks the entry as a bitmap, so bit 1 is the word at next itself, hence the bit -
        // 1.
        for (unsigned bit = 1; bit < 8 * Word; ++bit)
            if (((entry >> bit) & 1) != 0)
                add(i, *next + (bit - 1) * Word);
        // next moves by the full span of the bitmap even when few bits or none are set, and the
        // addition must not wrap round to low addresses.
        if (*next > std::numeric_limits<std::uint64_t>::max() - (8 * Word - 1) * Word)
            FailLibraryImage("its relative relocations (DT_RELR) run past the end of the address space");
        *next += (8 * Word - 1) * Word;
    }
}

void TRelocations::Check(const TImageReader& reader, const TLibrarySegments& segments, const TSymbolTable& symbols,
                         const TRelocationKinds& kinds) const {
    for (const TRelocation& r : FRelocations) {
        // A relocation of kind None sets nothing, so its place and symbol are not looked at. One
        // from DT_RELR is always checked, whatever number its kind has.
        if (r.Kind == kinds.None && r.Table != DT_RELR)
            continue;
        // Comes before any use of symbols[r.Symbol], here or in CheckCalled.
        if (r.Symbol >= symbols.Count())
            FailLibraryImage("its " + Name(r) + " names symbol " + std::to_string(r.Symbol) + ", past the " +
                             std::to_string(symbols.Count()) + " symbols of its symbol table");
        // How many bytes are written at the place: a TLS descriptor takes two words, 16 bytes on a
        // 64-bit machine, and a copy takes as many as its symbol's size. A place near the end of a
        // segment may have room for one word and not for two.
        std::uint64_t width = Word;
        if (r.Kind == kinds.TlsDescriptor)
            width = 2 * Word;
        else if (r.Kind == kinds.Copy)
            width = symbols[r.Symbol].st_size;
        segments.RequireInFile(r.Offset, width, WriteAccess, "place that " + Name(r) + " sets");
        // A relative relocation sets an address in the library; one far outside it is a
        // damaged addend. The addend of a packed one is in the data, which is not read here.
        if (r.Kind == kinds.Relative && !r.AddendAtPlace && !segments.InSpan(static_cast<std::uint64_t>(r.Addend)))
            FailLibraryImage("its " + Name(r) + " sets the address " + HexNumber(static_cast<std::uint64_t>(r.Addend)) +
                             ", outside the library");
        if (r.Kind == kinds.IndirectRelative) {
            // The loader calls this address to learn the final one. The place has passed the check
            // above, so the word can be read from it. One byte in executable memory is asked for,
            // since a function's length is not known here.
            const std::uint64_t resolver = r.AddendAtPlace
                                               ? WordAt(reader, segments, r.Offset, "place that " + Name(r) + " sets")
                                               : static_cast<std::uint64_t>(r.Addend);
            segments.RequireInFile(resolver, 1, ExecuteAccess, "resolver of " + Name(r));
        }
        // Symbol 0 and the library's own symbols refer to its own thread-local block. A symbol of
        // another library uses that library's block and passes without one here.
        if (std::find(kinds.ThreadLocal.begin(), kinds.ThreadLocal.end(), r.Kind) != kinds.ThreadLocal.end() &&
            (r.Symbol == 0 || symbols.Own(r.Symbol)) && segments.ThreadLocal() == nullptr)
            FailLibraryImage("its " + Name(r) +
                             " refers to a thread-local block of its own, and the library has no thread-local block");
    }
}

// The loader calls DT_INIT and every entry of the init array when it maps the library, and
// DT_FINI and the fini array when it unmaps it. An entry holds a function's address only once
// a relocation has set it: without one, the loader calls what the linker left there.
void TRelocations::CheckCalled(const TImageReader& reader, const TLibrarySegments& segments,
                               const TDynamicEntries& entries, const TSymbolTable& symbols,
                               const TRelocationKinds& kinds) const {
    // The value is the function's address itself, not a table's, so no relocation is looked for.
    for (const auto& [tag, what] :
         {std::pair{DT_INIT, "init function (DT_INIT)"}, {DT_FINI, "fini function (DT_FINI)"}})
        if (const std::optional<std::uint64_t> address = entries.Find(tag))
            segments.RequireInFile(*address, 1, ExecuteAccess, what);

    // Pairs each array with the tag of its size, so that the three go through the same checks.
    const struct {
        std::int64_t Array, Size;
        const char* What;
    } arrays[] = {{DT_INIT_ARRAY, DT_INIT_ARRAYSZ, "init array"},
                  {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, "fini array"},
                  {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ, "preinit array"}};
    for (const auto& a : arrays) {
        const std::optional<std::uint64_t> address = entries.Find(a.Array);
        if (!address)
            continue;
        const std::string what = std::string(a.What) + " (" + TagName(a.Array) + ")";
        const std::uint64_t size =
            RequireValue(entries, a.Size, "its " + what + " has no size (" + TagName(a.Size) + ")");
        if (size % Word != 0)
            FailLibraryImage("its " + what + " takes " + std::to_string(size) +
                             " bytes, not a whole number of entries");
        // Write access is asked for because relocations store the addresses in these slots when
        // the library is loaded.
        segments.RequireInFile(*address, size, WriteAccess, what);
        // An array of 16 bytes at 0x3de0 has the slots 0x3de0 and 0x3de8 on a 64-bit machine. An
        // empty array has none and needs no relocation.
        for (std::uint64_t k = 0; k < size / Word; ++k) {
            const std::uint64_t slot = *address + k * Word;
            const std::string entry = std::string(a.What) + "'s entry " + std::to_string(k);
            // The search gives the first relocation at or after the slot, and the loop below takes
            // in those that share it. For places 0x10, 0x18, 0x18 and 0x20, slot 0x18 yields the
            // middle two. One that starts inside the slot but not at its beginning does not count.
            const auto first = std::lower_bound(FRelocations.begin(), FRelocations.end(), slot,
                                                [](const TRelocation& r, std::uint64_t at) { return r.Offset < at; });
            auto last = first;
            while (last != FRelocations.end() && last->Offset == slot)
                ++last;
            if (first == last)
                FailLibraryImage("its " + entry +
                                 " is set by no relocation, and the loader would call what the "
                                 "file holds there");
            // Each relocation of the slot must give a function's address, not just the last one
            // applied.
            for (auto r = first; r != last; ++r) {
                if (r->Kind == kinds.Relative) {
                    // A relative relocation points into this library, so its target can be checked
                    // now: from the slot's stored word when the addend lies there, otherwise from
                    // the entry.
                    const std::uint64_t target = r->AddendAtPlace ? WordAt(reader, segments, slot, entry)
                                                                  : static_cast<std::uint64_t>(r->Addend);
                    segments.RequireInFile(target, 1, ExecuteAccess, entry);
                } else if (r->Kind == kinds.IndirectRelative) {
                    // Check saw to its resolver.
                } else if (r->Symbol != 0 && r->Kind != kinds.Copy && r->Kind != kinds.None &&
                           std::find(kinds.ThreadLocal.begin(), kinds.ThreadLocal.end(), r->Kind) ==
                               kinds.ThreadLocal.end()) {
                    // Check has already refused indexes past the symbol table. For a symbol of
                    // another library the address is unknown until loading, so there is nothing to
                    // compare.
                    const TElfSymbol& s = symbols[r->Symbol];
                    if (!symbols.Own(r->Symbol))
                        continue; // a function of another library
                    // An absolute symbol's value is not an address relative to the library, so
                    // testing it against the segments would prove nothing.
                    if (s.st_shndx == SHN_ABS)
                        FailLibraryImage("its " + entry + " is set to an absolute symbol");
                    segments.RequireInFile(s.st_value + static_cast<std::uint64_t>(r->Addend), 1, ExecuteAccess, entry);
                } else {
                    // Reached by kinds that store something other than an address, such as copies
                    // and thread-local offsets, and by those that name no symbol. The loader would
                    // call whatever they leave in the slot.
                    FailLibraryImage("its " + entry + " is set by a relocation that gives no function's address");
                }
            }
        }
    }

    // DT_PLTGOT without DT_JMPREL is let pass, since no PLT relocations are then applied; the
    // opposite case was refused in the constructor.
    if (const std::optional<std::uint64_t> table = entries.Find(DT_PLTGOT); table && entries.Has(DT_JMPREL))
        // For lazy binding the loader stores its own two words after the first one there.
        segments.RequireInFile(*table, 3 * Word, WriteAccess, "PLT's table (DT_PLTGOT)");
    if (const std::optional<std::uint64_t> got = entries.Find(DT_TLSDESC_GOT))
        segments.RequireInFile(*got, Word, WriteAccess, "TLS descriptors' table (DT_TLSDESC_GOT)");
}
