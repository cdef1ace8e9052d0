#pragma once
// The modules a person opened last, newest first, for File > Open Recent: at most Capacity,
// each once (the same file by another spelling of its path too). With a file, the list is read
// from it when made and written back, all at once, after every change; a file that cannot be
// read or written leaves the list as it is in memory, since a lost list loses no work.
#include <string>
#include <vector>

class TRecentModules {
public:
    static constexpr std::size_t Capacity = 8;

    // file empty: the list lives in memory only.
    explicit TRecentModules(std::string file = {});

    const std::vector<std::string>& Paths() const { return FPaths; }
    // Puts the module first (absolute and normalised), the oldest going past Capacity.
    void Add(const std::string& path);
    void Remove(const std::string& path);

private:
    void Save() const;

    std::string FFile;
    std::vector<std::string> FPaths;
};
