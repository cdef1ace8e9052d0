// The design package with one kind of damage each in the headers that the system loader follows
// (its program headers, its dynamic section and the tables that this names), as a bad copy
// or a failing disk leaves a file: the host refuses it with one line that names the file and
// the cause, and never hands it to the loader, which would end the process on most of them.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <elf.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <link.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Damages copies of a working ELF package one at a time and checks how the host refuses each.
// TPackageImage holds the file's bytes and finds headers, segments, dynamic entries and tables in
// them, handing out references, so that an assignment changes the bytes that Write later saves.
// Each row of Damages changes such an image and returns the cause to expect, often built from the
// image's own numbers. The test then writes the image to a temporary folder, runs the host on it
// and looks for that cause in stderr. Hex writes addresses as the messages do, in lower case after
// 0x.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// The real package's bytes, with the structures a row changes found as the loader finds them.
class TPackageImage {
public:
    // A file that cannot be read leaves Bytes empty, and the first use of Header then throws from
    // At.
    explicit TPackageImage(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The reference points into Bytes, so it holds as long as Bytes is not resized. A structure
    // that does not fit throws with its size and place: a header of 64 bytes in a file of 40, for
    // example.
    template <class T> T& At(std::uint64_t offset) {
        if (offset + sizeof(T) > Bytes.size())
            throw std::runtime_error("the package has no " + std::to_string(sizeof(T)) + " bytes at " +
                                     std::to_string(offset));
        return *reinterpret_cast<T*>(Bytes.data() + offset);
    }
    ElfW(Ehdr) & Header() { return At<ElfW(Ehdr)>(0); }
    // Program headers lie one after the other from e_phoff. At 56 bytes each on a 64-bit system,
    // index 2 is 112 bytes in. The index has to be below e_phnum, as those from SegmentOfType are.
    ElfW(Phdr) & Segment(std::size_t index) { return At<ElfW(Phdr)>(Header().e_phoff + index * sizeof(ElfW(Phdr))); }
    // The index of the nth program header of type.
    std::size_t SegmentOfType(std::uint32_t type, int nth = 0) {
        // nth counts down on headers of the wanted type alone, because && does not reach it for
        // others. PT_LOAD with nth 3 is thus the fourth loadable segment, while the result is its
        // index among all program headers, the number that the host's messages use.
        for (std::size_t i = 0; i < Header().e_phnum; ++i)
            if (Segment(i).p_type == type && nth-- == 0)
                return i;
        throw std::runtime_error("the package has no segment of type " + std::to_string(type));
    }
    // Finds the loadable segment that holds the address and carries the distance from its start
    // over to the file: with p_vaddr 0x3000 and p_offset 0x2000, address 0x3010 is at offset
    // 0x2010. The bound is p_filesz, not p_memsz, since memory past the file's bytes is filled
    // with zeros and has no place in the file.
    std::uint64_t FileOffset(std::uint64_t address) {
        for (std::size_t i = 0; i < Header().e_phnum; ++i) {
            const ElfW(Phdr)& s = Segment(i);
            if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
                return s.p_offset + (address - s.p_vaddr);
        }
        throw std::runtime_error("no segment maps address " + Hex(address));
    }
    // Walks from the file offset of the dynamic segment, so it needs no address to be mapped. The
    // tag is compared before the end is tested. A tag that is absent throws at DT_NULL, so the
    // section must still have its end when this is called.
    ElfW(Dyn) & Entry(std::int64_t tag) {
        for (std::uint64_t at = Segment(SegmentOfType(PT_DYNAMIC)).p_offset;; at += sizeof(ElfW(Dyn))) {
            ElfW(Dyn)& d = At<ElfW(Dyn)>(at);
            if (d.d_tag == tag)
                return d;
            if (d.d_tag == DT_NULL)
                throw std::runtime_error("the package has no dynamic entry " + std::to_string(tag));
        }
    }
    // The dynamic entry holds an address, which is turned into a file offset before the index is
    // applied in units of T. The entry is read anew on each call, so a row that moves a table must
    // be done with its contents first.
    template <class T> T& Table(std::int64_t tag, std::size_t index) {
        return At<T>(FileOffset(Entry(tag).d_un.d_ptr) + index * sizeof(T));
    }
    ElfW(Sym) & Symbol(std::size_t index) { return Table<ElfW(Sym)>(DT_SYMTAB, index); }
    // The index is a byte offset into the string table, and the string runs to its zero byte.
    std::string Name(std::uint64_t index) { return &At<char>(FileOffset(Entry(DT_STRTAB).d_un.d_ptr) + index); }
    // Starts at 1 because symbol 0 is the reserved empty one. The loop has no count to end at, so
    // the name must be one that the package has. Callers look a symbol up before they change its
    // name.
    std::size_t SymbolNamed(const std::string& name) {
        for (std::size_t i = 1;; ++i)
            if (Name(Symbol(i).st_name) == name)
                return i;
    }
    // Symbol 0 has section index SHN_UNDEF too, so a search from 0 would return that empty entry
    // instead of a real import.
    std::size_t FirstUndefinedSymbol() {
        for (std::size_t i = 1;; ++i)
            if (Symbol(i).st_shndx == SHN_UNDEF)
                return i;
    }
    void Write(const std::string& path) const {
        std::ofstream(path, std::ios::binary).write(Bytes.data(), Bytes.size());
    }

    std::vector<char> Bytes;
};

// One row of the table. The cause may be a part of the line, as the test searches for it. Where it
// contains numbers of the package they are read from the image, so they follow the package as it
// is built.
struct TDamage {
    const char* Name;
    // Damages the image and gives the cause that the refusal names.
    std::function<std::string(TPackageImage&)> Apply;
};

// The rows count on a package with at least four loadable segments, number 1 being the code and
// number 3 the writable data, and on a thread-local block and a RELRO part. If one is absent,
// SegmentOfType throws instead of damaging something else.
const TDamage Damages[] = {
    {"a segment's memory size past the end of the address space",
     [](TPackageImage& p) {
         const std::size_t last = p.SegmentOfType(PT_LOAD, 3);
         // Added to a start of 0x10000 or more, this size passes 2^64 and the sum would wrap to a
         // small number. The message gives the highest address as the end instead.
         p.Segment(last).p_memsz = 0xffffffffffff0000;
         return "its segment " + std::to_string(last) + " at addresses " + Hex(p.Segment(last).p_vaddr) +
                " to 0xffffffffffffffff ends past the end of the address space";
     }},
    {"a segment with less memory than bytes in the file",
     [](TPackageImage& p) {
         const std::size_t last = p.SegmentOfType(PT_LOAD, 3);
         // One byte less is the smallest breach of the rule that a segment's memory holds at least
         // its bytes from the file.
         p.Segment(last).p_memsz = p.Segment(last).p_filesz - 1;
         return "its segment " + std::to_string(last) + " holds more bytes in the file than in memory";
     }},
    {"a segment that overlaps the next one",
     [](TPackageImage& p) {
         const std::size_t code = p.SegmentOfType(PT_LOAD, 1), next = p.SegmentOfType(PT_LOAD, 2);
         // Growing the memory size alone keeps it above the file size, so the rule of the row
         // before still holds and the overlap is what remains to be found.
         p.Segment(code).p_memsz += 0x2000;
         return "its loadable segments " + std::to_string(code) + " and " + std::to_string(next) +
                " overlap at address " + Hex(p.Segment(next).p_vaddr);
     }},
    {"segments out of order",
     [](TPackageImage& p) {
         const std::size_t moved = p.SegmentOfType(PT_LOAD, 2), next = p.SegmentOfType(PT_LOAD, 3);
         // 0x400000 is a power of two, so adding it keeps address and file offset in step for
         // alignments up to that size. What breaks is the order of the segments.
         p.Segment(moved).p_vaddr += 0x400000;
         return "its loadable segments are out of order: segment " + std::to_string(next) + " starts at address " +
                Hex(p.Segment(next).p_vaddr) + ", below segment " + std::to_string(moved) + " at " +
                Hex(p.Segment(moved).p_vaddr);
     }},
    {"an alignment that is not a power of two",
     [](TPackageImage& p) {
         const std::size_t code = p.SegmentOfType(PT_LOAD, 1);
         // 0x1800 is 0x1000 + 0x800, two bits set, and 6144 in the decimal form of the message.
         p.Segment(code).p_align = 0x1800;
         return "its segment " + std::to_string(code) + " is aligned to 6144 bytes, which is not a power of two";
     }},
    {"an address that its file offset does not match",
     [](TPackageImage& p) {
         const std::size_t code = p.SegmentOfType(PT_LOAD, 1);
         // Moves the address but not the file offset. With an alignment of 0x1000, offset 0x1000
         // and address 0x1100 leave the remainders 0 and 0x100, so no page of the file can be
         // mapped there.
         p.Segment(code).p_vaddr += 0x100;
         return "its segment " + std::to_string(code) + " maps file offset " + Hex(p.Segment(code).p_offset) +
                " at address " + Hex(p.Segment(code).p_vaddr) +
                ", and the two differ by other than a multiple of its alignment";
     }},
    {"the code segment no longer loaded",
     [](TPackageImage& p) {
         // A header of type PT_NULL is ignored, so addresses in the code are no longer covered.
         // The cause is the tail of the message, without the item and addresses that it begins
         // with.
         p.Segment(p.SegmentOfType(PT_LOAD, 1)).p_type = PT_NULL;
         return std::string("lies outside what its executable segments load from the file");
     }},
    {"the dynamic section outside every segment",
     [](TPackageImage& p) {
         ElfW(Phdr)& dynamic = p.Segment(p.SegmentOfType(PT_DYNAMIC));
         // The file offset stays right, so the section's bytes can still be found. It is the
         // address, the one a loader uses, that no segment covers.
         dynamic.p_vaddr = 0x10000000;
         return "its dynamic section at addresses 0x10000000 to " + Hex(0x10000000 + dynamic.p_filesz) +
                " lies outside what its readable segments load from the file";
     }},
    {"the thread-local block's image larger than the block",
     [](TPackageImage& p) {
         ElfW(Phdr)& block = p.Segment(p.SegmentOfType(PT_TLS));
         // The image from the file fills the start of each thread's block, so it must not be
         // larger than the block. Here it is 0xb8 bytes larger.
         block.p_filesz = block.p_memsz + 0xb8;
         return std::string("its thread-local block holds more bytes in the file than in memory");
     }},
    {"the thread-local block gone while relocations refer to it",
     [](TPackageImage& p) {
         // PT_TLS is 7, and the new type keeps that digit under other high bits. The block is then
         // not seen as one, while the relocations that need it are still there.
         p.Segment(p.SegmentOfType(PT_TLS)).p_type = 0x5f0007;
         return std::string(", and the library has no thread-local block");
     }},
    {"the RELRO part past its segment",
     [](TPackageImage& p) {
         ElfW(Phdr)& relro = p.Segment(p.SegmentOfType(PT_GNU_RELRO));
         const ElfW(Phdr)& data = p.Segment(p.SegmentOfType(PT_LOAD, 3));
         // Puts the end of the part 0x1000 past the end of the data segment. With the part at
         // 0x3d00 and the data ending at 0x4100 the size becomes 0x1400 and the end 0x5100.
         relro.p_memsz = data.p_vaddr + data.p_memsz - relro.p_vaddr + 0x1000;
         return "its RELRO part at addresses " + Hex(relro.p_vaddr) + " to " + Hex(relro.p_vaddr + relro.p_memsz) +
                " lies outside every one of its writable segments";
     }},
    {"the dynamic section without its end",
     [](TPackageImage& p) {
         const ElfW(Phdr)& dynamic = p.Segment(p.SegmentOfType(PT_DYNAMIC));
         // Changes each DT_NULL, not just the first, because linkers may leave spare ones at the
         // end of the section and one of them would still end it. The loop is bound by p_filesz,
         // as there is no end mark left to stop at.
         for (std::uint64_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz; at += sizeof(ElfW(Dyn)))
             if (p.At<ElfW(Dyn)>(at).d_tag == DT_NULL)
                 p.At<ElfW(Dyn)>(at).d_tag = DT_DEBUG;
         return "its dynamic section has no end (DT_NULL) within its " + std::to_string(dynamic.p_filesz) + " bytes";
     }},
    {"a dynamic entry's tag damaged",
     [](TPackageImage& p) {
         // DT_FINI_ARRAY is 26, or 0x1a, so with the high bits set the tag reads 0x1d00001a.
         p.Entry(DT_FINI_ARRAY).d_tag |= 0x1d000000;
         return std::string("its dynamic section has an entry of the unknown tag 0x1d00001a");
     }},
    {"the symbol table outside every segment",
     [](TPackageImage& p) {
         // The cause stops before the end address, which depends on the size of the table. The
         // string table's row below does the same.
         p.Entry(DT_SYMTAB).d_un.d_ptr = 0x30000000;
         return std::string("its symbol table (DT_SYMTAB) at addresses 0x30000000 to ");
     }},
    {"the string table outside every segment",
     [](TPackageImage& p) {
         p.Entry(DT_STRTAB).d_un.d_ptr = 0x30000000;
         return std::string("its string table (DT_STRTAB, DT_STRSZ) at addresses 0x30000000 to ");
     }},
    {"the string table's size past its segment",
     [](TPackageImage& p) {
         // The start of the table stays as it was and is read for the message, so the range begins
         // rightly and runs 0x1000000 bytes, past what the segment loads.
         p.Entry(DT_STRSZ).d_un.d_val = 0x1000000;
         const std::uint64_t table = p.Entry(DT_STRTAB).d_un.d_ptr;
         return "its string table (DT_STRTAB, DT_STRSZ) at addresses " + Hex(table) + " to " + Hex(table + 0x1000000) +
                " lies outside what its readable segments load from the file";
     }},
    {"a symbol's name past the string table",
     [](TPackageImage& p) {
         // The symbol is found by its name, so this comes before the name is changed.
         const std::size_t symbol = p.SymbolNamed("Initialize");
         p.Symbol(symbol).st_name = p.Entry(DT_STRSZ).d_un.d_val + 0x100;
         return "its symbol " + std::to_string(symbol) + " names a string past its string table";
     }},
    {"a function's address outside the code",
     [](TPackageImage& p) {
         const std::size_t symbol = p.SymbolNamed("Initialize");
         // The cause ends at the start address, since the end depends on the symbol's size.
         p.Symbol(symbol).st_value += 0x3e000000;
         return "its function symbol " + std::to_string(symbol) + " at addresses " + Hex(p.Symbol(symbol).st_value);
     }},
    {"a symbol's name no longer its hash's",
     [](TPackageImage& p) {
         const std::size_t symbol = p.SymbolNamed("Finalize");
         // One byte further on, the name reads "inalize". That is still a string within the table,
         // so bounds alone do not show the damage; the hash stored for the symbol does.
         p.Symbol(symbol).st_name += 1;
         return "its symbol " + std::to_string(symbol) +
                "'s name does not have the hash that its GNU hash table gives it";
     }},
    {"an undefined symbol that binds within the library",
     [](TPackageImage& p) {
         const std::size_t symbol = p.FirstUndefinedSymbol();
         // Protected visibility makes references bind to the library's own definition, which an
         // undefined symbol does not have.
         p.Symbol(symbol).st_other = STV_PROTECTED;
         return "its symbol " + std::to_string(symbol) + " is not defined, and it binds within the library";
     }},
    {"a hash table's bloom filter of a size the loader cannot use",
     [](TPackageImage& p) {
         // Word 2 of a GNU hash table's header is the number of words in its bloom filter. The
         // loader picks a word by masking with that number less one, which works for powers of two
         // alone.
         p.Table<std::uint32_t>(DT_GNU_HASH, 2) = 3;
         return std::string("its GNU hash table's bloom filter has 3 words, which is not a power of two");
     }},
    {"a relocation that writes into read-only memory",
     [](TPackageImage& p) {
         // The relocation sets eight bytes, hence the range to 0x1008 in the message.
         p.Table<ElfW(Rela)>(DT_RELA, 0).r_offset = 0x1000;
         return std::string("its place that relocation 0 in DT_RELA sets at addresses 0x1000 to 0x1008 lies "
                            "outside what its writable segments load from the file");
     }},
    {"more relative relocations counted than there are",
     [](TPackageImage& p) {
         // Relative relocations stand first in DT_RELA, so with a count of n they are 0 to n - 1.
         // A count of n + 1 takes in relocation n, the first of another kind, which is why the
         // message names the old count.
         const std::uint64_t relative = p.Entry(DT_RELACOUNT).d_un.d_val;
         p.Entry(DT_RELACOUNT).d_un.d_val = relative + 1;
         return "its relocation " + std::to_string(relative) +
                " in DT_RELA is of kind 1, and its count of relative relocations takes it for a relative one";
     }},
    {"PLT relocations of the other kind",
     [](TPackageImage& p) {
         p.Entry(DT_PLTREL).d_un.d_val = DT_REL;
         return std::string("its PLT relocations are of kind DT_REL (DT_PLTREL), and the system loader of this "
                            "machine applies DT_RELA");
     }},
    {"a symbol's version past the versions listed",
     [](TPackageImage& p) {
         const std::size_t symbol = p.FirstUndefinedSymbol();
         // 0x7ff0 is 32752. The top bit of a version entry is a flag and is left clear here, so
         // the whole value is the version's number.
         p.Table<ElfW(Versym)>(DT_VERSYM, symbol) = 0x7ff0;
         return "its symbol " + std::to_string(symbol) + " has version 32752, past the versions it needs and defines";
     }},
    {"a version needed from a library it does not need",
     [](TPackageImage& p) {
         // vn_file is an offset into the string table, and so is a symbol's st_name. The entry
         // therefore names a valid string, but one that is no needed library.
         p.Table<ElfW(Verneed)>(DT_VERNEED, 0).vn_file = p.Symbol(p.SymbolNamed("Initialize")).st_name;
         return std::string("its version needs name Initialize, which is not a library it needs");
     }},
    {"the init array moved onto data",
     [](TPackageImage& p) {
         // The new address lies in loaded data, so a check of ranges passes. An entry of the array
         // must get its address from a relocation, and none sets this place.
         p.Entry(DT_INIT_ARRAY).d_un.d_ptr = p.Segment(p.SegmentOfType(PT_DYNAMIC)).p_vaddr;
         return std::string("its init array's entry 0 is set by no relocation");
     }},
};

} // namespace

TEST(DamagedPackageTest, EachDamageOfWhatTheLoaderFollowsIsRefusedWithItsCause) {
    for (const TDamage& damage : Damages) {
        SCOPED_TRACE(damage.Name);
        TTempFolder folder("brelt-damaged-package");
        // The companion package is copied unchanged, so the folder has a single damaged file.
        std::filesystem::copy_file(BinFolder() + "/VexaBreltPkgD2011.bpl", folder.File("VexaBreltPkgD2011.bpl"));
        // Read anew for each row, so that damages do not add up.
        TPackageImage image(BinFolder() + "/VexaBreltPkgDED2011.bpl");
        const std::string cause = damage.Apply(image);
        // The message is searched for this very path, so links in the temporary folder's path are
        // resolved first. The folder is resolved and the name added after it, because canonical
        // needs a path that exists and the file is not written yet.
        const std::string file = std::filesystem::canonical(folder.Path()).string() + "/VexaBreltPkgDED2011.bpl";
        image.Write(file);

        const THostRun run = RunHost({"--package", file, "packages"});
        EXPECT_EQ(run.ExitCode, 2) << run.Err;
        // A single line together with exit code 2 tells a refusal from a process that the loader
        // brought down.
        EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
        EXPECT_NE(run.Err.find(file + " is not a package: it cannot be opened as a library: "), std::string::npos)
            << run.Err;
        EXPECT_NE(run.Err.find(cause), std::string::npos) << "expected: " << cause << "\n" << run.Err;
    }
}
