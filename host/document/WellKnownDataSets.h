#pragma once
// The dataset classes of the common data-access libraries, in one table: a component of one of
// these classes is a dataset to the host even though the host does not know the class, so
// that the mapping dialog lists its fields. Extend the table to teach the host another one.
#include <string_view>

struct TWellKnownDataSet {
    std::string_view ClassName; // TFDQuery
    std::string_view Library;   // FireDAC
};

// The table's entry for that class (names compare without regard to case), or null.
const TWellKnownDataSet* FindWellKnownDataSet(std::string_view className);
