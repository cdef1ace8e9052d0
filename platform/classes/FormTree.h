#pragma once
// The plain tree of a text form description (`object Name: TClass ... end`). The parser builds
// it and knows no classes; the loader turns it into components; the writer prints it back.
// Every node keeps the span of text it came from, so that an editor can replace one value and
// leave every other byte of a file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Line and column count from 1; the column counts characters, not bytes. Offset is the byte
// offset in the text.
struct TSourcePos {
    int Line = 1;
    int Column = 1;
    std::size_t Offset = 0;
};

// From the first byte of a construct up to, not including, the byte after it.
struct TSourceSpan {
    TSourcePos Begin;
    TSourcePos End;
};

enum class TFormValueKind {
    Integer,    // 12, -3, $1F
    Float,      // 1.5, -2.5E3, 12.34c (the suffix is kept in FloatSuffix)
    String,     // 'It''s', #65#66, 'a' + 'b' across lines; Text holds the UTF-8 result
    Identifier, // True, clRed, DataSource1, Form1.Table1 (dotted); Text holds it
    Set,        // [akLeft, akTop]; SetItems holds the names
    List,       // ( 'a' 'b' ); Items holds the values
    Collection, // <item ... end>; CollectionItems holds the items
    Binary,     // { 0A1B ... }; Bytes holds the decoded bytes
};

struct TFormProperty;

struct TFormCollectionItem {
    std::optional<std::int64_t> Order; // item [n]
    std::vector<TFormProperty> Properties;
    TSourceSpan Span;
};

struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Identifier;
    std::int64_t Integer = 0;
    double Float = 0.0;
    char FloatSuffix = 0; // 0, 's' (single), 'c' (currency), 'd' (date)
    std::string Text;
    std::vector<std::string> SetItems;
    std::vector<TFormValue> Items;
    std::vector<TFormCollectionItem> CollectionItems;
    std::string Bytes;
    TSourceSpan Span;
};

struct TFormProperty {
    std::string Name; // dotted: Font.Name, FieldMapping.ItemMapping.DataField
    TFormValue Value;
    TSourceSpan NameSpan;
    TSourceSpan Span; // from the name to the end of the value
};

enum class TFormObjectKind { Object, Inherited, Inline };

struct TFormObject {
    TFormObjectKind Kind = TFormObjectKind::Object;
    std::string Name; // empty for an unnamed object (`object TLabel`)
    std::string ClassName;
    std::optional<std::int64_t> Position; // object Name: TClass [n]
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    TSourceSpan HeaderSpan; // the `object Name: TClass [n]` line
    TSourceSpan Span;       // from `object` to the end of `end`
};
