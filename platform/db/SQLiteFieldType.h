#pragma once
// How a column's declared type in an SQLite schema becomes a field type and size, from the
// declared type alone, as an established data-access layer maps it:
//
//   The first of INT, LARGEINT, BIGINT, SMALLINT, TINYINT, WORD, BOOLEAN, REAL, FLOAT, DOUBLE,
//   TIMESTAMP, DATETIME, DATE, TIME, CURRENCY, MONEY, VARCHAR, CHAR, NUMERIC, DECIMAL, TEXT,
//   CLOB, BLOB, NCHAR, NVARCHAR, NCLOB, VARBINARY, BINARY that starts the upper-cased declared
//   type decides it (so INTEGER is ftInteger and DATETIME, listed before DATE, ftDateTime).
//   Anything else, or no declared type, is ftString.
//
// Sizes: the string and byte types (ftString, ftFixedChar, ftWideString, ftFixedWideChar,
// ftBytes, ftVarBytes) take n from the first "(n)" or "(n, m)", 255 when there is none or n is
// not a positive number, at most 32767. Every other type has Size 0.
// NUMERIC and DECIMAL are ftBCD only with a scale above zero, as in NUMERIC(10, 2); without a
// scale, or with scale 0, they hold whole numbers and are ftLargeint. The scale is not kept in
// Size: a definition read from a schema has Size 0 for every type but the string and byte ones.
#include "platform/db/FieldType.h"

#include <string>

struct TDeclaredFieldType {
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;
    int Precision = 0; // a decimal's digits in all, where the type says it; else 0

    friend bool operator==(const TDeclaredFieldType&, const TDeclaredFieldType&) = default;
};

TDeclaredFieldType FieldTypeFromDeclaredType(const std::string& declaredType);
