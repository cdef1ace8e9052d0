/*
 * Builds indented JSON text in a buffer and passes it to a stream in large pieces. Opening a
 * bracket pushes an entry on a stack, whose depth gives the indentation and whose top tells
 * whether a comma is due; closing pops it. Keys and values first pass through one step that writes
 * the separator. The caller must balance the brackets and give each key one value, since nothing
 * here checks it.
 */
#include "host/JsonWriter.h"

#include "platform/rtl/MessageText.h"

namespace {

constexpr std::size_t SpillBytes = 1 << 16;
constexpr int IndentBlanks = 2;

} // namespace

TJsonWriter::TJsonWriter(std::ostream& out) : FOut(out) { FBuffer.reserve(SpillBytes + 4096); }

// A value after a key stays on the key's line, and a value outside brackets gets no separator. For
// {"a": 1}, the key writes a line break and two blanks and sets FAfterKey; the number then only
// clears that flag.
void TJsonWriter::BeforeValue() {
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (FHasItems.empty())
        return;
    FBuffer += FHasItems.back() ? ",\n" : "\n";
    FHasItems.back() = true;
    FBuffer.append(FHasItems.size() * IndentBlanks, ' ');
}

void TJsonWriter::Open(char bracket) {
    BeforeValue();
    FBuffer += bracket;
    FHasItems.push_back(false);
}

void TJsonWriter::Close(char bracket) {
    const bool hadItems = FHasItems.back();
    FHasItems.pop_back();
    // The entry is already popped, so the bracket lines up with the line that opened it. Without
    // items it follows the opening bracket directly, as in [].
    if (hadItems) {
        FBuffer += '\n';
        FBuffer.append(FHasItems.size() * IndentBlanks, ' ');
    }
    FBuffer += bracket;
    Spill();
}

void TJsonWriter::BeginObject() { Open('{'); }
void TJsonWriter::EndObject() { Close('}'); }
void TJsonWriter::BeginArray() { Open('['); }
void TJsonWriter::EndArray() { Close(']'); }

void TJsonWriter::Key(std::string_view name) {
    BeforeValue();
    Escaped(name);
    FBuffer += ": ";
    FAfterKey = true;
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Escaped(text);
    Spill();
}

void TJsonWriter::Number(std::int64_t value) {
    BeforeValue();
    FBuffer += std::to_string(value);
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    FBuffer += value ? "true" : "false";
}

void TJsonWriter::Escaped(std::string_view text) {
    // Most names and values are plain ASCII: they are copied as they are, after one look.
    bool plainAscii = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') {
            plainAscii = false;
            break;
        }
    }
    if (plainAscii) {
        FBuffer += '"';
        FBuffer += text;
        FBuffer += '"';
        return;
    }
    // Declared out here because text may become a view of it, which must stay valid through the
    // loop below.
    std::string decoded;
    if (!IsValidUtf8(text)) {
        decoded = ValidUtf8(text);
        text = decoded;
    }
    static const char Hex[] = "0123456789abcdef";
    FBuffer += '"';
    std::size_t plain = 0; // the start of the bytes not yet copied, which need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Copies the run before the escaped byte, which may be empty. For a"b this appends a, then
        // the escape, and the append after the loop adds b.
        FBuffer.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            FBuffer += "\\\"";
            break;
        case '\\':
            FBuffer += "\\\\";
            break;
        case '\b':
            FBuffer += "\\b";
            break;
        case '\f':
            FBuffer += "\\f";
            break;
        case '\n':
            FBuffer += "\\n";
            break;
        case '\r':
            FBuffer += "\\r";
            break;
        case '\t':
            FBuffer += "\\t";
            break;
        default:
            FBuffer += "\\u00";
            FBuffer += Hex[c >> 4];
            FBuffer += Hex[c & 0xF];
            break;
        }
    }
    FBuffer.append(text, plain, text.size() - plain);
    FBuffer += '"';
}

// Called after strings and closing brackets only, so keys, numbers and booleans wait in the buffer
// until the next of those or Finish.
void TJsonWriter::Spill() {
    if (FBuffer.size() >= SpillBytes)
        Finish();
}

void TJsonWriter::Finish() {
    if (FBuffer.empty())
        return;
    FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
    FBuffer.clear();
}
