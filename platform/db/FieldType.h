#pragma once
// The type of a field's value. The ordinals are those that descriptions and stored data use
// and must never move: a new type goes at the end. Descriptions name the types (DataType =
// ftString); TypeInfoOf<TFieldType>() holds the names by ordinal.
#include "platform/classes/ClassBuilder.h"

#include <string>

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle
};

inline constexpr int FieldTypeCount = static_cast<int>(TFieldType::ftSingle) + 1;

static_assert(static_cast<int>(TFieldType::ftString) == 1);
static_assert(static_cast<int>(TFieldType::ftDateTime) == 11);
static_assert(static_cast<int>(TFieldType::ftMemo) == 16);
static_assert(static_cast<int>(TFieldType::ftWideString) == 24);
static_assert(static_cast<int>(TFieldType::ftWideMemo) == 39);

BRELT_DECLARE_TYPEINFO(TFieldType);

// "ftString" for ftString; the ordinal in digits for a value outside the enumeration.
std::string FieldTypeName(TFieldType type);
