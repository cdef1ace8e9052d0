#include "platform/packages/LibrarySegments.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t AddressLimit = std::numeric_limits<std::uint64_t>::max();
// A bound that no library comes near.
constexpr std::uint64_t MaxThreadLocalBlock = std::uint64_t{1} << 30;

std::string Segment(std::size_t index) { return "its segment " + std::to_string(index); }

std::string SegmentName(std::uint32_t type) {
    switch (type) {
    case PT_DYNAMIC:
        return "dynamic section";
    case PT_TLS:
        return "thread-local block";
    case PT_GNU_RELRO:
        return "RELRO part";
    case PT_PHDR:
        return "program header segment";
    case PT_GNU_EH_FRAME:
        return "unwind table";
    case PT_GNU_PROPERTY:
        return "property notes";
    case PT_NOTE:
        return "notes";
    case PT_INTERP:
        return "interpreter's name";
    default:
        return "segment of type " + std::to_string(type);
    }
}

bool PowerOfTwo(std::uint64_t value) { return value != 0 && (value & (value - 1)) == 0; }

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

} // namespace

std::string SegmentsWith(unsigned access) {
    if ((access & PF_X) != 0)
        return "its executable segments";
    if ((access & PF_W) != 0)
        return "its writable segments";
    if ((access & PF_R) != 0)
        return "its readable segments";
    return "its segments";
}

std::string AddressRange(const std::string& what, std::uint64_t address, std::uint64_t length) {
    const std::uint64_t end = length > AddressLimit - address ? AddressLimit : address + length;
    return "its " + what + " at addresses " + HexNumber(address) + " to " + HexNumber(end);
}

TLibrarySegments::TLibrarySegments(const TElfHeader& header, std::vector<TProgramHeader> headers,
                                   const TImageReader& reader, std::uint64_t pageSize)
    : FHeaders(std::move(headers)) {
    CheckEach(reader.Size(), pageSize);
    CheckLoadableOrder();
    CheckPlaced(header, pageSize);
    for (const TProgramHeader& h : FHeaders)
        if (h.p_type == PT_GNU_PROPERTY)
            CheckPropertyNotes(h, reader);
}

void TLibrarySegments::CheckEach(std::uint64_t fileSize, std::uint64_t pageSize) {
    // The system loader takes the last of each of these and the unwinder the first: two of a
    // kind cannot both be meant.
    std::vector<std::uint32_t> single;
    for (std::size_t i = 0; i < FHeaders.size(); ++i) {
        const TProgramHeader& s = FHeaders[i];
        if (s.p_filesz > 0 && !FitsIn(s.p_offset, s.p_filesz, fileSize))
            FailLibraryImage("it is cut short: " + Segment(i) + " (bytes " + std::to_string(s.p_offset) + " to " +
                             std::to_string(s.p_offset + s.p_filesz) + ") ends past its end at byte " +
                             std::to_string(fileSize));
        switch (s.p_type) {
        case PT_LOAD:
            if (s.p_filesz > s.p_memsz)
                FailLibraryImage(Segment(i) + " holds more bytes in the file than in memory");
            if (s.p_memsz > AddressLimit - s.p_vaddr || RoundUp(s.p_vaddr + s.p_memsz, pageSize) < s.p_vaddr)
                FailLibraryImage(AddressRange("segment " + std::to_string(i), s.p_vaddr, s.p_memsz) +
                                 " ends past the end of the address space");
            // The loader maps whole pages, so the first one of a segment without bytes in the
            // file still comes from its offset when the segment does not start a page.
            if (s.p_filesz == 0 && s.p_vaddr % pageSize != 0 && s.p_offset / pageSize * pageSize >= fileSize)
                FailLibraryImage("it is cut short: " + Segment(i) + " maps a page from byte " +
                                 std::to_string(s.p_offset) + ", past its end at byte " + std::to_string(fileSize));
            if (s.p_align != 0 && (!PowerOfTwo(s.p_align) || s.p_align % pageSize != 0))
                FailLibraryImage(Segment(i) + " is aligned to " + std::to_string(s.p_align) +
                                 " bytes, which is not a power of two that the page size (" + std::to_string(pageSize) +
                                 " bytes) divides");
            if (((s.p_vaddr - s.p_offset) & (s.p_align - 1)) != 0 || (s.p_vaddr - s.p_offset) % pageSize != 0)
                FailLibraryImage(Segment(i) + " maps file offset " + HexNumber(s.p_offset) + " at address " +
                                 HexNumber(s.p_vaddr) + ", and the two differ by other than a multiple of " +
                                 "its alignment");
            FLoadable.push_back(&s);
            break;
        case PT_TLS:
            if (s.p_filesz > s.p_memsz)
                FailLibraryImage("its thread-local block holds more bytes in the file than in memory");
            if (s.p_align > 1 && !PowerOfTwo(s.p_align))
                FailLibraryImage("its thread-local block is aligned to " + std::to_string(s.p_align) +
                                 " bytes, which is not a power of two");
            // The loader gives each thread a block of this size, and ends the process when
            // it has no room for one.
            if (s.p_memsz > MaxThreadLocalBlock)
                FailLibraryImage("its thread-local block takes " + std::to_string(s.p_memsz) +
                                 " bytes for each thread, more than " + std::to_string(MaxThreadLocalBlock));
            if (s.p_memsz > 0)
                FThreadLocal = &s;
            [[fallthrough]];
        case PT_DYNAMIC:
        case PT_GNU_RELRO:
        case PT_PHDR:
        case PT_GNU_EH_FRAME:
        case PT_GNU_PROPERTY:
            if (std::find(single.begin(), single.end(), s.p_type) != single.end())
                FailLibraryImage("it has more than one " + SegmentName(s.p_type));
            single.push_back(s.p_type);
            if (s.p_type == PT_DYNAMIC)
                FDynamic = &s;
            break;
        default:
            break;
        }
    }
    if (FLoadable.empty())
        FailLibraryImage("it has no loadable segment");
}

// The loader reserves the span from the first segment's address to the last one's end and
// maps each segment into it at its place: one out of order lands outside the span, over
// whatever the process has mapped there. Linkers lay the segments out in the file in the same
// order, each byte of the file in one segment at most, so a segment that reads another one's
// bytes has a damaged offset.
void TLibrarySegments::CheckLoadableOrder() const {
    const auto number = [&](const TProgramHeader* s) { return std::to_string(s - FHeaders.data()); };
    for (std::size_t k = 1; k < FLoadable.size(); ++k) {
        const TProgramHeader& before = *FLoadable[k - 1];
        const TProgramHeader& s = *FLoadable[k];
        if (s.p_vaddr < before.p_vaddr)
            FailLibraryImage("its loadable segments are out of order: segment " + number(&s) + " starts at address " +
                             HexNumber(s.p_vaddr) + ", below segment " + number(&before) + " at " +
                             HexNumber(before.p_vaddr));
        if (s.p_vaddr < before.p_vaddr + before.p_memsz)
            FailLibraryImage("its loadable segments " + number(&before) + " and " + number(&s) +
                             " overlap at address " + HexNumber(s.p_vaddr));
    }
    const TProgramHeader* before = nullptr;
    for (const TProgramHeader* s : FLoadable) {
        if (s->p_filesz == 0)
            continue;
        if (before != nullptr && s->p_offset < before->p_offset + before->p_filesz)
            FailLibraryImage("its loadable segments " + number(before) + " and " + number(s) +
                             " overlap in the file at byte " + std::to_string(s->p_offset));
        before = s;
    }
}

void TLibrarySegments::CheckPlaced(const TElfHeader& header, std::uint64_t pageSize) const {
    for (const TProgramHeader& s : FHeaders) {
        const std::string name = SegmentName(s.p_type);
        // The linker writes a segment that lies in a loaded one at the file offset from which
        // that one maps its address; one that says otherwise has a damaged address or offset,
        // or the loaded segment has, and then it maps other bytes where the code looks for
        // its data.
        if (s.p_type != PT_LOAD && s.p_filesz > 0)
            if (const TProgramHeader* holder = Holding(s.p_vaddr, s.p_filesz, true, AnyAccess);
                holder != nullptr && holder->p_offset + (s.p_vaddr - holder->p_vaddr) != s.p_offset)
                FailLibraryImage("its " + name + " is at byte " + std::to_string(s.p_offset) +
                                 " of the file, and the segment that holds its address " + HexNumber(s.p_vaddr) +
                                 " loads other bytes there");
        switch (s.p_type) {
        case PT_DYNAMIC: {
            // The loader reads the dynamic section from memory, and adjusts its addresses there
            // when its header says it is writable.
            if (s.p_filesz < sizeof(TDynamicEntry))
                FailLibraryImage("its dynamic section is empty");
            const TProgramHeader* holder = Holding(s.p_vaddr, s.p_filesz, true, ReadAccess);
            if (holder == nullptr)
                FailLibraryImage(AddressRange(name, s.p_vaddr, s.p_filesz) + " lies outside what " +
                                 SegmentsWith(ReadAccess) + " load from the file");
            if ((s.p_flags & PF_W) != 0 && (holder->p_flags & PF_W) == 0)
                FailLibraryImage("its dynamic section is marked writable and lies in a read-only segment");
            break;
        }
        case PT_TLS:
            if (s.p_memsz > 0) {
                // The loader copies the block's image from memory into each thread's block.
                const TProgramHeader* holder = Holding(s.p_vaddr, s.p_filesz, false, AnyAccess);
                if (holder == nullptr)
                    FailLibraryImage(AddressRange("thread-local block's image", s.p_vaddr, s.p_filesz) +
                                     " lies outside " + SegmentsWith(AnyAccess));
                if (s.p_align > std::max<std::uint64_t>(holder->p_align, pageSize))
                    FailLibraryImage("its thread-local block is aligned to " + std::to_string(s.p_align) +
                                     " bytes, more than the segment that holds it");
            }
            break;
        case PT_GNU_RELRO:
            if (s.p_memsz > 0 && Holding(s.p_vaddr, s.p_memsz, false, WriteAccess) == nullptr)
                FailLibraryImage(AddressRange(name, s.p_vaddr, s.p_memsz) + " lies outside every one of " +
                                 SegmentsWith(WriteAccess));
            break;
        case PT_PHDR: {
            const std::uint64_t length = std::uint64_t{header.e_phnum} * sizeof(TProgramHeader);
            const TProgramHeader* holder = Holding(s.p_vaddr, length, true, ReadAccess);
            if (s.p_offset != header.e_phoff || s.p_filesz < length || holder == nullptr ||
                holder->p_offset + (s.p_vaddr - holder->p_vaddr) != s.p_offset)
                FailLibraryImage("its program header segment does not map its program headers");
            break;
        }
        case PT_GNU_EH_FRAME:
        case PT_GNU_PROPERTY:
            if (s.p_memsz > 0 && Holding(s.p_vaddr, s.p_memsz, true, ReadAccess) == nullptr)
                FailLibraryImage(AddressRange(name, s.p_vaddr, s.p_memsz) + " lies outside what " +
                                 SegmentsWith(ReadAccess) + " load from the file");
            break;
        default:
            break;
        }
    }
}

// The loader walks the notes by their own sizes and reads a property note's whole description,
// as far as its size says, when the segment is aligned to a word.
void TLibrarySegments::CheckPropertyNotes(const TProgramHeader& notes, const TImageReader& reader) const {
    constexpr std::uint64_t align = sizeof(TElfAddress);
    if (notes.p_align != align || notes.p_memsz == 0)
        return;
    const std::uint64_t offset = FileOffset(notes.p_vaddr, notes.p_memsz, ReadAccess, "property notes");
    const std::vector<unsigned char> bytes = reader.ReadArray<unsigned char>(offset, notes.p_memsz);
    for (std::uint64_t at = 0; at + sizeof(ElfW(Nhdr)) < bytes.size();) {
        ElfW(Nhdr) note{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), sizeof note,
                    reinterpret_cast<unsigned char*>(&note));
        const std::uint64_t length =
            RoundUp(sizeof note + std::uint64_t{note.n_namesz}, align) + RoundUp(std::uint64_t{note.n_descsz}, align);
        if (length > bytes.size() - at)
            FailLibraryImage("its property notes run past the end of their segment");
        at += length;
    }
}

const TProgramHeader* TLibrarySegments::Holding(std::uint64_t address, std::uint64_t length, bool fromFile,
                                                unsigned access) const {
    for (const TProgramHeader* s : FLoadable)
        if ((s->p_flags & access) == access && address >= s->p_vaddr &&
            FitsIn(address - s->p_vaddr, length, fromFile ? s->p_filesz : s->p_memsz))
            return s;
    return nullptr;
}

std::uint64_t TLibrarySegments::FileOffset(std::uint64_t address, std::uint64_t length, unsigned access,
                                           const std::string& what) const {
    const TProgramHeader* s = Holding(address, length, true, access);
    if (s == nullptr)
        FailLibraryImage(AddressRange(what, address, length) + " lies outside what " + SegmentsWith(access) +
                         " load from the file");
    return s->p_offset + (address - s->p_vaddr);
}
