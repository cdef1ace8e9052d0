/*
 * Checks a library by reading its bytes, without mapping it, and follows the libraries it needs
 * from its own folder. ReadLibraryImage goes from the magic number to the ELF header, the program
 * headers and the dynamic section, and each step relies on numbers that the one before has
 * accepted. CheckLibraryFile feeds it files through TFile and keeps a list of those still to
 * visit, to which each image's needed names and run path add. The first fault ends the whole check
 * with an ELibraryImageError.
 */
#include "platform/packages/LibraryImage.h"

#include "platform/packages/LibraryDynamic.h"
#include "platform/packages/LibrarySegments.h"
#include "platform/rtl/ModuleList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A bound that no library comes near: the system loader keeps a record of each program header
// on its stack.
constexpr std::uint64_t MaxProgramHeaders = 1024;

// The ELF header of this very library, as mapped: its class, data encoding and machine are
// the process's.
const TElfHeader& OwnHeader() {
    static const TElfHeader* own =
        reinterpret_cast<const TElfHeader*>(FindHInstance(reinterpret_cast<const void*>(&OwnHeader)));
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

// The order matters: the class decides the layout of the fields after e_ident, and the byte order
// how their numbers read, so both are compared, from single bytes, before any wider field is used.
void CheckHeader(const TElfHeader& header) {
    const TElfHeader& own = OwnHeader();
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS])
        FailLibraryImage(std::string("it is a ") + (header.e_ident[EI_CLASS] == ELFCLASS32 ? "32-bit" : "64-bit") +
                         " library, and this process is " +
                         (own.e_ident[EI_CLASS] == ELFCLASS32 ? "32-bit" : "64-bit"));
    if (header.e_ident[EI_DATA] != own.e_ident[EI_DATA])
        FailLibraryImage(
            std::string("its byte order is ") + (header.e_ident[EI_DATA] == ELFDATA2MSB ? "big" : "little") +
            "-endian, and this process's is " + (own.e_ident[EI_DATA] == ELFDATA2MSB ? "big" : "little") + "-endian");
    if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
        FailLibraryImage("its ELF version is unknown");
    if (header.e_type != ET_DYN)
        FailLibraryImage("it is not a shared library (ELF type " + std::to_string(header.e_type) + ")");
    if (header.e_machine != own.e_machine)
        FailLibraryImage("it is built for " + MachineName(header.e_machine) + ", and this process runs on " +
                         MachineName(own.e_machine));
    // The table is later read as an array of TProgramHeader, so entries of another size would be
    // read askew. The bound on e_phnum also keeps the table's length small.
    if (header.e_phentsize != sizeof(TProgramHeader) || header.e_phnum == 0 || header.e_phnum > MaxProgramHeaders)
        FailLibraryImage("its program headers are malformed");
}

std::uint64_t PageSize() {
    static const std::uint64_t size = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Owns one open file handle, and is not copyable because a copy would close the same handle twice.
// When open fails the constructor throws, so the destructor never runs with a negative handle.
class TFile {
public:
    explicit TFile(const std::string& name) : FHandle(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (FHandle < 0)
            FailLibraryImage(std::string("it cannot be read: ") + std::strerror(errno));
    }
    ~TFile() { close(FHandle); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    std::uint64_t Size() const {
        struct stat info {};
        if (fstat(FHandle, &info) != 0)
            FailLibraryImage(std::string("it cannot be read: ") + std::strerror(errno));
        // A folder can be opened for reading too, and for what is not a regular file st_size need
        // not tell how many bytes can be read.
        if (!S_ISREG(info.st_mode))
            FailLibraryImage("it is not a file");
        return static_cast<std::uint64_t>(info.st_size);
    }
    void Read(std::uint64_t offset, std::size_t count, void* out) const {
        auto* bytes = static_cast<char*>(out);
        // pread may give fewer bytes than asked: of 100 it may return 60, and the next round asks
        // for 40 at offset + 60. A call interrupted by a signal is repeated. A result of 0 means
        // the file shrank after Size measured it, and without that case the loop would never end.
        while (count > 0) {
            const ssize_t got = pread(FHandle, bytes, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                FailLibraryImage(got < 0 ? std::string("it cannot be read: ") + std::strerror(errno)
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
    // The lambda refers to the local file, which stays open until ReadLibraryImage has returned;
    // the image it gives holds strings of its own.
    return ReadLibraryImage(size,
                            [&](std::uint64_t offset, std::size_t count, void* out) { file.Read(offset, count, out); });
}

} // namespace

TLibraryImage ReadLibraryImage(std::uint64_t size, const TLibraryReader& read) {
    const TImageReader reader(size, read);
    unsigned char ident[EI_NIDENT] = {};
    if (size < SELFMAG)
        FailLibraryImage("it is not an ELF file");
    // Reads what there is of the identification, so that a 10-byte file with the right magic is
    // called cut short below rather than no ELF file.
    reader.Read(0, std::min<std::uint64_t>(size, EI_NIDENT), ident);
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        FailLibraryImage("it is not an ELF file");
    if (size < sizeof(TElfHeader))
        FailLibraryImage("it is cut short: its ELF header ends past its end at byte " + std::to_string(size));
    TElfHeader header{};
    reader.Read(0, sizeof header, &header);
    CheckHeader(header);

    // CheckHeader has limited e_phnum to 1024, so the product cannot overflow. The test repeats
    // what ReadArray would find, but its message names the program headers.
    const std::uint64_t tableLength = std::uint64_t{header.e_phnum} * sizeof(TProgramHeader);
    if (!FitsIn(header.e_phoff, tableLength, size))
        FailLibraryImage("it is cut short: its program headers (bytes " + std::to_string(header.e_phoff) + " to " +
                         std::to_string(header.e_phoff + tableLength) + ") end past its end at byte " +
                         std::to_string(size));
    const TLibrarySegments segments(header, reader.ReadArray<TProgramHeader>(header.e_phoff, header.e_phnum), reader,
                                    PageSize());
    // Without a dynamic segment there are no tables to follow, and the image has no needed
    // libraries and no run path.
    if (segments.Dynamic() == nullptr)
        return {};
    return CheckDynamicSection(reader, segments, header.e_machine);
}

void CheckLibraryFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    // The file, then each library that dlopen would map with it from a folder of $ORIGIN.
    std::vector<std::string> pending{fileName};
    // Libraries may need each other in a circle or share a third one; each path is checked once,
    // which also ends the loop.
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
            // The file asked for keeps its reason as it stands; for a library reached through it,
            // the path is put in front, since the caller has not named that one.
            if (file == fileName)
                throw;
            throw ELibraryImageError(file + ", which it needs, is damaged: " + e.Message);
        }
        // Just these two spellings count: a run path of "$ORIGIN/lib" adds nothing to the list.
        const bool fromOwnFolder = std::any_of(image.RunPath.begin(), image.RunPath.end(),
                                               [](const std::string& p) { return p == "$ORIGIN" || p == "${ORIGIN}"; });
        if (!fromOwnFolder)
            continue;
        const fs::path folder = fs::path(file).parent_path();
        for (const std::string& name : image.Needed) {
            std::error_code ec;
            // With /opt/app/a.so needing "b.so", /opt/app/b.so is checked next if it is there. A
            // name with a slash is a path, not searched for in folders, and is passed over, as is
            // one not found here. The error code keeps a failed lookup from throwing.
            if (!name.empty() && name.find('/') == std::string::npos && fs::is_regular_file(folder / name, ec))
                pending.push_back((folder / name).string());
        }
    }
}
