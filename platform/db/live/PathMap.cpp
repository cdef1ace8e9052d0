/*
 * Rewrites a path by its prefix, on text alone: the disk is not asked whether a file exists.
 * MapPath brings the path and each From to forward slashes, keeps the longest From that matches,
 * joins what is left of the path to that map's To and puts a base directory before a relative
 * result. The length of the match is also where the path is cut, so it is taken from the trimmed
 * From, not from the map's own text.
 */
#include "platform/db/live/PathMap.h"

#include <filesystem>

namespace {

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A drive (C:) or a share (//server), after Slashed: Windows compares both without case.
bool ComparedWithoutCase(const std::string& slashed) {
    return (slashed.size() >= 2 && IsAsciiLetter(slashed[0]) && slashed[1] == ':') || slashed.starts_with("//");
}

// From as it is compared: slashes for backslashes, without the slashes it ends with (but for a
// From of slashes only, which stays the root).
std::string ComparedFrom(const std::string& from) {
    std::string slashed = Slashed(from);
    while (slashed.size() > 1 && slashed.back() == '/')
        slashed.pop_back();
    return slashed;
}

// Both texts must be slashed already, and from must not be empty, since its last character is
// read. With from C:/Data the path C:/Database agrees for 7 characters but goes on with b, so it
// does not match.
bool StartsWith(const std::string& path, const std::string& from, bool withoutCase) {
    if (path.size() < from.size())
        return false;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (withoutCase ? LowerAscii(path[i]) != LowerAscii(from[i]) : path[i] != from[i])
            return false;
    // Whole folder names only.
    return path.size() == from.size() || from.back() == '/' || path[from.size()] == '/';
}

} // namespace

std::optional<TPathMap> ParsePathMap(const std::string& text, const std::string& baseDirectory) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    return TPathMap{text.substr(0, equals), text.substr(equals + 1), baseDirectory};
}

std::optional<std::string> MapPath(const std::string& path, std::span<const TPathMap> maps,
                                   const std::string& baseDirectory) {
    const std::string slashed = Slashed(path);
    const TPathMap* best = nullptr;
    std::size_t bestLength = 0;
    for (const TPathMap& map : maps) {
        const std::string from = ComparedFrom(map.From);
        if (from.empty() || !StartsWith(slashed, from, ComparedWithoutCase(from)))
            continue;
        if (best == nullptr || from.size() > bestLength) {
            best = &map;
            bestLength = from.size();
        }
    }
    if (best == nullptr)
        return std::nullopt;
    std::string rest = slashed.substr(bestLength);
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    std::filesystem::path mapped(best->To);
    // Appending an empty rest would add a slash to the end of To.
    if (!rest.empty())
        mapped /= rest;
    const std::string& base = best->BaseDirectory.empty() ? baseDirectory : best->BaseDirectory;
    if (mapped.is_relative() && !base.empty())
        mapped = std::filesystem::path(base) / mapped;
    return mapped.lexically_normal().string();
}

bool IsWindowsAbsolutePath(const std::string& path) {
    const std::string slashed = Slashed(path);
    // C:shop.db counts from the drive's current folder, so the slash after the colon is required.
    return (slashed.size() >= 3 && IsAsciiLetter(slashed[0]) && slashed[1] == ':' && slashed[2] == '/') ||
           slashed.starts_with("//");
}
