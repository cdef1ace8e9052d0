/*
 * Turns a JSON document into text in two ways: whole, as a string, or value by value through a
 * streaming writer. The first repairs strings that are not UTF-8 before the library sees them,
 * while the second leaves that to the writer.
 */
#include "host/output/JsonOutput.h"

#include "host/output/JsonWriter.h"
#include "platform/rtl/MessageText.h"

namespace {

// Works in place and depth first, so an object's values are already repaired when its keys are
// dealt with.
void MakeValidUtf8(nlohmann::ordered_json& value) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        if (!IsValidUtf8(text))
            text = ValidUtf8(text);
    } else if (value.is_array()) {
        for (nlohmann::ordered_json& item : value)
            MakeValidUtf8(item);
    } else if (value.is_object()) {
        bool keysValid = true;
        for (auto& [key, item] : value.items()) {
            keysValid = keysValid && IsValidUtf8(key);
            MakeValidUtf8(item);
        }
        // A key cannot be changed through items(), so one bad key means building the object anew.
        // Values are moved, not copied, and members keep their order.
        if (!keysValid) {
            nlohmann::ordered_json renamed = nlohmann::ordered_json::object();
            for (auto& [key, item] : value.items())
                renamed[ValidUtf8(key)] = std::move(item);
            value = std::move(renamed);
        }
    }
}

} // namespace

// The document is taken by value, so the repair does not touch the caller's. It must come before
// dump, which by default throws on a string that is not UTF-8. An indent of -1 gives a single
// line.
std::string JsonText(nlohmann::ordered_json document, int indent) {
    MakeValidUtf8(document);
    return document.dump(indent);
}

void WriteJsonValue(TJsonWriter& writer, const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::object:
        writer.BeginObject();
        for (const auto& [key, item] : value.items()) {
            // These names are known only at run time, so they go through Of, which has them
            // checked and escaped as strings are.
            writer.Key(TJsonName::Of(key));
            WriteJsonValue(writer, item);
        }
        writer.EndObject();
        break;
    case nlohmann::ordered_json::value_t::array:
        if (value.empty()) {
            writer.EmptyArray();
            break;
        }
        writer.BeginArray();
        for (const nlohmann::ordered_json& item : value)
            WriteJsonValue(writer, item);
        writer.EndArray();
        break;
    case nlohmann::ordered_json::value_t::string:
        writer.String(value.get_ref<const std::string&>());
        break;
    case nlohmann::ordered_json::value_t::boolean:
        writer.Bool(value.get<bool>());
        break;
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
        writer.Number(value.get<std::int64_t>());
        break;
    default:
        // Diagnostics hold no other kind; a null or a float is written as the text of it.
        writer.String(value.dump());
        break;
    }
}
