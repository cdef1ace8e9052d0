/*
 * Keeps a list of paths, newest first, in memory and in a text file of one path a line. Add and
 * Remove normalise the path first, so that entries can be compared as plain strings.
 */
#include "host/window/RecentModules.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

std::string Normalised(const std::string& path) {
    // Works on the text of the path, so links are not resolved and the file need not exist: from
    // /work, a/../b.dfm gives /work/b.dfm.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

} // namespace

TRecentModules::TRecentModules(std::string file) : FFile(std::move(file)) {
    if (FFile.empty() || !std::filesystem::exists(FFile))
        return;
    try {
        std::istringstream lines(ReadRegularFile(FFile));
        for (std::string line; std::getline(lines, line) && FPaths.size() < Capacity;)
            if (!line.empty() && std::find(FPaths.begin(), FPaths.end(), line) == FPaths.end())
                FPaths.push_back(line);
    } catch (const Exception&) {
        FPaths.clear();
    }
}

void TRecentModules::Add(const std::string& path) {
    const std::string normalised = Normalised(path);
    // Erased before it is inserted, so adding a listed path moves it to the front; a full list of
    // 8 goes to 7 and back to 8, losing nothing.
    std::erase(FPaths, normalised);
    FPaths.insert(FPaths.begin(), normalised);
    if (FPaths.size() > Capacity)
        FPaths.resize(Capacity);
    Save();
}

void TRecentModules::Remove(const std::string& path) {
    if (std::erase(FPaths, Normalised(path)) > 0)
        Save();
}

void TRecentModules::Save() const {
    if (FFile.empty())
        return;
    std::string text;
    for (const std::string& path : FPaths)
        text += path + "\n";
    try {
        std::filesystem::create_directories(std::filesystem::path(FFile).parent_path());
        SaveTextFileAtomically(FFile, text);
    } catch (const std::exception&) {
        // The list stays as it is in memory (see the header).
    }
}
