#pragma once
// How a column of a MySQL or MariaDB result, as the client library describes a prepared
// statement's result (its type code, flags, length, decimals and character set), becomes a
// field type, size and precision, one column of the table for each data-access library where
// their mappings differ:
//
//                          FireDAC          dbExpress        Zeos             SQLdb
//   tinyint(1)             ftBoolean        ftSmallint       ftSmallint       ftSmallint
//   tinyint                ftShortint       ftSmallint       ftSmallint       ftSmallint
//   tinyint unsigned       ftByte           ftWord           ftWord           ftWord
//   smallint               ftSmallint (unsigned: ftWord) in all
//   mediumint              ftInteger, signed or not, in all
//   int                    ftInteger (unsigned: ftLongWord; SQLdb ftLargeint)
//   bigint                 ftLargeint, signed or not, in all
//   float                  ftSingle         ftSingle         ftSingle         ftFloat
//   double                 ftFloat in all
//   decimal(p,s)           ftBCD            ftFMTBcd         ftBCD            ftBCD
//   date, time             ftDate, ftTime in all
//   datetime               ftDateTime       ftTimeStamp      ftDateTime       ftDateTime
//   timestamp              ftTimeStamp      ftTimeStamp      ftDateTime       ftDateTime
//   year                   ftWord           ftSmallint       ftSmallint       ftSmallint
//   bit(n)                 ftLargeint in all
//   char(n)                ftFixedWideChar                                    ftFixedChar
//   varchar(n), enum, set  ftWideString                                       ftString
//   tinytext ... longtext  ftWideMemo (json too)                              ftMemo
//   binary(n), varbinary   ftBytes, ftVarBytes in all
//   tinyblob ... longblob  ftBlob (geometry too) in all
//
// A decimal is ftBCD only up to 18 digits with at most 4 after the point, as the libraries
// keep it in a TBcd, else ftFMTBcd; Size is its scale and Precision its digits in all, which
// the client reports as the length less the sign and the point. A string's Size is in
// characters: the client reports the bytes of the connection's character set, divided here by
// the most bytes a character of the column's set takes. Text is wide (ftWideString,
// ftFixedWideChar, ftWideMemo) only on a connection whose character set is Unicode (utf8,
// utf8mb4, ucs2, utf16, utf32); on another it is ftString, ftFixedChar and ftMemo, as SQLdb's
// always is. tinyint(1) is the type that MySQL's BOOLEAN stands for. The binary and byte
// types' Size is their length in bytes; every other type's Size is 0. A type the table has no
// row for (NULL, as an untyped parameter gives) is ftUnknown.
//
// MyTypeRows is the table itself, so that its tests can reach every row against a server.
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/live/ConnectionClasses.h"

#include <span>
#include <string_view>

// A result column as the client library describes it (MYSQL_FIELD).
struct TMyColumnType {
    unsigned Type = 0; // enum_field_types
    unsigned Flags = 0;
    unsigned long long Length = 0; // in bytes of the connection's character set
    unsigned Decimals = 0;
    unsigned CharacterSet = 0; // its number; 63 is binary
    unsigned MaxBytesPerCharacter = 1;
};

// Which columns a row is for, beyond its type code.
enum class TMyTypeVariant { Any, Signed, Unsigned, WidthOne, Text, Binary, EnumOrSet };

struct TMyTypeRow {
    std::string_view Name; // as MySQL writes the type
    unsigned Type;
    TMyTypeVariant Variant;
    TFieldType FireDAC;
    TFieldType dbExpress;
    TFieldType Zeos;
    TFieldType SQLdb;
};

std::span<const TMyTypeRow> MyTypeRows();

// The row that describes the column, or null.
const TMyTypeRow* FindMyTypeRow(const TMyColumnType& column);

// Whether text on a connection of that character set (utf8mb4, latin1) is wide.
bool IsUnicodeCharacterSet(std::string_view name);

TDeclaredFieldType FieldTypeFromMyType(const TMyColumnType& column, TLiveLibrary library, bool unicodeConnection);
