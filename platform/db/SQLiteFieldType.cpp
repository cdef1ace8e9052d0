/*
 * Turns a declared column type into a field type and size in three steps: a prefix table picks the
 * type, a small reader takes the numbers in brackets, and those numbers then settle the decimal
 * types and the sizes. No input is refused: text that matches or parses nowhere falls back to
 * defaults. Nothing is kept between calls.
 */
#include "platform/db/SQLiteFieldType.h"

#include "platform/rtl/Strings.h"

#include <optional>
#include <string_view>

namespace {

constexpr int DefaultStringSize = 255;
constexpr int MaxStringSize = 32767;

struct TTypePrefix {
    std::string_view Prefix;
    TFieldType DataType;
};

// In this order: the first prefix that matches wins.
constexpr TTypePrefix TypePrefixes[] = {
    {"INT", TFieldType::ftInteger},         {"LARGEINT", TFieldType::ftLargeint},
    {"BIGINT", TFieldType::ftLargeint},     {"SMALLINT", TFieldType::ftSmallint},
    {"TINYINT", TFieldType::ftSmallint},    {"WORD", TFieldType::ftWord},
    {"BOOLEAN", TFieldType::ftBoolean},     {"REAL", TFieldType::ftFloat},
    {"FLOAT", TFieldType::ftFloat},         {"DOUBLE", TFieldType::ftFloat},
    {"TIMESTAMP", TFieldType::ftDateTime},  {"DATETIME", TFieldType::ftDateTime},
    {"DATE", TFieldType::ftDate},           {"TIME", TFieldType::ftTime},
    {"CURRENCY", TFieldType::ftCurrency},   {"MONEY", TFieldType::ftCurrency},
    {"VARCHAR", TFieldType::ftString},      {"CHAR", TFieldType::ftFixedChar},
    {"NUMERIC", TFieldType::ftBCD},         {"DECIMAL", TFieldType::ftBCD},
    {"TEXT", TFieldType::ftMemo},           {"CLOB", TFieldType::ftMemo},
    {"BLOB", TFieldType::ftBlob},           {"NCHAR", TFieldType::ftFixedWideChar},
    {"NVARCHAR", TFieldType::ftWideString}, {"NCLOB", TFieldType::ftWideMemo},
    {"VARBINARY", TFieldType::ftVarBytes},  {"BINARY", TFieldType::ftBytes},
};

// The types whose Size comes from the declaration; a type missing here keeps Size 0 whatever its
// brackets say.
bool IsSizedType(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftFixedWideChar:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
        return true;
    default:
        return false;
    }
}

// The numbers of the first "(n)" or "(n, m)" in the type; a number too long for an int counts
// as the largest int, so that a huge size still meets the upper bound.
struct TTypeArguments {
    // Second is set only together with First: a list that does not parse to its closing bracket
    // yields neither.
    std::optional<long long> First;
    std::optional<long long> Second;
};

class TArgumentReader {
public:
    // The reader holds a view, not a copy, so the text must outlive it.
    explicit TArgumentReader(std::string_view text) : FText(text) {}

    // Only the first opening bracket is tried. VARCHAR(20 CHAR) stops at the C where a comma or
    // bracket is due, so its 20 is dropped and the default size applies.
    TTypeArguments Read() {
        const std::size_t open = FText.find('(');
        if (open == std::string_view::npos)
            return {};
        FPos = open + 1;
        TTypeArguments args;
        args.First = Number();
        if (!args.First)
            return {};
        SkipSpaces();
        if (Peek() == ',') {
            ++FPos;
            args.Second = Number();
            if (!args.Second)
                return {};
            SkipSpaces();
        }
        if (Peek() != ')')
            return {};
        return args;
    }

private:
    // The NUL given past the end is no digit, blank or bracket, so every loop here stops there
    // without its own bounds test.
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
    void SkipSpaces() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')
            ++FPos;
    }
    // An optional sign and decimal digits, after white space.
    std::optional<long long> Number() {
        SkipSpaces();
        bool negative = false;
        if (Peek() == '+' || Peek() == '-') {
            negative = Peek() == '-';
            ++FPos;
        }
        if (Peek() < '0' || Peek() > '9')
            return std::nullopt;
        long long value = 0;
        constexpr long long Limit = 1'000'000'000;
        while (Peek() >= '0' && Peek() <= '9') {
            // Digits past the limit are skipped but still consumed, so the closing bracket is
            // found. The value stays below ten thousand million, which fits long long but not int;
            // the caller must bound it before narrowing.
            if (value < Limit)
                value = value * 10 + (Peek() - '0');
            ++FPos;
        }
        return negative ? -value : value;
    }

    std::string_view FText;
    std::size_t FPos = 0;
};

} // namespace

TDeclaredFieldType FieldTypeFromDeclaredType(const std::string& declaredType) {
    // The prefixes are upper case and must match at the first character, so case and outer blanks
    // go first.
    const std::string type = UpperCase(Trim(declaredType));
    TDeclaredFieldType result;
    for (const TTypePrefix& entry : TypePrefixes) {
        if (type.starts_with(entry.Prefix)) {
            result.DataType = entry.DataType;
            break;
        }
    }
    const TTypeArguments args = TArgumentReader(type).Read();
    // NUMERIC(10, 2) stays ftBCD; NUMERIC(10) and NUMERIC(10, -2) become ftLargeint.
    if (result.DataType == TFieldType::ftBCD && !(args.Second && *args.Second > 0))
        result.DataType = TFieldType::ftLargeint;
    // An unmatched type is still ftString here and takes a size too: STRING(40) gives 40,
    // VARCHAR(0) gives 255 and VARCHAR(99999) gives 32767.
    if (IsSizedType(result.DataType)) {
        result.Size = DefaultStringSize;
        if (args.First && *args.First > 0)
            result.Size = *args.First > MaxStringSize ? MaxStringSize : static_cast<int>(*args.First);
    }
    return result;
}
