/*
 * Names files for tool formats by working on the text of their paths: neither the file nor its
 * links are looked up, so a file that does not exist gets a name too. ToolPathOf decides between
 * relative and absolute, and FileUriReference relies on that flag to choose the form of the URI.
 */
#include "host/output/ToolPath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Escaped(const std::string& path) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string uri;
    for (const char ch : path) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside Hex. A
        // space (0x20) becomes %20.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (unreserved) {
            uri.push_back(ch);
        } else {
            uri.push_back('%');
            uri.push_back(Hex[c >> 4]);
            uri.push_back(Hex[c & 15]);
        }
    }
    return uri;
}

fs::path WorkingFolder() {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    return error ? fs::path("/") : folder;
}

} // namespace

TToolPath ToolPathOf(const std::string& file) {
    const fs::path given(file);
    const fs::path absolute = (given.is_absolute() ? given : WorkingFolder() / given).lexically_normal();
    const fs::path relative = absolute.lexically_relative(WorkingFolder());
    // From /work, /work/a/b.txt gives a/b.txt and is relative, while /other/b.txt gives
    // ../other/b.txt and so stays absolute.
    if (!relative.empty() && *relative.begin() != "..")
        return {relative.generic_string(), true};
    return {absolute.generic_string(), false};
}

std::string FileUriReference(const TToolPath& path) {
    return path.Relative ? Escaped(path.Path) : "file://" + Escaped(path.Path);
}

std::string WorkingFolderUri() {
    std::string folder = WorkingFolder().generic_string();
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return "file://" + Escaped(folder);
}
