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
// The same of another build of the program (the tests' own, with a seam); empty: the built one.
THostRun RunHostProgram(std::string program, const std::vector<std::string>& args, const std::string& input = "",
                        const std::vector<std::string>& environment = {},
                        const std::function<void()>& beforeInput = {});

// The built program with standard output, standard error or both on a terminal of its own (a
// pseudo-terminal), the rest on pipes.
THostRun RunHostOnTerminal(const std::vector<std::string>& args, bool outOnTerminal, bool errOnTerminal,
                           const std::vector<std::string>& environment = {});
// What the others run: program empty for the built one.
THostRun RunHostWith(std::string program, const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& environment, const std::function<void()>& beforeInput,
                     bool outOnTerminal, bool errOnTerminal);

// The built program's command line as execve takes it, made before a fork: between fork and
// exec a child of a process with threads may only call what is async-signal-safe.
class TDesignerArgv {
public:
    // program: another build of it than the built one, when given.
    explicit TDesignerArgv(const std::vector<std::string>& args, std::string program = {});
    TDesignerArgv(const TDesignerArgv&) = delete;
    TDesignerArgv& operator=(const TDesignerArgv&) = delete;

    const char* Program() const { return FProgram.c_str(); }
    char* const* Argv() const { return FArgv.data(); }

private:
    std::string FProgram;
    std::vector<std::string> FArgs;
    std::vector<char*> FArgv;
};

// A waited-for child's exit code as a shell gives it: 128 and the signal's number for one that
// a signal ended.
int ExitCodeOf(int status);

// The folder the host and the packages are built into.
std::string BinFolder();

// Creates an SQLite database file from SQL statements.
void CreateDatabase(const std::string& path, const std::string& sql);

std::vector<std::string> Lines(const std::string& text);
