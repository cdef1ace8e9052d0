#pragma once
// Database paths as another machine writes them: a module saved on a developer's Windows
// machine names `Database=C:\Data\shop.db`, which means nothing here until a path map says
// where that folder is on this machine (--path-map 'C:\Data\=data/').
//
// A map rewrites a path that starts with its From into its To followed by the rest of the path.
// Backslashes and slashes are alike; a From that names a drive (C:) or a share (\\server) is
// compared without regard to the case of A to Z, as its system compares it, and any other From
// exactly. A From matches whole folder names only: C:\Data matches C:\Data\shop.db, not
// C:\Database. Of several maps that match, the one with the longest From wins, the first of
// those given when two are as long. A relative To counts from the map's BaseDirectory.
#include <optional>
#include <span>
#include <string>

struct TPathMap {
    std::string From;
    std::string To;
    std::string BaseDirectory; // where a relative To counts from; empty: MapPath's baseDirectory
};

// FROM=TO split at its first '=', or nullopt when there is none or FROM is empty.
std::optional<TPathMap> ParsePathMap(const std::string& text, const std::string& baseDirectory = {});

// The path that the maps rewrite path to, or nullopt when none matches. baseDirectory: where the
// relative To of a map without a BaseDirectory of its own counts from.
std::optional<std::string> MapPath(const std::string& path, std::span<const TPathMap> maps,
                                   const std::string& baseDirectory = {});

// Whether the path is absolute as Windows writes one (C:\..., C:/..., \\server\share): no file
// of this machine, unless a map leads it to one.
bool IsWindowsAbsolutePath(const std::string& path);
