// The library-image check on the design package as this build makes it, with the structures
// that the system loader follows damaged: the ELF header, the program headers, the dynamic
// section, and the symbol, string, hash, version and relocation tables. Code and data stay as
// built. What the check refuses must be refused with a reason of one line; what it accepts is
// handed to the system loader in a child process, and a child that dies of a signal or of one
// of the loader's assertions is a finding: the check let through an image that ends a process.
//
// An input is a short list of edits to the package as built, each a field's number and its new
// bytes; the empty input is the package itself. The mutator adds, changes and drops edits, most
// often on the package itself, so that single damages, as a bad copy or a failing disk leaves
// them, stay in view. Fields that say where the library's own code and data are (a symbol's
// value, a relocation's place, symbol and addend, the dynamic entries that give DT_INIT,
// DT_FINI, the init and fini arrays and the relocation tables) change only in their high
// bytes, by more than the package's size: a nearby value names other code or data that is just
// as valid to any check of the headers, and calling it is the library's business. For the same
// reason an image whose dynamic section gives those entries otherwise than as built is checked
// but not loaded.
#include "fuzz/FuzzCheck.h"
#include "platform/packages/LibraryImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <link.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

const char* const PackageFolder = BRELT_PACKAGE_DIR;

// A field of the package that an edit may change: where it lies in the file, and its length.
struct TField {
    std::uint64_t At;
    std::size_t Length;
};

// The dynamic entries that say which relocations the loader applies and what it calls: tag and
// value of the last entry of each such tag before DT_NULL.
using TCodeAndData = std::vector<std::pair<std::int64_t, std::uint64_t>>;

struct TPackage {
    std::vector<char> File;   // as built
    std::vector<char> Image;  // as the current input makes it
    TCodeAndData CodeAndData; // as built
    std::vector<TField> Fields;
    // The fields of each structure, as a range of Fields, so that the mutator picks a structure
    // first and the headers get as many edits as the large tables.
    std::vector<std::pair<std::size_t, std::size_t>> Structures;
    std::vector<std::size_t> Edited; // the fields the current input changed in Image

    void Begin() { Structures.emplace_back(Fields.size(), 0); }
    void Add(std::uint64_t at, std::size_t length) {
        Fields.push_back({at, length});
        ++Structures.back().second;
    }
};

TPackage Package;

constexpr std::size_t MaxEdits = 8;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "library_image: %s\n", what.c_str());
    std::abort();
}

template <class T> T Read(const std::vector<char>& bytes, std::uint64_t offset) {
    T value{};
    if (offset + sizeof value > bytes.size())
        Fail("the package is too short for its own headers");
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

bool CodeOrDataAddress(std::int64_t tag) {
    switch (tag) {
    case DT_INIT:
    case DT_FINI:
    case DT_INIT_ARRAY:
    case DT_FINI_ARRAY:
    case DT_PREINIT_ARRAY:
    case DT_INIT_ARRAYSZ:
    case DT_FINI_ARRAYSZ:
    case DT_PREINIT_ARRAYSZ:
    case DT_RELA:
    case DT_RELASZ:
    case DT_REL:
    case DT_RELSZ:
    case DT_JMPREL:
    case DT_PLTRELSZ:
    case DT_RELR:
    case DT_RELRSZ:
    case DT_PLTREL:
        return true;
    default:
        return false;
    }
}

// The structures are found through the section headers, which the loader and the check never
// read, so that the fuzzer's view of the file does not depend on what it tests.
void FindStructures(TPackage& p) {
    const auto header = Read<ElfW(Ehdr)>(p.File, 0);
    const auto words = [&](std::uint64_t from, std::uint64_t length) {
        p.Begin();
        for (std::uint64_t k = 0; k < length; k += 8)
            p.Add(from + k, static_cast<std::size_t>(std::min<std::uint64_t>(8, length - k)));
    };
    words(0, sizeof header);
    // Of the program headers, the sizes of what the loader copies or protects: the bytes of a
    // loadable segment or of the thread-local block's image read from the file, the size of the
    // block and of the part made read-only after relocation. Within their bounds they only
    // say how much of the data is there, and which of it the code may write.
    p.Begin();
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        const std::uint64_t at = header.e_phoff + i * sizeof(ElfW(Phdr));
        const auto s = Read<ElfW(Phdr)>(p.File, at);
        for (std::uint64_t k = 0; k < sizeof(ElfW(Phdr)); k += 8) {
            const bool fileSize = k == offsetof(ElfW(Phdr), p_filesz) && (s.p_type == PT_LOAD || s.p_type == PT_TLS);
            const bool memorySize =
                k == offsetof(ElfW(Phdr), p_memsz) && (s.p_type == PT_TLS || s.p_type == PT_GNU_RELRO);
            if (fileSize || memorySize)
                p.Add(at + k + 3, 5);
            else
                p.Add(at + k, 8);
        }
    }
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const auto s = Read<ElfW(Shdr)>(p.File, header.e_shoff + i * sizeof(ElfW(Shdr)));
        if ((s.sh_flags & SHF_ALLOC) == 0)
            continue;
        switch (s.sh_type) {
        case SHT_DYNAMIC:
            p.Begin();
            for (std::uint64_t k = 0; k + sizeof(ElfW(Dyn)) <= s.sh_size; k += sizeof(ElfW(Dyn))) {
                const auto d = Read<ElfW(Dyn)>(p.File, s.sh_offset + k);
                p.Add(s.sh_offset + k, 8);
                if (CodeOrDataAddress(d.d_tag))
                    p.Add(s.sh_offset + k + 8 + 3, 5);
                else
                    p.Add(s.sh_offset + k + 8, 8);
            }
            break;
        case SHT_DYNSYM:
            p.Begin();
            for (std::uint64_t k = 0; k + sizeof(ElfW(Sym)) <= s.sh_size; k += sizeof(ElfW(Sym))) {
                p.Add(s.sh_offset + k + offsetof(ElfW(Sym), st_name), 4);
                p.Add(s.sh_offset + k + offsetof(ElfW(Sym), st_other), 1);
                p.Add(s.sh_offset + k + offsetof(ElfW(Sym), st_value) + 3, 5);
                p.Add(s.sh_offset + k + offsetof(ElfW(Sym), st_size), 8);
            }
            break;
        case SHT_RELA:
        case SHT_REL: {
            const std::uint64_t size = s.sh_type == SHT_RELA ? sizeof(ElfW(Rela)) : sizeof(ElfW(Rel));
            p.Begin();
            for (std::uint64_t k = 0; k + size <= s.sh_size; k += size) {
                p.Add(s.sh_offset + k + 3, 5);     // the place
                p.Add(s.sh_offset + k + 8 + 7, 1); // the symbol, by 2^24 at least
                // The addend of a relative relocation is an address in the library; that of
                // one against a symbol is the symbol's business.
                const auto kind = ELF64_R_TYPE(Read<ElfW(Rela)>(p.File, s.sh_offset + k).r_info);
                if (size == sizeof(ElfW(Rela)) && (kind == R_X86_64_RELATIVE || kind == R_X86_64_IRELATIVE))
                    p.Add(s.sh_offset + k + 16 + 3, 5);
            }
            break;
        }
        case SHT_RELR:
            p.Begin();
            for (std::uint64_t k = 0; k + 8 <= s.sh_size; k += 8)
                p.Add(s.sh_offset + k + 3, 5);
            break;
        case SHT_HASH:
        case SHT_GNU_HASH:
        case SHT_GNU_versym:
        case SHT_GNU_verneed:
        case SHT_GNU_verdef:
        case SHT_STRTAB:
            words(s.sh_offset, s.sh_size);
            break;
        default:
            break;
        }
    }
}

// An edit: a field's number and, after it, the field's new bytes.
struct TEdit {
    std::size_t Field;
    std::uint8_t Bytes[8];
};

std::vector<TEdit> EditsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<TEdit> edits;
    for (std::size_t at = 0; at + 4 <= size && edits.size() < MaxEdits;) {
        std::uint32_t number = 0;
        std::memcpy(&number, data + at, 4);
        TEdit edit{number % Package.Fields.size(), {}};
        const std::size_t length = Package.Fields[edit.Field].Length;
        if (at + 4 + length > size)
            break;
        std::memcpy(edit.Bytes, data + at + 4, length);
        edits.push_back(edit);
        at += 4 + length;
    }
    return edits;
}

std::size_t Write(const std::vector<TEdit>& edits, std::uint8_t* data, std::size_t maxSize) {
    std::size_t at = 0;
    for (const TEdit& edit : edits) {
        const std::size_t length = Package.Fields[edit.Field].Length;
        if (at + 4 + length > maxSize)
            break;
        const auto number = static_cast<std::uint32_t>(edit.Field);
        std::memcpy(data + at, &number, 4);
        std::memcpy(data + at + 4, edit.Bytes, length);
        at += 4 + length;
    }
    return at;
}

// The entries of the image's dynamic section (where its program headers say) that name code
// or data; the check has seen to it that they lie within the file.
TCodeAndData CodeAndDataOf(const std::vector<char>& image) {
    const auto header = Read<ElfW(Ehdr)>(image, 0);
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = Read<ElfW(Phdr)>(image, header.e_phoff + i * sizeof(ElfW(Phdr)));
        if (segment.p_type != PT_DYNAMIC)
            continue;
        TCodeAndData found;
        for (std::uint64_t at = segment.p_offset;; at += sizeof(ElfW(Dyn))) {
            const auto d = Read<ElfW(Dyn)>(image, at);
            if (d.d_tag == DT_NULL)
                break;
            if (!CodeOrDataAddress(d.d_tag))
                continue;
            const auto same = [&](const auto& e) { return e.first == d.d_tag; };
            found.erase(std::remove_if(found.begin(), found.end(), same), found.end());
            found.emplace_back(d.d_tag, d.d_un.d_val);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    return {};
}

// Whether the loader, given the image, applies the package's relocations and calls its
// functions as built, give or take high bytes: entries of those tags dropped, added or
// changed nearby make another program, whose crash would be its own.
bool SameCodeAndData(const TCodeAndData& image) {
    if (image.size() != Package.CodeAndData.size())
        return false;
    for (std::size_t i = 0; i < image.size(); ++i)
        if (image[i].first != Package.CodeAndData[i].first ||
            ((image[i].second ^ Package.CodeAndData[i].second) & 0xffffff) != 0)
            return false;
    return true;
}

// The image an input describes, in Package.Image: the package as built, with the input's
// edits made.
const std::vector<char>& ImageOf(const std::uint8_t* data, std::size_t size) {
    std::vector<char>& image = Package.Image;
    for (std::size_t field : Package.Edited) {
        const TField& f = Package.Fields[field];
        std::memcpy(image.data() + f.At, Package.File.data() + f.At, f.Length);
    }
    Package.Edited.clear();
    for (const TEdit& edit : EditsOf(data, size)) {
        const TField& f = Package.Fields[edit.Field];
        std::memcpy(image.data() + f.At, edit.Bytes, f.Length);
        Package.Edited.push_back(edit.Field);
    }
    return image;
}

enum TChildStatus { Loaded = 0, Refused = 3, CannotSetUp = 4 };

// The child opens the image by a name in a folder of the fuzzer's own, a link to a descriptor
// of its own, so that $ORIGIN, which the package's run path names, is a folder that holds
// nothing else, as the package's folder holds no file of a damaged name.
constexpr int ImageDescriptor = 900;
std::string ImageFolder, ImageName;

void MakeImageName() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/brelt-fuzz-package-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("cannot make a folder for the image");
    ImageFolder = pattern;
    ImageName = ImageFolder + "/VexaBreltPkgDED2011.bpl";
    if (symlink(("/proc/self/fd/" + std::to_string(ImageDescriptor)).c_str(), ImageName.c_str()) != 0)
        Fail("cannot make the image's name");
    std::atexit([] {
        unlink(ImageName.c_str());
        rmdir(ImageFolder.c_str());
    });
}

// Hands the image to the system loader in a child process that does nothing else, with bounds
// on its address space and time and no core file, and waits for it. Gives the child's wait
// status.
int LoadInChild(const std::vector<char>& image) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        Fail("cannot fork");
    if (child == 0) {
        // The sanitizers' and libFuzzer's handlers would report a crash as their own; the
        // parent is to see the signal.
        for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGALRM})
            signal(sig, SIG_DFL);
        // Nothing of the parent's is the child's to read or write: not the pipes to the
        // sanitizers' symbolizer, which would end up read by two processes.
        close_range(3, ~0u, 0);
        // A load that waits for something ends by SIGALRM, one that runs on by SIGXCPU.
        alarm(5);
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit cpu{5, 5};
        setrlimit(RLIMIT_CPU, &cpu);
        // The sanitizers reserve their shadow memory up front; the bound is on what comes after.
        std::uint64_t pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t room = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        rlimit space{room, room};
        setrlimit(RLIMIT_AS, &space);
        const int fd = memfd_create("package", 0);
        if (fd < 0 || dup2(fd, ImageDescriptor) != ImageDescriptor ||
            write(fd, image.data(), image.size()) != static_cast<ssize_t>(image.size()))
            _exit(CannotSetUp);
        _exit(dlopen(ImageName.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr ? Loaded : Refused);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            Fail("cannot wait for the child");
    return status;
}

std::string StatusText(int status) {
    if (WIFSIGNALED(status))
        return "died of signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "exited with " + std::to_string(WEXITSTATUS(status));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string file = std::string(PackageFolder) + "/VexaBreltPkgDED2011.bpl";
    std::ifstream in(file, std::ios::binary);
    Package.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (Package.File.empty())
        Fail("cannot read " + file);
    MakeImageName();
    FindStructures(Package);
    Package.Image = Package.File;
    Package.CodeAndData = CodeAndDataOf(Package.File);
    // The package's needed libraries are mapped once here, so that the child finds them by
    // name: the platform is linked in, the run-time package is not.
    const std::string runtime = std::string(PackageFolder) + "/VexaBreltPkgD2011.bpl";
    if (dlopen(runtime.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr)
        Fail("cannot load " + runtime + ": " + dlerror());
    // A fuzzer whose package never loads would find nothing, whatever the check does.
    try {
        ReadLibraryImage(Package.File.size(), [](std::uint64_t offset, std::size_t count, void* out) {
            std::memcpy(out, Package.File.data() + offset, count);
        });
    } catch (const ELibraryImageError& e) {
        Fail("the check refuses the package as built: " + e.Message);
    }
    const int status = LoadInChild(Package.File);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != Loaded)
        Fail("the package as built does not load in the child: it " + StatusText(status));
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    std::vector<TEdit> edits = EditsOf(data, size);
    if (edits.empty() || random() % 2 == 0)
        edits.clear();
    const auto pick = [&] {
        const auto& [first, count] = Package.Structures[random() % Package.Structures.size()];
        return first + random() % count;
    };
    const auto change = [&](TEdit& edit) {
        const std::size_t length = Package.Fields[edit.Field].Length;
        if (random() % 4 == 0) {
            // The value of another field of the same length, as a damaged pointer often holds
            // another valid one.
            const TField& other = Package.Fields[pick()];
            if (other.Length == length)
                std::memcpy(edit.Bytes, Package.File.data() + other.At, length);
        } else {
            LLVMFuzzerMutate(edit.Bytes, length, length);
        }
    };
    const unsigned what = edits.empty() ? 0 : static_cast<unsigned>(random() % 3);
    if (what == 0 && edits.size() < MaxEdits) {
        TEdit edit{pick(), {}};
        const TField& f = Package.Fields[edit.Field];
        std::memcpy(edit.Bytes, Package.File.data() + f.At, f.Length);
        change(edit);
        edits.push_back(edit);
    } else if (what == 1 || edits.size() == 1) {
        change(edits[random() % edits.size()]);
    } else {
        edits.erase(edits.begin() + static_cast<std::ptrdiff_t>(random() % edits.size()));
    }
    return Write(edits, data, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char>& image = ImageOf(data, size);
    const auto read = [&](std::uint64_t offset, std::size_t count, void* out) {
        FuzzCheck(offset <= image.size() && count <= image.size() - offset, "only bytes within the file are read");
        std::memcpy(out, image.data() + offset, count);
    };
    TLibraryImage checked;
    try {
        checked = ReadLibraryImage(image.size(), read);
    } catch (const ELibraryImageError& e) {
        FuzzCheck(!e.Message.empty() && e.Message.find('\n') == std::string::npos, "a reason is one line");
        return 0;
    }
    for (const std::string& name : checked.Needed)
        FuzzCheck(name.find('\0') == std::string::npos && name.size() < 4096, "a needed name is a whole string");
    for (const std::string& path : checked.RunPath)
        FuzzCheck(path.find('\0') == std::string::npos && path.find(':') == std::string::npos,
                  "a run path is split at its colons");
    if (!SameCodeAndData(CodeAndDataOf(image)))
        return 0;
    const int status = LoadInChild(image);
    if (WIFSIGNALED(status) || WEXITSTATUS(status) == CannotSetUp ||
        (WEXITSTATUS(status) != Loaded && WEXITSTATUS(status) != Refused))
        Fail("the system loader, given an image that the check accepted, " + StatusText(status));
    return 0;
}
