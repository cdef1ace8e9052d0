#pragma once
// JSON written as it is produced, laid out as JsonText lays out a document (two blanks a level,
// "key": value, an empty array as []), so that a command's output of a module of thousands of
// components is never held as a document first. Strings that are not UTF-8 are shown as
// Windows-1252 decodes them, as JsonText shows them. The text goes to the stream in large
// pieces as it grows, and the rest by Finish; a writer destroyed without Finish (an error on
// the way) drops the rest, so that a short output is not written at all.
//
//   TJsonWriter json(out);
//   json.BeginObject();
//   json.Key("module"); json.String(path);
//   json.Key("results"); json.BeginArray(); ... json.EndArray();
//   json.EndObject();
//   json.Finish();     // out now holds the text, without a final line break
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out);
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next value of the object being written.
    void Key(std::string_view name);
    void String(std::string_view text);
    void Number(std::int64_t value);
    void Bool(bool value);

    // Key and value at once.
    void Field(std::string_view name, std::string_view text) { Key(name), String(text); }
    void Field(std::string_view name, const char* text) { Key(name), String(text); }
    void Field(std::string_view name, const std::string& text) { Key(name), String(text); }
    void Field(std::string_view name, std::int64_t value) { Key(name), Number(value); }
    void Field(std::string_view name, int value) { Key(name), Number(value); }
    void Field(std::string_view name, bool value) { Key(name), Bool(value); }

    // Hands what is buffered to the stream.
    void Finish();

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Escaped(std::string_view text);
    void Spill();

    std::ostream& FOut;
    std::string FBuffer;
    std::vector<bool> FHasItems; // of each open array or object, the innermost last
    bool FAfterKey = false;
};
