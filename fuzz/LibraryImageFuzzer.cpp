// The library-image check on any bytes, as the package loader reads a file's ELF header,
// program headers and dynamic section before it hands the file to the dynamic loader. Its
// outcomes are an image or an ELibraryImageError; any other exception escapes and counts as a
// finding. It asks only for bytes within the file, and the names it gives are whole strings.
#include "fuzz/FuzzCheck.h"
#include "platform/packages/LibraryImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = [&](std::uint64_t offset, std::size_t count, void* out) {
        FuzzCheck(offset <= size && count <= size - offset, "only bytes within the file are read");
        std::memcpy(out, data + offset, count);
    };
    TLibraryImage image;
    try {
        image = ReadLibraryImage(size, read);
    } catch (const ELibraryImageError& e) {
        FuzzCheck(!e.Message.empty() && e.Message.find('\n') == std::string::npos, "a reason is one line");
        return 0;
    }
    for (const std::string& name : image.Needed)
        FuzzCheck(name.find('\0') == std::string::npos && name.size() < 4096, "a needed name is a whole string");
    for (const std::string& path : image.RunPath)
        FuzzCheck(path.find('\0') == std::string::npos && path.find(':') == std::string::npos,
                  "a run path is split at its colons");
    return 0;
}
