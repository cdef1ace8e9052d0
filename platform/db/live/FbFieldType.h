#pragma once
// How a column of a Firebird result, as the client describes it (its SQL type, subtype, scale,
// length in bytes and character set), becomes a field type and size for each data-access
// library, as their documentation gives their mappings:
//
//   type                    FireDAC          dbExpress        IBX          Zeos         SQLdb
//   smallint                ftSmallint       ftSmallint       ftSmallint   ftSmallint   ftSmallint
//   integer                 ftInteger        ftInteger        ftInteger    ftInteger    ftInteger
//   bigint                  ftLargeint       ftLargeint       ftLargeint   ftLargeint   ftLargeint
//   float                   ftSingle         ftFloat          ftFloat      ftFloat      ftFloat
//   double precision        ftFloat          ftFloat          ftFloat      ftFloat      ftFloat
//   numeric(p,s)            ftBCD            ftFMTBcd         ftBCD        ftBCD        ftBCD
//   char(n)                 ftFixedChar      ftFixedChar      ftString     ftString     ftFixedChar
//   varchar(n)              ftString         ftString         ftString     ftString     ftString
//   blob sub_type text      ftMemo           ftMemo           ftMemo       ftMemo       ftMemo
//   blob                    ftBlob           ftBlob           ftBlob       ftBlob       ftBlob
//   date                    ftDate           ftDate           ftDate       ftDate       ftDate
//   time                    ftTime           ftTime           ftTime       ftTime       ftTime
//   timestamp               ftTimeStamp      ftTimeStamp      ftDateTime   ftDateTime   ftDateTime
//   boolean                 ftBoolean        ftBoolean        ftBoolean    ftBoolean    ftBoolean
//
// Text in UTF8 or UNICODE_FSS (the column's character set, or the connection's when it names
// one, which the server then describes) is wide in the libraries of Unicode strings: char(n)
// ftFixedWideChar in FireDAC and dbExpress, ftWideString in IBX and Zeos; varchar(n)
// ftWideString; text blobs ftWideMemo. SQLdb's strings are UTF-8 bytes: its text is never wide.
// A string's Size is its length in characters (the bytes over the character set's widest
// character). ftBCD holds at most 18 digits with at most 4 after the point; a numeric beyond
// that is ftFMTBcd. A numeric's Size is its scale and its Precision the column's declared one,
// or, where the result does not come from a column, the digits its storage holds (4, 9, 18).
// Every other type (arrays, Firebird 4's types) is ftUnknown, Size 0.
//
// FbTypeRows is the table itself, so that its tests can reach every row.
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/live/ConnectionClasses.h"

#include <array>
#include <span>
#include <string_view>

// A column as the client's XSQLVAR describes it: the SQL type without its nullable bit, the
// subtype (a blob's), the scale (negative for a numeric), the length in bytes, the character set
// of text, and the precision that the column's definition declares (0 when not known).
struct TFbColumnType {
    int SqlType = 0;
    int SubType = 0;
    int Scale = 0;
    int Length = 0;
    int CharacterSet = 0;
    int Precision = 0;
};

enum class TFbTypeKind {
    Smallint,
    Integer,
    Bigint,
    Float,
    Double,
    Numeric,
    Char,
    Varchar,
    TextBlob,
    Blob,
    Date,
    Time,
    Timestamp,
    Boolean
};

inline constexpr std::size_t FbLibraryCount = 5; // by TLiveLibrary

struct TFbTypeRow {
    TFbTypeKind Kind;
    std::string_view Name; // as SQL declares such a column, n, p and s standing for numbers
    std::array<TFieldType, FbLibraryCount> Narrow;
    std::array<TFieldType, FbLibraryCount> Wide; // for text in UTF8 or UNICODE_FSS
};

std::span<const TFbTypeRow> FbTypeRows();

TDeclaredFieldType FieldTypeFromFbType(const TFbColumnType& column, TLiveLibrary library);
