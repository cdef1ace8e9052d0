#pragma once
// How a column of a PostgreSQL result, known by its type's OID and its type modifier, becomes a
// field type and size, as the data-access libraries map them for a UTF-8 client:
//
//   int2 ftSmallint, int4 ftInteger, int8 ftLargeint, bool ftBoolean, float4 and float8 ftFloat,
//   numeric(p,s) ftBCD up to 18 digits with at most 4 after the point, else ftFMTBcd, and
//   ftFMTBcd without a modifier, Size the scale and Precision p; varchar(n) ftWideString and char(n)
//   ftFixedWideChar, Size n; text, json, jsonb, and varchar without a length ftWideMemo; name
//   ftWideString of 63; date ftDate, time ftTime, timestamp and timestamptz ftDateTime; uuid
//   ftGuid of 38 (the braced text form); bytea ftBlob; money ftCurrency; oid ftLargeint.
//   Every other type is ftUnknown, Size 0.
//
// Every type but the sized ones has Size 0. PgTypeRows is the table itself, so that its tests
// can reach every row.
#include "platform/db/SQLiteFieldType.h"

#include <span>
#include <string_view>

struct TPgTypeRow {
    unsigned Oid;
    std::string_view Name; // as PostgreSQL names the type
    TFieldType DataType;
};

std::span<const TPgTypeRow> PgTypeRows();

TDeclaredFieldType FieldTypeFromPgType(unsigned oid, int typeModifier);
