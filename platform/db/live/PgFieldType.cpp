/*
 * Turns a type's OID and modifier into a field type in two steps. The table gives the data type,
 * then a switch works out the size of the sized types and replaces the data type where the
 * modifier, or its absence, calls for another. An OID without a row passes through both steps as
 * ftUnknown with Size 0.
 */
#include "platform/db/live/PgFieldType.h"

namespace {

// The OIDs are fixed by PostgreSQL's catalog (pg_type.dat) and never change between versions.
constexpr TPgTypeRow Rows[] = {
    {16, "bool", TFieldType::ftBoolean},
    {17, "bytea", TFieldType::ftBlob},
    {19, "name", TFieldType::ftWideString},
    {20, "int8", TFieldType::ftLargeint},
    {21, "int2", TFieldType::ftSmallint},
    {23, "int4", TFieldType::ftInteger},
    {25, "text", TFieldType::ftWideMemo},
    {26, "oid", TFieldType::ftLargeint},
    {114, "json", TFieldType::ftWideMemo},
    {700, "float4", TFieldType::ftFloat},
    {701, "float8", TFieldType::ftFloat},
    {790, "money", TFieldType::ftCurrency},
    {1042, "bpchar", TFieldType::ftFixedWideChar},
    {1043, "varchar", TFieldType::ftWideString},
    {1082, "date", TFieldType::ftDate},
    {1083, "time", TFieldType::ftTime},
    {1114, "timestamp", TFieldType::ftDateTime},
    {1184, "timestamptz", TFieldType::ftDateTime},
    {1700, "numeric", TFieldType::ftBCD},
    {2950, "uuid", TFieldType::ftGuid},
    {3802, "jsonb", TFieldType::ftWideMemo},
};

// The OIDs that the switch treats specially; they must agree with their rows in the table, which
// supplies the data type first.
constexpr unsigned VarcharOid = 1043;
constexpr unsigned BpcharOid = 1042;
constexpr unsigned NameOid = 19;
constexpr unsigned NumericOid = 1700;
constexpr unsigned UuidOid = 2950;

// A character type's modifier is its length plus the 4 bytes of a value's header; a numeric's
// is (precision << 16 | scale) plus the same 4. -1 means none was given.
constexpr int VarHeaderSize = 4;
constexpr int NameLength = 63;
// 32 hexadecimal digits, 4 hyphens and 2 braces.
constexpr int GuidTextSize = 38;
constexpr int MaxBcdPrecision = 18;
constexpr int MaxBcdScale = 4;

} // namespace

std::span<const TPgTypeRow> PgTypeRows() { return Rows; }

TDeclaredFieldType FieldTypeFromPgType(unsigned oid, int typeModifier) {
    TDeclaredFieldType result{TFieldType::ftUnknown, 0};
    for (const TPgTypeRow& row : Rows)
        if (row.Oid == oid)
            result.DataType = row.DataType;
    switch (oid) {
    case VarcharOid:
    case BpcharOid:
        // varchar(20) arrives as 24 and gives Size 20. Without a length a varchar becomes a memo,
        // while a bpchar keeps its type and Size 0.
        if (typeModifier >= VarHeaderSize)
            result.Size = typeModifier - VarHeaderSize;
        else if (oid == VarcharOid)
            result.DataType = TFieldType::ftWideMemo;
        break;
    case NameOid:
        result.Size = NameLength;
        break;
    case UuidOid:
        result.Size = GuidTextSize;
        break;
    case NumericOid:
        if (typeModifier >= VarHeaderSize) {
            // numeric(10,2) arrives as 655366: less 4 it is 655362, whose upper half is 10 and
            // lower half 2, so it stays ftBCD. The 4 must come off first, or the scale would read
            // as 6.
            const int precision = ((typeModifier - VarHeaderSize) >> 16) & 0xFFFF;
            const int scale = (typeModifier - VarHeaderSize) & 0xFFFF;
            result.Size = scale;
            result.Precision = precision;
            if (precision > MaxBcdPrecision || scale > MaxBcdScale)
                result.DataType = TFieldType::ftFMTBcd;
        } else {
            // Without a modifier the digits have no declared bound, so the type without ftBCD's
            // limits is taken.
            result.DataType = TFieldType::ftFMTBcd;
        }
        break;
    default:
        break;
    }
    return result;
}
