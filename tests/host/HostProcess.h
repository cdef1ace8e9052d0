#pragma once
// Runs the built brelt-designer as a user would: a process with arguments and standard input,
// whose exit code, standard output and standard error the test reads; and a folder of real
// files for each test.
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct THostRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// The run has no display unless environment says otherwise: each entry NAME=value sets a
// variable for it, a bare NAME removes one. beforeInput, when given, runs after the program
// started and before its input is written.
THostRun RunHost(const std::vector<std::string>& args, const std::string& input = "",
                 const std::vector<std::string>& environment = {}, const std::function<void()>& beforeInput = {});

// Creates an SQLite database file from SQL statements.
void CreateDatabase(const std::string& path, const std::string& sql);

std::vector<std::string> Lines(const std::string& text);
