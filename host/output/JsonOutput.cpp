#include "host/output/JsonOutput.h"

#include "platform/rtl/MessageText.h"

namespace {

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
        if (!keysValid) {
            nlohmann::ordered_json renamed = nlohmann::ordered_json::object();
            for (auto& [key, item] : value.items())
                renamed[ValidUtf8(key)] = std::move(item);
            value = std::move(renamed);
        }
    }
}

} // namespace

std::string JsonText(nlohmann::ordered_json document, int indent) {
    MakeValidUtf8(document);
    return document.dump(indent);
}
