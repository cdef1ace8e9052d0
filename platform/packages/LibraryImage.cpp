/*
 * Checks an ELF library from its bytes, before the dynamic loader sees it. CheckLibraryFile walks
 * a work list of files; for each one ReadFile opens a TFile and hands its Read, as a callback, to
 * ReadLibraryImage. That checks the identification, the header, the program headers and the
 * segments in this order, since each step relies on sizes the one before has proved, and last
 * reads the dynamic section. Reads of the image go through TImageReader, which holds them to the
 * file's size. A failed check leaves through Fail as an ELibraryImageError, whose text is a clause
 * the caller completes with a file name.
 */
#include "platform/packages/LibraryImage.h"

#include "platform/rtl/ModuleList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <link.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TEhdr = ElfW(Ehdr);
using TPhdr = ElfW(Phdr);
using TDyn = ElfW(Dyn);

// Bounds that no library of ours comes near, so that a damaged header cannot make the check
// read without end.
constexpr std::uint64_t MaxDynamicEntries = 1 << 16;
// A name must end within this many bytes, its 0 included, so the longest one accepted has 4095
// characters.
constexpr std::size_t MaxNameLength = 4096;

[[noreturn]] void Fail(const std::string& reason) { throw ELibraryImageError(reason); }

// The ELF header of this very library, as mapped: its class, data encoding and machine are
// the process's.
const TEhdr& OwnHeader() {
    // The address of a function of this library leads to the module that holds it, whose mapping
    // begins with its ELF header. The lookup is done once and kept.
    static const TEhdr* own = reinterpret_cast<const TEhdr*>(FindHInstance(reinterpret_cast<const void*>(&OwnHeader)));
    return *own;
}

std::string MachineName(unsigned machine) {
    switch (machine) {
    case EM_386:
        return "i386";
    case EM_X86_64:
        return "x86-64";
    case EM_ARM:
        return "ARM";
    case EM_AARCH64:
        return "AArch64";
    case EM_RISCV:
        return "RISC-V";
    case EM_PPC64:
        return "PowerPC 64";
    case EM_S390:
        return "S/390";
    default:
        return "machine " + std::to_string(machine);
    }
}

std::string Bytes(std::uint64_t from, std::uint64_t to) {
    return "bytes " + std::to_string(from) + " to " + std::to_string(to);
}

// The end of count items of itemSize from offset, or past size when it overflows.
bool FitsIn(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The offset is tested first, so the subtraction cannot wrap, and no sum is formed that could
    // overflow. With offset 90, length 20 and size 100, 20 <= 10 is false. A length of 0 at offset
    // 100 still fits.
    return offset <= size && length <= size - offset;
}

// Bounds each read by the file's size before it reaches the callback. It keeps a reference to the
// callback, which must therefore outlive the reader.
class TImageReader {
public:
    TImageReader(std::uint64_t size, const TLibraryReader& read) : FSize(size), FRead(read) {}

    void Read(std::uint64_t offset, std::size_t count, void* out) const {
        if (!FitsIn(offset, count, FSize))
            Fail("it is cut short: " + Bytes(offset, offset + count) + " lie past its end at byte " +
                 std::to_string(FSize));
        if (count > 0) // an empty table has no storage to fill
            FRead(offset, count, out);
    }
    std::uint64_t Size() const { return FSize; }

private:
    std::uint64_t FSize;
    const TLibraryReader& FRead;
};

// The class is compared first, because the layout of TEhdr depends on it, then the byte order,
// because the fields after e_ident are read in the process's own order. Only then do the version,
// type and machine mean anything.
void CheckHeader(const TEhdr& header) {
    const TEhdr& own = OwnHeader();
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS])
        Fail(std::string("it is a ") + (header.e_ident[EI_CLASS] == ELFCLASS32 ? "32-bit" : "64-bit") +
             " library, and this process is " + (own.e_ident[EI_CLASS] == ELFCLASS32 ? "32-bit" : "64-bit"));
    if (header.e_ident[EI_DATA] != own.e_ident[EI_DATA])
        Fail(std::string("its byte order is ") + (header.e_ident[EI_DATA] == ELFDATA2MSB ? "big" : "little") +
             "-endian, and this process's is " + (own.e_ident[EI_DATA] == ELFDATA2MSB ? "big" : "little") + "-endian");
    if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
        Fail("its ELF version is unknown");
    if (header.e_type != ET_DYN)
        Fail("it is not a shared library (ELF type " + std::to_string(header.e_type) + ")");
    if (header.e_machine != own.e_machine)
        Fail("it is built for " + MachineName(header.e_machine) + ", and this process runs on " +
             MachineName(own.e_machine));
    // The table is read straight into TPhdr items, so the entry size must match exactly. PN_XNUM
    // says that the real count stands elsewhere, in the first section header, and is refused.
    if (header.e_phentsize != sizeof(TPhdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        Fail("its program headers are malformed");
}

// The file offset of a virtual address that a loadable segment holds in the file, for length
// bytes.
std::uint64_t FileOffsetOf(const std::vector<TPhdr>& segments, std::uint64_t address, std::uint64_t length) {
    // Only the part of a segment that the file holds counts, p_filesz and not p_memsz. With
    // p_vaddr 0x1000, p_offset 0x400 and p_filesz 0x200, address 0x1080 and length 0x20 give the
    // offset 0x480. The comparisons subtract after testing, so that large addresses do not wrap.
    for (const TPhdr& s : segments)
        if (s.p_type == PT_LOAD && address >= s.p_vaddr && address - s.p_vaddr <= s.p_filesz &&
            length <= s.p_filesz - (address - s.p_vaddr))
            return s.p_offset + (address - s.p_vaddr);
    Fail("its dynamic section refers to bytes that no segment holds");
}

std::string ReadName(const TImageReader& reader, std::uint64_t table, std::uint64_t tableSize, std::uint64_t index) {
    if (index >= tableSize)
        Fail("its dynamic section names a string past its string table");
    // Reads up to the table's end or the length bound, whichever comes first, and then looks for
    // the 0 that ends the name. The test above keeps the subtraction from wrapping and the length
    // above 0.
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(tableSize - index, MaxNameLength));
    std::string text(length, '\0');
    reader.Read(table + index, length, text.data());
    const std::size_t end = text.find('\0');
    if (end == std::string::npos)
        Fail("its dynamic section names a string without end");
    text.resize(end);
    return text;
}

// Works in two passes: the loop only collects string indices, and the names are read afterwards,
// because the string table's entry may come after the entries that refer to it.
void ReadDynamic(const TImageReader& reader, const std::vector<TPhdr>& segments, const TPhdr& dynamic,
                 TLibraryImage& image) {
    // A trailing part of an entry is dropped by the division, and the entry count is bounded
    // before the vector is allocated.
    const std::uint64_t count = std::min<std::uint64_t>(dynamic.p_filesz / sizeof(TDyn), MaxDynamicEntries);
    std::vector<TDyn> entries(static_cast<std::size_t>(count));
    reader.Read(dynamic.p_offset, entries.size() * sizeof(TDyn), entries.data());
    std::uint64_t strtab = 0, strsz = 0;
    bool hasTable = false;
    std::vector<std::uint64_t> needed;
    std::optional<std::uint64_t> runPath, rPath;
    for (const TDyn& d : entries) {
        // DT_NULL ends the section; what follows it is padding.
        if (d.d_tag == DT_NULL)
            break;
        switch (d.d_tag) {
        case DT_STRTAB:
            strtab = d.d_un.d_ptr;
            hasTable = true;
            break;
        case DT_STRSZ:
            strsz = d.d_un.d_val;
            break;
        case DT_NEEDED:
            needed.push_back(d.d_un.d_val);
            break;
        case DT_RUNPATH:
            runPath = d.d_un.d_val;
            break;
        case DT_RPATH:
            rPath = d.d_un.d_val;
            break;
        default:
            break;
        }
    }
    // Without a name to look up the string table is not needed, so its absence is no error here.
    if (needed.empty() && !runPath && !rPath)
        return;
    if (!hasTable)
        Fail("its dynamic section has no string table");
    // DT_STRTAB gives a virtual address, not a file offset, and the whole table must lie in one
    // loadable segment.
    const std::uint64_t table = FileOffsetOf(segments, strtab, strsz);
    for (std::uint64_t index : needed)
        image.Needed.push_back(ReadName(reader, table, strsz, index));
    // DT_RUNPATH takes precedence over DT_RPATH, as in the dynamic loader.
    if (std::optional<std::uint64_t> path = runPath ? runPath : rPath) {
        const std::string text = ReadName(reader, table, strsz, *path);
        for (std::size_t start = 0;;) {
            const std::size_t colon = text.find(':', start);
            // For the last piece colon is npos, and substr cuts the overlong count at the text's
            // end. "a:b" gives "a" and "b", and an empty text gives one empty entry.
            image.RunPath.push_back(text.substr(start, colon - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
}

// Owns the descriptor and closes it once; copying is ruled out, since two owners would close it
// twice. When opening fails the constructor throws, so the destructor does not run for a
// descriptor of -1.
class TFile {
public:
    explicit TFile(const std::string& name) : FHandle(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (FHandle < 0)
            Fail(std::string("it cannot be read: ") + std::strerror(errno));
    }
    ~TFile() { close(FHandle); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    std::uint64_t Size() const {
        struct stat info {};
        if (fstat(FHandle, &info) != 0)
            Fail(std::string("it cannot be read: ") + std::strerror(errno));
        // A folder can be opened for reading as well, but its st_size says nothing about readable
        // bytes, so only regular files pass.
        if (!S_ISREG(info.st_mode))
            Fail("it is not a file");
        return static_cast<std::uint64_t>(info.st_size);
    }
    void Read(std::uint64_t offset, std::size_t count, void* out) const {
        auto* bytes = static_cast<char*>(out);
        while (count > 0) {
            // pread may deliver less than asked, so the loop advances by what it got. A call
            // interrupted by a signal is repeated. A result of 0 means that the file has become
            // shorter since Size was taken, and raises instead of looping forever.
            const ssize_t got = pread(FHandle, bytes, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                Fail(got < 0 ? std::string("it cannot be read: ") + std::strerror(errno)
                             : "it is cut short: it ended while it was read");
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
    }

private:
    int FHandle;
};

TLibraryImage ReadFile(const std::string& fileName) {
    TFile file(fileName);
    const std::uint64_t size = file.Size();
    return ReadLibraryImage(size,
                            [&](std::uint64_t offset, std::size_t count, void* out) { file.Read(offset, count, out); });
}

} // namespace

TLibraryImage ReadLibraryImage(std::uint64_t size, const TLibraryReader& read) {
    const TImageReader reader(size, read);
    unsigned char ident[EI_NIDENT] = {};
    if (size < SELFMAG)
        Fail("it is not an ELF file");
    // Reads what there is of the identification, so that a file of 10 bytes beginning with the ELF
    // mark is reported as cut short and not as something other than ELF.
    reader.Read(0, std::min<std::uint64_t>(size, EI_NIDENT), ident);
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        Fail("it is not an ELF file");
    if (size < sizeof(TEhdr))
        Fail("it is cut short: its ELF header ends past its end at byte " + std::to_string(size));
    TEhdr header{};
    reader.Read(0, sizeof header, &header);
    CheckHeader(header);

    const std::uint64_t tableLength = std::uint64_t{header.e_phnum} * sizeof(TPhdr);
    // Tested here, ahead of the allocation and the read, so that the message can name the program
    // headers.
    if (!FitsIn(header.e_phoff, tableLength, size))
        Fail("it is cut short: its program headers (" + Bytes(header.e_phoff, header.e_phoff + tableLength) +
             ") end past its end at byte " + std::to_string(size));
    std::vector<TPhdr> segments(header.e_phnum);
    reader.Read(header.e_phoff, static_cast<std::size_t>(tableLength), segments.data());

    bool loadable = false;
    const TPhdr* dynamic = nullptr;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TPhdr& s = segments[i];
        // A segment without bytes in the file, such as one of zeroed memory only, takes nothing
        // from it, so its offset is not checked.
        if (s.p_filesz > 0 && !FitsIn(s.p_offset, s.p_filesz, size))
            Fail("it is cut short: its segment " + std::to_string(i) + " (" +
                 Bytes(s.p_offset, s.p_offset + s.p_filesz) + ") ends past its end at byte " + std::to_string(size));
        if (s.p_type == PT_LOAD) {
            loadable = true;
            if (s.p_filesz > s.p_memsz)
                Fail("its segment " + std::to_string(i) + " holds more bytes in the file than in memory");
        }
        // The first dynamic segment counts. The pointer leads into segments, which must not be
        // resized until ReadDynamic has returned.
        if (s.p_type == PT_DYNAMIC && dynamic == nullptr)
            dynamic = &s;
    }
    if (!loadable)
        Fail("it has no loadable segment");
    TLibraryImage image;
    // A library without a dynamic section is accepted and gives an image with both lists empty.
    if (dynamic != nullptr)
        ReadDynamic(reader, segments, *dynamic, image);
    return image;
}

void CheckLibraryFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    // The file, then each library that dlopen would map with it from a folder of $ORIGIN.
    std::vector<std::string> pending{fileName};
    // Libraries may need each other; a file already taken up is skipped, which ends such a cycle
    // and checks a shared dependency once.
    std::vector<std::string> seen;
    while (!pending.empty()) {
        const std::string file = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), file) != seen.end())
            continue;
        seen.push_back(file);
        TLibraryImage image;
        try {
            image = ReadFile(file);
        } catch (const ELibraryImageError& e) {
            // The error of the file asked for goes on unchanged, without its name, which the
            // caller has; that of a dependency gets its path put in front.
            if (file == fileName)
                throw;
            throw ELibraryImageError(file + ", which it needs, is damaged: " + e.Message);
        }
        // Only an entry that is exactly $ORIGIN counts, not a folder below it such as $ORIGIN/lib.
        const bool fromOwnFolder = std::any_of(image.RunPath.begin(), image.RunPath.end(),
                                               [](const std::string& p) { return p == "$ORIGIN" || p == "${ORIGIN}"; });
        if (!fromOwnFolder)
            continue;
        const fs::path folder = fs::path(file).parent_path();
        for (const std::string& name : image.Needed) {
            std::error_code ec;
            // A name with a slash is a path to the loader and is not searched for in the run path.
            // A name with no file in this folder is no error, since the loader may find it
            // elsewhere, as it does the system's libraries.
            if (!name.empty() && name.find('/') == std::string::npos && fs::is_regular_file(folder / name, ec))
                pending.push_back((folder / name).string());
        }
    }
}
