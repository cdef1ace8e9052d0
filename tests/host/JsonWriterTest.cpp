// The streamed JSON of the host's commands is the text JsonText makes of the same document,
// byte for byte: the tests and users' scripts read it.
#include "host/output/JsonWriter.h"
#include "host/output/JsonOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace {

using json = nlohmann::ordered_json;

void Replay(const json& value, TJsonWriter& writer) {
    if (value.is_object()) {
        writer.BeginObject();
        for (const auto& [key, item] : value.items()) {
            writer.Key(TJsonName::Of(key));
            Replay(item, writer);
        }
        writer.EndObject();
    } else if (value.is_array()) {
        writer.BeginArray();
        for (const json& item : value)
            Replay(item, writer);
        writer.EndArray();
    } else if (value.is_string()) {
        writer.String(value.get<std::string>());
    } else if (value.is_boolean()) {
        writer.Bool(value.get<bool>());
    } else {
        writer.Number(value.get<std::int64_t>());
    }
}

// What the writer streams of the document, finished.
std::string Written(const json& document) {
    std::ostringstream out;
    TJsonWriter writer(out);
    Replay(document, writer);
    writer.Finish();
    return out.str();
}

} // namespace

TEST(JsonWriter, WritesWhatJsonTextMakesOfTheSameDocument) {
    std::string everyControl;
    for (int c = 0; c < 0x20; ++c)
        everyControl += static_cast<char>(c);
    struct TCase {
        const char* Name;
        json Document;
    } cases[] = {
        {"an empty object", json::object()},
        {"an empty array", json::array()},
        {"empty containers inside", {{"a", json::array()}, {"b", json::object()}, {"c", {json::array()}}}},
        {"nesting and scalars",
         {{"module", "Storage.dfm"},
          {"results", {{{"path", "Storage.FieldMapping"}, {"problems", json::array()}}}},
          {"count", 31066},
          {"negative", -7},
          {"extremes", json::array({INT64_MIN, INT64_MAX, 0})},
          {"known", true},
          {"stray", false}}},
        {"an array of arrays", json::array({json::array({1, 2}), json::array(), "x"})},
        {"escapes", {{"text", "quote \" backslash \\ slash / delete \x7f " + everyControl}}},
        {"UTF-8 as it is",
         {{"name", "A\xC3\xB1"
                   "adir \xE2\x82\xAC \xF0\x9F\x98\x80"}}},
        {"not UTF-8, values and keys",
         {{"Caf\xE9", "Gr\xFC\xDF"
                      "e \x80\x81"},
          {"ok", "\xC3"}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Written(c.Document), JsonText(c.Document, 2)) << c.Name;
}

// The writer looks at a string eight bytes at a time, a short one as two overlapping pieces or
// as its first, middle and last byte: a byte that needs an escape or a decoding is found at
// every place of every length, and no byte beyond the string is taken for part of it.
TEST(JsonWriter, FindsWhatNeedsAnEscapeAtEveryPlaceOfAString) {
    const struct {
        const char* Name;
        char Byte;
    } specials[] = {{"a quote", '"'},        {"a backslash", '\\'},        {"a line break", '\n'},
                    {"a zero", '\0'},        {"a unit separator", '\x1f'}, {"Latin-1", '\xe9'},
                    {"a UTF-8 lead", '\xc3'}};
    for (std::size_t size = 0; size <= 40; ++size) {
        const std::string plain(size, 'x');
        std::ostringstream out;
        TJsonWriter writer(out);
        // Held in a longer text, whose next byte is a quote: it must not count.
        const std::string held = plain + "\"";
        writer.String(std::string_view(held.data(), size));
        writer.Finish();
        EXPECT_EQ(out.str(), JsonText(json(plain), 2)) << "plain, " << size << " bytes";
        for (std::size_t at = 0; at < size; ++at)
            for (const auto& special : specials)
                for (const bool blankAfter : {false, true}) {
                    // A blank right after a control character is where a borrow of the look at
                    // eight bytes could take it for one.
                    std::string text = plain;
                    text[at] = special.Byte;
                    if (blankAfter && at + 1 < size)
                        text[at + 1] = ' ';
                    std::ostringstream escaped;
                    TJsonWriter keyed(escaped);
                    keyed.BeginObject();
                    keyed.Field(TJsonName::Of(text), text);
                    keyed.EndObject();
                    keyed.Finish();
                    EXPECT_EQ(escaped.str(), JsonText(json{{text, text}}, 2))
                        << special.Name << " at " << at << " of " << size << " bytes"
                        << (blankAfter ? ", a blank after" : "");
                }
    }
}

// Deep nesting indents by more blanks than are written at once; a string longer than the
// writer's buffer, plain or not, passes whole.
TEST(JsonWriter, WritesDeepNestingAndLongStrings) {
    json deep = "leaf";
    for (int level = 0; level < 40; ++level)
        deep = level % 2 == 0 ? json::array({deep, level}) : json{{"level", level}, {"inner", deep}};
    std::string longPlain;
    for (int i = 0; longPlain.size() < 200000; ++i)
        longPlain += "Field" + std::to_string(i) + " ";
    const std::string longEscaped = longPlain + "\"quoted\"\t\xe9" + longPlain;
    // A picture's data as a module keeps it: lines of hexadecimal digits, each on its own line.
    std::string pictureData = "{";
    for (int line = 0; line < 2000; ++line)
        pictureData += "\r\n      0954506E67496D61676589504E470D0A1A0A0000000D4948445200000010000000";
    pictureData += "}";
    const std::string longUtf8 = longPlain +
                                 "A\xC3\xB1"
                                 "adir\n" +
                                 longPlain;
    const struct {
        const char* Name;
        json Document;
    } cases[] = {
        {"forty levels", deep},
        {"a long plain string", {{"value", longPlain}, {"after", 1}}},
        {"a long string with escapes", json::array({longEscaped, longPlain})},
        {"a string just longer than a short one", std::string(4096, 'y')},
        {"a picture's data", {{"value", pictureData}}},
        {"a long UTF-8 string with a line break", {{"value", longUtf8}}},
        {"a long string that is not UTF-8", {{"value", longPlain + "\xe9\n" + longPlain}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.Document), JsonText(c.Document, 2)) << c.Name;
}

TEST(JsonWriter, AnEmptyArrayAtOnceIsTheSameAsOneOpenedAndClosed) {
    std::ostringstream out;
    TJsonWriter writer(out);
    writer.BeginArray();
    writer.EmptyArray();
    writer.BeginObject();
    writer.Key("kept");
    writer.EmptyArray();
    writer.Field("line", 3);
    writer.EndObject();
    writer.EmptyArray();
    writer.EndArray();
    writer.Finish();
    EXPECT_EQ(out.str(),
              JsonText(json::array({json::array(), {{"kept", json::array()}, {"line", 3}}, json::array()}), 2));
}

TEST(JsonWriter, HandsLargeOutputToTheStreamAsItGoes) {
    std::ostringstream out;
    TJsonWriter writer(out);
    json document = json::array();
    writer.BeginArray();
    for (int i = 0; i < 20000; ++i) {
        writer.BeginObject();
        writer.Field("name", "Field" + std::to_string(i));
        writer.Field("size", i);
        writer.EndObject();
        document.push_back({{"name", "Field" + std::to_string(i)}, {"size", i}});
    }
    EXPECT_GT(out.str().size(), 0u) << "the text reaches the stream before the end";
    EXPECT_LT(out.str().size(), JsonText(document, 2).size());
    writer.EndArray();
    writer.Finish();
    EXPECT_EQ(out.str(), JsonText(document, 2));
}
