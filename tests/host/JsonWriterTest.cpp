// The streamed JSON of the host's commands is the text JsonText makes of the same document,
// byte for byte: the tests and users' scripts read it.
#include "host/JsonWriter.h"
#include "host/JsonOutput.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using json = nlohmann::ordered_json;

void Replay(const json& value, TJsonWriter& writer) {
    if (value.is_object()) {
        writer.BeginObject();
        for (const auto& [key, item] : value.items()) {
            writer.Key(key);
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
    for (const TCase& c : cases) {
        std::ostringstream out;
        TJsonWriter writer(out);
        Replay(c.Document, writer);
        writer.Finish();
        EXPECT_EQ(out.str(), JsonText(c.Document, 2)) << c.Name;
    }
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
