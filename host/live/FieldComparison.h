#pragma once
// A dataset's persistent fields against the result its database describes, as the environment
// compares them when it opens the dataset: a persistent field whose FieldName the result does
// not hold is an error, in the environment's words ("Field 'sync_token' not found"); a field
// whose type family differs from its column's (text, date or other, as the mapping's
// validation groups types) or whose size differs (where both have one) is a warning. Names
// compare as the environment compares them, without regard to the case of A to Z.
#include "platform/db/live/DescribingSession.h"

#include <string>
#include <vector>

class TDataSet;
class TField;

struct TFieldMismatch {
    const TField* Field = nullptr;
    bool Error = false; // else a warning
    std::string Text;
};

// In the order of the dataset's fields; empty when every field fits the result.
std::vector<TFieldMismatch> ComparePersistentFields(const TDataSet& dataSet, const std::vector<TLiveColumn>& result);

// The families: text (ftString, ftWideString, ftMemo, ftWideMemo and the fixed-length
// strings), date (ftDate, ftTime, ftDateTime, ftTimeStamp), and every other type.
enum class TTypeFamily { Text, Date, Other };
TTypeFamily TypeFamilyOf(TFieldType type);
