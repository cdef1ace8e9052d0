#include "platform/forms/DataSplice.h"

#include "platform/rtl/Exception.h"

std::string SplicedData(const std::string& data, const std::vector<TDataSplice>& splices, bool back) {
    std::string result = data;
    // A splice that does not find the bytes it names would make a file nobody wrote: the
    // splices belong to other data.
    const auto replace = [&](std::size_t begin, const std::string& expected, const std::string& bytes) {
        if (begin > result.size() || result.compare(begin, expected.size(), expected) != 0)
            throw EInvalidOperation("the change does not fit the file's bytes at " + std::to_string(begin));
        result.replace(begin, expected.size(), bytes);
    };
    if (back) {
        for (auto splice = splices.rbegin(); splice != splices.rend(); ++splice)
            replace(splice->Begin, splice->Inserted, splice->Removed);
    } else {
        for (const TDataSplice& splice : splices)
            replace(splice.Begin, splice.Removed, splice.Inserted);
    }
    return result;
}
