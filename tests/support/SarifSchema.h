#pragma once
// Whether a SARIF log is valid against the standard's 2.1.0 schema, kept with the tests
// (tests/host/sarif): nothing is fetched.
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <string>

// What the validator kept with the tests says of a log: "" when it is valid.
inline std::string SchemaErrors(const TTempFolder& folder, const std::string& log) {
    folder.Write("log.sarif", log);
    const std::string command = "/usr/bin/python3 " + std::string(BRELT_SOURCE_DIR) +
                                "/tests/host/sarif/validate-sarif.py " + folder.File("log.sarif") + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "the validator did not start";
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return status == 0 ? "" : "the validator says (status " + std::to_string(status) + "): " + output;
}
