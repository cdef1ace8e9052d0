#pragma once
// One change of an edited file's bytes, as the format-preserving editors make it: from Begin,
// the bytes Removed were replaced by Inserted. A designer that keeps the splices of an action
// can take the file back to what it was before the action, byte for byte, and forward again.
#include <cstddef>
#include <string>
#include <vector>

struct TDataSplice {
    std::size_t Begin = 0;
    std::string Removed;
    std::string Inserted;
};

// The data with the splices made again in their order (forward), or taken back from the last
// to the first (back): what the data was before them. Each splice must fit the data it meets.
std::string SplicedData(const std::string& data, const std::vector<TDataSplice>& splices, bool back);
