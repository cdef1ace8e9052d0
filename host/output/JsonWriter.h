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
//   json.Key("module"); json.String(path);       // or json.Field("module", path)
//   json.Key("results"); json.BeginArray(); ... json.EndArray();
//   json.EndObject();
//   json.Finish();     // out now holds the text, without a final line break
//
// Such output is hundreds of thousands of short names and values, so what each costs is kept
// small: a plain string is looked at and copied eight bytes at a time, and an item's line break
// and indent are written at once.
#include "host/output/OutputBuffer.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The name of an object's member. One written in the program is checked when it is compiled,
// so that it is copied as it stands; one made while running (TJsonName::Of) is escaped as a
// string is.
class TJsonName {
public:
    template <std::size_t N> consteval TJsonName(const char (&name)[N]) : FText(name, N - 1), FPlain(true) {
        for (const char c : FText)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\')
                throw "a member name written in the program needs no escape"; // fails the compile
    }
    static TJsonName Of(std::string_view text) { return TJsonName(text, false); }

    std::string_view Text() const { return FText; }
    bool Plain() const { return FPlain; }

private:
    TJsonName(std::string_view text, bool plain) : FText(text), FPlain(plain) {}

    std::string_view FText;
    bool FPlain;
};

class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out);
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The same as BeginArray and EndArray at once.
    void EmptyArray() {
        BeforeValue();
        FOut.Append(std::string_view("[]"));
    }
    // The name of the next value of the object being written.
    void Key(TJsonName name) {
        BeforeValue();
        if (name.Plain())
            PlainKey(name.Text());
        else
            Quoted(name.Text(), true);
        FAfterKey = true;
    }
    void String(std::string_view text) {
        BeforeValue();
        Quoted(text, false);
    }
    void Number(std::int64_t value) {
        BeforeValue();
        FOut.Append(value);
    }
    void Bool(bool value) {
        BeforeValue();
        FOut.Append(value ? std::string_view("true") : std::string_view("false"));
    }

    // Key and value at once.
    void Field(TJsonName name, std::string_view text) { Key(name), String(text); }
    void Field(TJsonName name, const char* text) { Key(name), String(text); }
    void Field(TJsonName name, const std::string& text) { Key(name), String(text); }
    void Field(TJsonName name, std::int64_t value) { Key(name), Number(value); }
    void Field(TJsonName name, int value) { Key(name), Number(value); }
    void Field(TJsonName name, bool value) { Key(name), Bool(value); }

    // Hands what is buffered to the stream.
    void Finish() { FOut.Flush(); }

private:
    static constexpr std::size_t IndentBlanks = 2;
    // Longer strings are copied in pieces rather than given room in the buffer at once.
    static constexpr std::size_t ShortText = 4096;

    void BeforeValue() {
        if (FAfterKey)
            FAfterKey = false;
        else if (FDepth != 0)
            NextItem();
    }
    // ",\n" and the indent before an item of an array or object, "\n" before its first.
    void NextItem() {
        const std::size_t blanks = FDepth * IndentBlanks;
        char* at = FOut.Reserve(blanks + 2 + sizeof(std::uint64_t));
        *at = ',';
        at += FHasItems ? 1 : 0;
        *at++ = '\n';
        FOut.Commit(Blanks(at, blanks));
        FHasItems = true;
    }
    // Writes that many blanks eight at a time, up to seven of them beyond the end, which the
    // caller has room for and writes over; returns the end.
    static char* Blanks(char* at, std::size_t blanks) {
        constexpr std::uint64_t Eight = 0x2020202020202020u;
        for (std::size_t done = 0; done < blanks; done += sizeof Eight)
            std::memcpy(at + done, &Eight, sizeof Eight);
        return at + blanks;
    }
    void Open(char bracket) {
        BeforeValue();
        FOut.Append(bracket);
        FOuterHasItems.push_back(FHasItems ? 1 : 0);
        FHasItems = false;
        ++FDepth;
    }
    void Close(char bracket);
    // A name written in the program, in quotes, then ": ".
    void PlainKey(std::string_view name);
    // The string in quotes, escaped where it must be, then ": " after a key.
    void Quoted(std::string_view text, bool key) {
        if (text.size() >= ShortText || !QuotedPlain(text, key))
            QuotedSlowly(text, key);
    }
    // The same for a text that needs no escape and no decoding, else false with nothing written.
    bool QuotedPlain(std::string_view text, bool key);
    void QuotedSlowly(std::string_view text, bool key);

    TOutputBuffer FOut;
    std::size_t FDepth = 0;
    bool FHasItems = false;                    // of the innermost open array or object
    std::vector<unsigned char> FOuterHasItems; // of each one around it, the innermost last
    bool FAfterKey = false;
};
