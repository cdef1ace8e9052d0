#include "platform/packages/LibraryDynamic.h"

#include "platform/packages/LibraryRelocations.h"
#include "platform/packages/LibrarySymbols.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounds that no library of ours comes near, so that a damaged header cannot make the check
// read without end.
constexpr std::uint64_t MaxDynamicEntries = 1 << 16;
constexpr std::size_t MaxNameLength = 4096;

// A needed library's name or a run path, whole and of a length that names a file.
std::string ReadName(const TStringTable& strings, std::uint64_t index) {
    const std::string_view text = strings.At(index, "dynamic section");
    if (text.size() >= MaxNameLength)
        FailLibraryImage("its dynamic section names a string without end");
    return std::string(text);
}

std::vector<std::string> SplitPath(const std::string& text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos)
            return parts;
        start = colon + 1;
    }
}

} // namespace

std::string TagName(std::int64_t tag) {
    switch (tag) {
    case DT_NEEDED:
        return "DT_NEEDED";
    case DT_PLTRELSZ:
        return "DT_PLTRELSZ";
    case DT_PLTGOT:
        return "DT_PLTGOT";
    case DT_HASH:
        return "DT_HASH";
    case DT_STRTAB:
        return "DT_STRTAB";
    case DT_SYMTAB:
        return "DT_SYMTAB";
    case DT_RELA:
        return "DT_RELA";
    case DT_RELASZ:
        return "DT_RELASZ";
    case DT_RELAENT:
        return "DT_RELAENT";
    case DT_STRSZ:
        return "DT_STRSZ";
    case DT_SYMENT:
        return "DT_SYMENT";
    case DT_INIT:
        return "DT_INIT";
    case DT_FINI:
        return "DT_FINI";
    case DT_SONAME:
        return "DT_SONAME";
    case DT_RPATH:
        return "DT_RPATH";
    case DT_REL:
        return "DT_REL";
    case DT_RELSZ:
        return "DT_RELSZ";
    case DT_RELENT:
        return "DT_RELENT";
    case DT_PLTREL:
        return "DT_PLTREL";
    case DT_JMPREL:
        return "DT_JMPREL";
    case DT_INIT_ARRAY:
        return "DT_INIT_ARRAY";
    case DT_FINI_ARRAY:
        return "DT_FINI_ARRAY";
    case DT_INIT_ARRAYSZ:
        return "DT_INIT_ARRAYSZ";
    case DT_FINI_ARRAYSZ:
        return "DT_FINI_ARRAYSZ";
    case DT_RUNPATH:
        return "DT_RUNPATH";
    case DT_PREINIT_ARRAY:
        return "DT_PREINIT_ARRAY";
    case DT_PREINIT_ARRAYSZ:
        return "DT_PREINIT_ARRAYSZ";
    case DT_RELRSZ:
        return "DT_RELRSZ";
    case DT_RELR:
        return "DT_RELR";
    case DT_RELRENT:
        return "DT_RELRENT";
    case DT_GNU_HASH:
        return "DT_GNU_HASH";
    case DT_VERSYM:
        return "DT_VERSYM";
    case DT_RELACOUNT:
        return "DT_RELACOUNT";
    case DT_RELCOUNT:
        return "DT_RELCOUNT";
    case DT_VERDEF:
        return "DT_VERDEF";
    case DT_VERNEED:
        return "DT_VERNEED";
    case DT_TLSDESC_GOT:
        return "DT_TLSDESC_GOT";
    default:
        return "tag " + HexNumber(static_cast<std::uint64_t>(tag));
    }
}

// The loader reads entries until DT_NULL, whatever the segment's size says; one without its
// end within the section would be read on into whatever follows it.
TDynamicEntries::TDynamicEntries(const TImageReader& reader, const TProgramHeader& dynamic) {
    const std::uint64_t count = std::min<std::uint64_t>(dynamic.p_filesz / sizeof(TDynamicEntry), MaxDynamicEntries);
    FEntries = reader.ReadArray<TDynamicEntry>(dynamic.p_offset, count);
    const auto end =
        std::find_if(FEntries.begin(), FEntries.end(), [](const TDynamicEntry& d) { return d.d_tag == DT_NULL; });
    if (end == FEntries.end())
        FailLibraryImage("its dynamic section has no end (DT_NULL) within its " + std::to_string(dynamic.p_filesz) +
                         " bytes");
    FEntries.erase(end, FEntries.end());
    // The loader passes over a tag it does not know, so an entry whose tag was damaged is lost
    // without a word: a fini array that is never called leaves the library's destructors to run
    // after it is gone. No ABI of this system defines tags between the generic ones and the
    // GNU ones, nor past those of processors.
    for (const TDynamicEntry& d : FEntries)
        if ((d.d_tag > DT_RELRENT && d.d_tag < DT_VALRNGLO) || d.d_tag > DT_HIPROC || d.d_tag < 0)
            FailLibraryImage("its dynamic section has an entry of the unknown tag " +
                             HexNumber(static_cast<std::uint64_t>(d.d_tag)));
}

std::optional<std::uint64_t> TDynamicEntries::Find(std::int64_t tag) const {
    for (auto d = FEntries.rbegin(); d != FEntries.rend(); ++d)
        if (d->d_tag == tag)
            return d->d_un.d_val;
    return std::nullopt;
}

std::vector<std::uint64_t> TDynamicEntries::All(std::int64_t tag) const {
    std::vector<std::uint64_t> values;
    for (const TDynamicEntry& d : FEntries)
        if (d.d_tag == tag)
            values.push_back(d.d_un.d_val);
    return values;
}

TStringTable::TStringTable(const TImageReader& reader, const TLibrarySegments& segments,
                           const TDynamicEntries& entries) {
    const std::optional<std::uint64_t> address = entries.Find(DT_STRTAB);
    if (!address)
        return;
    const std::optional<std::uint64_t> size = entries.Find(DT_STRSZ);
    if (!size)
        FailLibraryImage("its dynamic section gives a string table (DT_STRTAB) without its size (DT_STRSZ)");
    const std::uint64_t offset = segments.FileOffset(*address, *size, ReadAccess, "string table (DT_STRTAB, DT_STRSZ)");
    FBytes = reader.ReadArray<char>(offset, *size);
    FPresent = true;
}

std::string_view TStringTable::At(std::uint64_t index, const std::string& what) const {
    if (index >= FBytes.size())
        FailLibraryImage("its " + what + " names a string past its string table");
    const char* start = FBytes.data() + index;
    const void* end = std::memchr(start, '\0', FBytes.size() - index);
    if (end == nullptr)
        FailLibraryImage("its " + what + " names a string without end");
    return std::string_view(start, static_cast<std::size_t>(static_cast<const char*>(end) - start));
}

TLibraryImage CheckDynamicSection(const TImageReader& reader, const TLibrarySegments& segments, std::uint16_t machine) {
    const TDynamicEntries entries(reader, *segments.Dynamic());
    const TStringTable strings(reader, segments, entries);

    // Every name the loader reads from the string table: the libraries it maps, its own name,
    // the folders it searches and the filters it loads.
    const std::vector<std::uint64_t> needed = entries.All(DT_NEEDED);
    const std::optional<std::uint64_t> runPath = entries.Find(DT_RUNPATH);
    const std::optional<std::uint64_t> rPath = entries.Find(DT_RPATH);
    std::vector<std::uint64_t> names = entries.All(DT_AUXILIARY);
    for (std::uint64_t filter : entries.All(DT_FILTER))
        names.push_back(filter);
    if (std::optional<std::uint64_t> name = entries.Find(DT_SONAME))
        names.push_back(*name);
    if ((!needed.empty() || runPath || rPath || !names.empty()) && !strings.Present())
        FailLibraryImage("its dynamic section has no string table");
    TLibraryImage image;
    for (std::uint64_t index : needed)
        image.Needed.push_back(ReadName(strings, index));
    for (std::uint64_t index : names)
        ReadName(strings, index);
    // With a run path, the loader leaves DT_RPATH aside.
    if (std::optional<std::uint64_t> path = runPath ? runPath : rPath)
        image.RunPath = SplitPath(ReadName(strings, *path));

    const TRelocationKinds kinds = RelocationKindsOf(machine);
    const TRelocations relocations(reader, segments, entries, kinds);
    const TSymbolTable symbols(reader, segments, entries, strings, relocations.SymbolsNamed());
    std::vector<std::string> libraries = image.Needed;
    if (std::optional<std::uint64_t> soname = entries.Find(DT_SONAME))
        libraries.push_back(ReadName(strings, *soname));
    CheckVersions(reader, segments, entries, strings, symbols, libraries);
    relocations.Check(reader, segments, symbols, kinds);
    relocations.CheckCalled(reader, segments, entries, symbols, kinds);
    return image;
}
