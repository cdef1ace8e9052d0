#pragma once
// Diagnostics as a worker process hands them to the process that forked it, and back, every
// part kept as it was (texts of any bytes, trailing blanks, a place's byte): a value of the
// JSON library's, which goes through the pipe as CBOR bytes.
#include "host/output/Diagnostic.h"

#include <nlohmann/json.hpp>

#include <vector>

nlohmann::ordered_json PackedDiagnostics(const std::vector<TDiagnostic>& diagnostics);
// Raises nlohmann::json::exception for a value that PackedDiagnostics did not make.
std::vector<TDiagnostic> UnpackedDiagnostics(const nlohmann::ordered_json& packed);
