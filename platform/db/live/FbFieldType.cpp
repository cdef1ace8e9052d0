/*
 * Turns the client's description of a Firebird column into a field type, size and precision for
 * one data-access library. FieldTypeFromFbType first reduces the SQL type, subtype and scale to a
 * kind, then uses that kind to find a row of the constant table, the character set to choose its
 * narrow or wide half, and the library to index into it. Size and precision are worked out
 * afterwards, and for a numeric they can still change the type the table gave. Nothing here calls
 * the database or keeps state between calls.
 */
#include "platform/db/live/FbFieldType.h"

#include <ibase.h>

#include <optional>

namespace {

using enum TFieldType;

// The columns follow TLiveLibrary: FireDAC, dbExpress, IBX, Zeos, SQLdb.
constexpr TFbTypeRow Rows[] = {
    {TFbTypeKind::Smallint,
     "smallint",
     {ftSmallint, ftSmallint, ftSmallint, ftSmallint, ftSmallint},
     {ftSmallint, ftSmallint, ftSmallint, ftSmallint, ftSmallint}},
    {TFbTypeKind::Integer,
     "integer",
     {ftInteger, ftInteger, ftInteger, ftInteger, ftInteger},
     {ftInteger, ftInteger, ftInteger, ftInteger, ftInteger}},
    {TFbTypeKind::Bigint,
     "bigint",
     {ftLargeint, ftLargeint, ftLargeint, ftLargeint, ftLargeint},
     {ftLargeint, ftLargeint, ftLargeint, ftLargeint, ftLargeint}},
    {TFbTypeKind::Float,
     "float",
     {ftSingle, ftFloat, ftFloat, ftFloat, ftFloat},
     {ftSingle, ftFloat, ftFloat, ftFloat, ftFloat}},
    {TFbTypeKind::Double,
     "double precision",
     {ftFloat, ftFloat, ftFloat, ftFloat, ftFloat},
     {ftFloat, ftFloat, ftFloat, ftFloat, ftFloat}},
    {TFbTypeKind::Numeric,
     "numeric(p,s)",
     {ftBCD, ftFMTBcd, ftBCD, ftBCD, ftBCD},
     {ftBCD, ftFMTBcd, ftBCD, ftBCD, ftBCD}},
    {TFbTypeKind::Char,
     "char(n)",
     {ftFixedChar, ftFixedChar, ftString, ftString, ftFixedChar},
     {ftFixedWideChar, ftFixedWideChar, ftWideString, ftWideString, ftFixedChar}},
    {TFbTypeKind::Varchar,
     "varchar(n)",
     {ftString, ftString, ftString, ftString, ftString},
     {ftWideString, ftWideString, ftWideString, ftWideString, ftString}},
    {TFbTypeKind::TextBlob,
     "blob sub_type text",
     {ftMemo, ftMemo, ftMemo, ftMemo, ftMemo},
     {ftWideMemo, ftWideMemo, ftWideMemo, ftWideMemo, ftMemo}},
    {TFbTypeKind::Blob, "blob", {ftBlob, ftBlob, ftBlob, ftBlob, ftBlob}, {ftBlob, ftBlob, ftBlob, ftBlob, ftBlob}},
    {TFbTypeKind::Date, "date", {ftDate, ftDate, ftDate, ftDate, ftDate}, {ftDate, ftDate, ftDate, ftDate, ftDate}},
    {TFbTypeKind::Time, "time", {ftTime, ftTime, ftTime, ftTime, ftTime}, {ftTime, ftTime, ftTime, ftTime, ftTime}},
    {TFbTypeKind::Timestamp,
     "timestamp",
     {ftTimeStamp, ftTimeStamp, ftDateTime, ftDateTime, ftDateTime},
     {ftTimeStamp, ftTimeStamp, ftDateTime, ftDateTime, ftDateTime}},
    {TFbTypeKind::Boolean,
     "boolean",
     {ftBoolean, ftBoolean, ftBoolean, ftBoolean, ftBoolean},
     {ftBoolean, ftBoolean, ftBoolean, ftBoolean, ftBoolean}},
};

// Firebird's numbers of its character sets (RDB$CHARACTER_SETS), for the two of Unicode and
// those whose characters take more than one byte.
constexpr int UnicodeFss = 3;
constexpr int Utf8 = 4;

// The result is at least 1, so a byte length can be divided by it; a character set not listed
// counts as one byte per character.
int BytesPerCharacter(int characterSet) {
    switch (characterSet) {
    case UnicodeFss:
        return 3;
    case Utf8:
        return 4;
    case 5:  // SJIS_0208
    case 6:  // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
    case 67: // GBK
    case 68: // CP943C
        return 2;
    case 69: // GB18030
        return 4;
    default:
        return 1;
    }
}

constexpr int BlobTextSubType = 1;
constexpr int MaxBcdPrecision = 18;
constexpr int MaxBcdScale = 4;

// Gives no kind for an SQL type outside the switch, which the caller turns into ftUnknown. A kind
// added here needs a row in Rows too, or its type stays ftUnknown.
std::optional<TFbTypeKind> KindOf(const TFbColumnType& column) {
    // Integer storage with a negative scale is a numeric: SQL_LONG with scale -2 is Numeric, with
    // scale 0 plain Integer.
    const bool scaled = column.Scale < 0;
    // The lowest bit only says that the column may be null, so it is cleared before comparing.
    switch (column.SqlType & ~1) {
    case SQL_SHORT:
        return scaled ? TFbTypeKind::Numeric : TFbTypeKind::Smallint;
    case SQL_LONG:
        return scaled ? TFbTypeKind::Numeric : TFbTypeKind::Integer;
    case SQL_INT64:
        return scaled ? TFbTypeKind::Numeric : TFbTypeKind::Bigint;
    case SQL_FLOAT:
        return TFbTypeKind::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TFbTypeKind::Double;
    case SQL_TEXT:
        return TFbTypeKind::Char;
    case SQL_VARYING:
        return TFbTypeKind::Varchar;
    case SQL_BLOB:
        return column.SubType == BlobTextSubType ? TFbTypeKind::TextBlob : TFbTypeKind::Blob;
    case SQL_TYPE_DATE:
        return TFbTypeKind::Date;
    case SQL_TYPE_TIME:
        return TFbTypeKind::Time;
    case SQL_TIMESTAMP:
        return TFbTypeKind::Timestamp;
    case SQL_BOOLEAN:
        return TFbTypeKind::Boolean;
    default:
        return std::nullopt;
    }
}

// The digits that a scaled number's storage holds, for a result that no column declares.
int StoragePrecision(int sqlType) {
    // The default serves SQL_INT64, the one other storage that KindOf calls Numeric.
    switch (sqlType & ~1) {
    case SQL_SHORT:
        return 4;
    case SQL_LONG:
        return 9;
    default:
        return 18;
    }
}

} // namespace

std::span<const TFbTypeRow> FbTypeRows() { return Rows; }

TDeclaredFieldType FieldTypeFromFbType(const TFbColumnType& column, TLiveLibrary library) {
    TDeclaredFieldType result{ftUnknown, 0, 0};
    const std::optional<TFbTypeKind> kind = KindOf(column);
    if (!kind)
        return result;
    // For kinds that are not text both halves of a row are equal, so this choice changes nothing
    // there.
    const bool wide = column.CharacterSet == Utf8 || column.CharacterSet == UnicodeFss;
    // The library's enum value is the index, so its order must match the columns of Rows.
    for (const TFbTypeRow& row : Rows)
        if (row.Kind == *kind)
            result.DataType = (wide ? row.Wide : row.Narrow)[static_cast<std::size_t>(library)];
    switch (*kind) {
    case TFbTypeKind::Char:
    case TFbTypeKind::Varchar:
        // A varchar(10) in UTF8 is described as 40 bytes, and 40 / 4 gives Size 10.
        result.Size = column.Length / BytesPerCharacter(column.CharacterSet);
        break;
    case TFbTypeKind::Numeric:
        // The client gives the scale as a negative power of ten, so -2 becomes 2 digits after the
        // point.
        result.Size = -column.Scale;
        result.Precision = column.Precision > 0 ? column.Precision : StoragePrecision(column.SqlType);
        // Runs after Size and Precision are set, since it tests both. Scale -2 in SQL_LONG with no
        // declared precision gives 9 and 2 and stays ftBCD; scale -6 gives Size 6, above 4, and
        // becomes ftFMTBcd.
        if (result.DataType == ftBCD && (result.Precision > MaxBcdPrecision || result.Size > MaxBcdScale))
            result.DataType = ftFMTBcd;
        break;
    default:
        break;
    }
    return result;
}
