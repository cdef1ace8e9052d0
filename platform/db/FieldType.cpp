/*
 * Ties each field type to its name by position and turns a type into text by looking its ordinal
 * up there.
 */
#include "platform/db/FieldType.h"

// The names stand in the order of the enumerators: one left out or swapped would give every type
// after it, or both swapped ones, a wrong name.
BRELT_ENUM_TYPEINFO(TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
                    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc",
                    "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary",
                    "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT", "ftArray", "ftReference",
                    "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant", "ftInterface", "ftIDispatch", "ftGuid",
                    "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo", "ftOraTimeStamp", "ftOraInterval",
                    "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection", "ftParams", "ftStream",
                    "ftTimeStampOffset", "ftObject", "ftSingle")

std::string FieldTypeName(TFieldType type) {
    const auto ordinal = static_cast<int>(type);
    const auto& names = TypeInfoOf<TFieldType>()->EnumNames;
    // A cast can yield a value with no name, so the range is tested before indexing: 52 gives
    // "52".
    if (ordinal < 0 || ordinal >= static_cast<int>(names.size()))
        return std::to_string(ordinal);
    return names[static_cast<std::size_t>(ordinal)];
}
