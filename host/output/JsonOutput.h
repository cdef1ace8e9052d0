#pragma once
// The JSON text of a document whose strings come from outside: a name or a value that is not
// UTF-8 (a module in the ANSI code page, a file name of other bytes) is shown as Windows-1252
// decodes it, so that no text ever makes the output fail.
#include <nlohmann/json.hpp>

#include <string>

std::string JsonText(nlohmann::ordered_json document, int indent = -1);

class TJsonWriter;
// Writes a document made whole (a diagnostic's object) as the next value of a streamed one.
void WriteJsonValue(TJsonWriter& writer, const nlohmann::ordered_json& value);
