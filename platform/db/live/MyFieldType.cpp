/*
 * Turns a result column's type code, flags, length and character set into a field type, size and
 * precision. FieldTypeFromMyType has FindMyTypeRow pick a row, takes the chosen library's type
 * from it, narrows wide text when the connection is not Unicode, and works out the size from the
 * type that results. The table is searched from the top and the first match wins, so a row for a
 * special case must stand above the general rows of the same code. No state is kept between calls.
 */
#include "platform/db/live/MyFieldType.h"

#include "platform/rtl/Strings.h"

#include <mysql.h>

namespace {

using enum TFieldType;
using V = TMyTypeVariant;

// The type codes are the client protocol's (mysql_com.h) and never change between versions.
constexpr TMyTypeRow Rows[] = {
    {"tinyint(1)", MYSQL_TYPE_TINY, V::WidthOne, ftBoolean, ftSmallint, ftSmallint, ftSmallint},
    {"tinyint unsigned", MYSQL_TYPE_TINY, V::Unsigned, ftByte, ftWord, ftWord, ftWord},
    {"tinyint", MYSQL_TYPE_TINY, V::Signed, ftShortint, ftSmallint, ftSmallint, ftSmallint},
    {"smallint unsigned", MYSQL_TYPE_SHORT, V::Unsigned, ftWord, ftWord, ftWord, ftWord},
    {"smallint", MYSQL_TYPE_SHORT, V::Signed, ftSmallint, ftSmallint, ftSmallint, ftSmallint},
    {"mediumint", MYSQL_TYPE_INT24, V::Any, ftInteger, ftInteger, ftInteger, ftInteger},
    {"int unsigned", MYSQL_TYPE_LONG, V::Unsigned, ftLongWord, ftLongWord, ftLongWord, ftLargeint},
    {"int", MYSQL_TYPE_LONG, V::Signed, ftInteger, ftInteger, ftInteger, ftInteger},
    {"bigint", MYSQL_TYPE_LONGLONG, V::Any, ftLargeint, ftLargeint, ftLargeint, ftLargeint},
    {"float", MYSQL_TYPE_FLOAT, V::Any, ftSingle, ftSingle, ftSingle, ftFloat},
    {"double", MYSQL_TYPE_DOUBLE, V::Any, ftFloat, ftFloat, ftFloat, ftFloat},
    {"decimal", MYSQL_TYPE_NEWDECIMAL, V::Any, ftBCD, ftFMTBcd, ftBCD, ftBCD},
    {"date", MYSQL_TYPE_DATE, V::Any, ftDate, ftDate, ftDate, ftDate},
    {"time", MYSQL_TYPE_TIME, V::Any, ftTime, ftTime, ftTime, ftTime},
    {"datetime", MYSQL_TYPE_DATETIME, V::Any, ftDateTime, ftTimeStamp, ftDateTime, ftDateTime},
    {"timestamp", MYSQL_TYPE_TIMESTAMP, V::Any, ftTimeStamp, ftTimeStamp, ftDateTime, ftDateTime},
    {"year", MYSQL_TYPE_YEAR, V::Any, ftWord, ftSmallint, ftSmallint, ftSmallint},
    {"bit", MYSQL_TYPE_BIT, V::Any, ftLargeint, ftLargeint, ftLargeint, ftLargeint},
    {"enum", MYSQL_TYPE_STRING, V::EnumOrSet, ftWideString, ftWideString, ftWideString, ftString},
    {"binary", MYSQL_TYPE_STRING, V::Binary, ftBytes, ftBytes, ftBytes, ftBytes},
    {"char", MYSQL_TYPE_STRING, V::Text, ftFixedWideChar, ftFixedWideChar, ftFixedWideChar, ftFixedChar},
    {"varbinary", MYSQL_TYPE_VAR_STRING, V::Binary, ftVarBytes, ftVarBytes, ftVarBytes, ftVarBytes},
    {"varchar", MYSQL_TYPE_VAR_STRING, V::Text, ftWideString, ftWideString, ftWideString, ftString},
    {"blob", MYSQL_TYPE_BLOB, V::Binary, ftBlob, ftBlob, ftBlob, ftBlob},
    {"text", MYSQL_TYPE_BLOB, V::Text, ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"json", MYSQL_TYPE_JSON, V::Any, ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"geometry", MYSQL_TYPE_GEOMETRY, V::Any, ftBlob, ftBlob, ftBlob, ftBlob},
};

// Text and binary columns share their type codes (TEXT and BLOB, CHAR and BINARY), and only this
// number tells them apart.
constexpr unsigned BinaryCharacterSet = 63;
// Both limits must hold for a decimal to stay ftBCD: decimal(18,4) does, while decimal(19,2) and
// decimal(10,5) become ftFMTBcd.
constexpr int MaxBcdPrecision = 18;
constexpr int MaxBcdScale = 4;

// The protocol's older codes for the same types: a server sends them for some expressions.
unsigned CanonicalType(unsigned type) {
    // The table has rows for the newer codes only, so an older code left as it is would match none
    // and end as ftUnknown.
    switch (type) {
    case MYSQL_TYPE_DECIMAL:
        return MYSQL_TYPE_NEWDECIMAL;
    case MYSQL_TYPE_VARCHAR:
        return MYSQL_TYPE_VAR_STRING;
    case MYSQL_TYPE_NEWDATE:
        return MYSQL_TYPE_DATE;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
        return MYSQL_TYPE_BLOB;
    default:
        return type;
    }
}

// Judges only what lies beyond the type code, which FindMyTypeRow has compared first.
bool Matches(TMyTypeVariant variant, const TMyColumnType& column) {
    const bool unsignedFlag = (column.Flags & UNSIGNED_FLAG) != 0;
    switch (variant) {
    case V::Any:
        return true;
    case V::Signed:
        return !unsignedFlag;
    case V::Unsigned:
        return unsignedFlag;
    case V::WidthOne:
        // The sign is not looked at, so a column of length 1 matches here whether it is signed or
        // unsigned.
        return column.Length == 1;
    case V::Binary:
        // An enum or set comes with a string's type code and is known by its flag; leaving it out
        // here keeps one with a binary collation from being taken for binary(n).
        return column.CharacterSet == BinaryCharacterSet && (column.Flags & (ENUM_FLAG | SET_FLAG)) == 0;
    case V::Text:
        return column.CharacterSet != BinaryCharacterSet && (column.Flags & (ENUM_FLAG | SET_FLAG)) == 0;
    case V::EnumOrSet:
        return (column.Flags & (ENUM_FLAG | SET_FLAG)) != 0;
    }
    return false;
}

TFieldType Narrow(TFieldType type) {
    switch (type) {
    case ftWideString:
        return ftString;
    case ftFixedWideChar:
        return ftFixedChar;
    case ftWideMemo:
        return ftMemo;
    default:
        return type;
    }
}

// IBX has no column of its own in the table and takes FireDAC's.
TFieldType ForLibrary(const TMyTypeRow& row, TLiveLibrary library) {
    switch (library) {
    case TLiveLibrary::dbExpress:
        return row.dbExpress;
    case TLiveLibrary::Zeos:
        return row.Zeos;
    case TLiveLibrary::SQLdb:
        return row.SQLdb;
    case TLiveLibrary::FireDAC:
    case TLiveLibrary::IBX:
        break;
    }
    return row.FireDAC;
}

// A length may exceed what an int holds: 4294967295 gives 2147483647, where a plain cast would
// give -1.
int Clamped(unsigned long long value) { return value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value); }

} // namespace

std::span<const TMyTypeRow> MyTypeRows() { return Rows; }

// A signed tinyint of length 1 fits both the tinyint(1) row and the tinyint row, and gets the
// first. The pointer is into the constant table, so it stays valid.
const TMyTypeRow* FindMyTypeRow(const TMyColumnType& column) {
    const unsigned type = CanonicalType(column.Type);
    for (const TMyTypeRow& row : Rows)
        if (row.Type == type && Matches(row.Variant, column))
            return &row;
    return nullptr;
}

bool IsUnicodeCharacterSet(std::string_view name) {
    // The prefixes take in variants such as utf8mb3, utf8mb4 and utf16le; an empty name counts as
    // not Unicode.
    const std::string lower = LowerCase(std::string(name));
    return lower.starts_with("utf8") || lower == "ucs2" || lower.starts_with("utf16") || lower == "utf32";
}

TDeclaredFieldType FieldTypeFromMyType(const TMyColumnType& column, TLiveLibrary library, bool unicodeConnection) {
    TDeclaredFieldType result{ftUnknown, 0, 0};
    const TMyTypeRow* row = FindMyTypeRow(column);
    if (row == nullptr)
        return result;
    result.DataType = ForLibrary(*row, library);
    if (!unicodeConnection)
        result.DataType = Narrow(result.DataType);
    switch (result.DataType) {
    case ftBCD:
    case ftFMTBcd: {
        // The length counts every digit, the point when there are digits after it, and the sign
        // of a signed column.
        const int scale = static_cast<int>(column.Decimals);
        // A signed decimal(10,2) is reported with length 12: less the point and the sign, that
        // leaves 10.
        int precision = Clamped(column.Length) - (scale > 0 ? 1 : 0) - ((column.Flags & UNSIGNED_FLAG) != 0 ? 0 : 1);
        // A length too short for its scale would give a precision below it, even a negative one:
        // length 0 with 2 decimals gives -2, raised here to 2.
        if (precision < scale)
            precision = scale;
        result.Size = scale;
        result.Precision = precision;
        // The change goes one way only: dbExpress keeps ftFMTBcd even for a small decimal(5,2).
        if (precision > MaxBcdPrecision || scale > MaxBcdScale)
            result.DataType = ftFMTBcd;
        break;
    }
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
        // A varchar(50) of utf8mb4 on a utf8mb4 connection has length 200, and 200 / 4 gives 50. A
        // maximum of 0 counts as 1, so nothing is divided by zero.
        result.Size = Clamped(column.Length / (column.MaxBytesPerCharacter > 0 ? column.MaxBytesPerCharacter : 1));
        break;
    case ftBytes:
    case ftVarBytes:
        result.Size = Clamped(column.Length);
        break;
    default:
        break;
    }
    return result;
}
