// The host on what a user or the system can feed it by mistake: files that are no module, text
// that is not UTF-8, output that cannot be written, memory that runs out. Each ends with one
// short line on stderr naming the file and the cause, exit code 2, and nothing written; and
// text that is merely unusual works.
#include "platform/rtl/BuildChecks.h"
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// PATH is put where the item mapping's path field goes.
std::string ModuleText(const std::string& path = "Notes", const std::string& database = "storage.db") {
    return "object Module: TDataModule\n" + StorageTables(database) +
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
           "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
           "    FieldMapping.ItemMapping.PathField = '" +
           path +
           "'\n"
           "  end\n"
           "end\n";
}

struct TRunSetup {
    std::string Output;      // standard output goes to this file; "" for a pipe
    rlim_t AddressSpace = 0; // bytes of address space the run may take; 0 for no bound
};

// Runs the host with its standard output on a file and stderr read back, as a shell would.
THostRun RunHostWith(const std::vector<std::string>& args, const TRunSetup& setup, const TTempFolder& folder) {
    const TDesignerArgv command(args);
    const std::string out = setup.Output.empty() ? folder.File("stdout.txt") : setup.Output;
    const std::string err = folder.File("stderr.txt");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int inFd = open("/dev/null", O_RDONLY);
        if (outFd < 0 || errFd < 0 || inFd < 0)
            _exit(126);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (setup.AddressSpace != 0) {
            const rlimit limit{setup.AddressSpace, setup.AddressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        char* noDisplay[] = {nullptr};
        execve(command.Program(), command.Argv(), noDisplay);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    THostRun run;
    run.ExitCode = ExitCodeOf(status);
    run.Err = folder.Read("stderr.txt");
    if (setup.Output.empty())
        run.Out = folder.Read("stdout.txt");
    return run;
}

class HostFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDatabase(Folder.File("storage.db"), StorageSchema);
        Folder.Write("Module.dfm", ModuleText());
    }
    std::string Module() const { return Folder.File("Module.dfm"); }

    TTempFolder Folder;
};

// The one line of stderr a failed run must end with.
void ExpectOneLineError(const THostRun& run, const std::string& part, const std::string& name) {
    EXPECT_EQ(run.ExitCode, 2) << name << ": " << run.Err;
    EXPECT_NE(run.Err.find(part), std::string::npos) << name << ": " << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << name << ": " << run.Err;
    EXPECT_LT(run.Err.size(), 400u) << name << ": the line is not short";
}

} // namespace

// Files that are no module, and a database that is no file, are named for what they are, and
// nothing hangs or takes the memory.
TEST_F(HostFaultsTest, WhatIsNoModuleIsNamedForWhatItIs) {
    ASSERT_EQ(mkfifo(Folder.File("fifo.dfm").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Folder.File("fifo.db").c_str(), 0600), 0);
    fs::create_directory(Folder.File("folder.dfm"));
    Folder.Write("utf16.dfm", std::string("\xFF\xFEo\0b\0j\0e\0c\0t\0", 14));
    Folder.Write("utf16-no-mark.dfm", std::string("o\0b\0j\0e\0c\0t\0", 12));
    Folder.Write("elf.dfm", std::string("\x7F"
                                        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                        20));
    Folder.Write("OnFifo.dfm", ModuleText("Notes", "fifo.db"));
    struct TCase {
        const char* Name;
        std::string Module;
        std::string Expected;
    };
    const TCase cases[] = {
        {"an endless device", "/dev/zero", "/dev/zero: is not a regular file"},
        {"a FIFO nobody writes to", Folder.File("fifo.dfm"), "fifo.dfm: is not a regular file"},
        {"a folder", Folder.File("folder.dfm"), "folder.dfm: is a directory"},
        {"UTF-16 with a byte-order mark", Folder.File("utf16.dfm"),
         "utf16.dfm:1:1: error: the file is in UTF-16 (little-endian)"},
        {"UTF-16 without one", Folder.File("utf16-no-mark.dfm"), "the file is in UTF-16 (little-endian)"},
        {"a program", Folder.File("elf.dfm"), "the file holds binary data, not a form description"},
        {"a database that is a FIFO", Folder.File("OnFifo.dfm"), "fifo.db': it is not a regular file"},
    };
    for (const TCase& c : cases)
        ExpectOneLineError(RunHost({"check", c.Module}), c.Expected, c.Name);
}

// --connections FILE is read as a module is: only a regular file within the bound, anything
// else named for what it is, and nothing hangs; and it is read only when a connection names a
// definition of it.
TEST_F(HostFaultsTest, AConnectionsFileIsReadOnlyWhenNeededAndOnlyFromARegularFile) {
    ASSERT_EQ(mkfifo(Folder.File("defs.fifo").c_str(), 0600), 0);
    fs::create_directory(Folder.File("defs.folder"));
    Folder.Write("defs.huge", "");
    fs::resize_file(Folder.File("defs.huge"), (256u << 20) + 1); // sparse: no disk is taken
    Folder.Write("defs.ini", "[Shop]\nDriverID=SQLite\nDatabase=storage.db\n");
    Folder.Write("Named.dfm", "object Module: TDataModule\n  object Conn: TFDConnection\n"
                              "    ConnectionDefName = 'Shop'\n  end\nend\n");
    const std::string named = Folder.File("Named.dfm");
    struct TCase {
        const char* Name;
        std::string Module;
        std::string Connections;
        std::string Expected; // a part of the one stderr line; "" for a run that succeeds
    };
    const TCase cases[] = {
        {"a folder", named, Folder.File("defs.folder"), Folder.File("defs.folder") + ": is a directory"},
        {"a FIFO nobody writes to", named, Folder.File("defs.fifo"),
         Folder.File("defs.fifo") + ": is not a regular file"},
        {"an endless device", named, "/dev/zero", "/dev/zero: is not a regular file"},
        {"a file above the bound", named, Folder.File("defs.huge"),
         Folder.File("defs.huge") + ": is larger than 256 MiB, more than any module or script"},
        {"no file", named, Folder.File("none.ini"), Folder.File("none.ini") + ": " + std::strerror(ENOENT)},
        {"a file of definitions", named, Folder.File("defs.ini"), ""},
        {"a device, with no connection naming a definition", Module(), "/dev/zero", ""},
        {"a FIFO, with no connection naming a definition", Module(), Folder.File("defs.fifo"), ""},
    };
    for (const TCase& c : cases) {
        const THostRun run = RunHost({"--connections", c.Connections, "inspect", c.Module});
        if (c.Expected.empty()) {
            EXPECT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err;
            EXPECT_EQ(run.Err, "") << c.Name;
        } else {
            ExpectOneLineError(run, "brelt-designer: " + c.Expected + "\n", c.Name);
        }
    }
    const THostRun read = RunHost({"--connections", Folder.File("defs.ini"), "inspect", named});
    EXPECT_NE(read.Out.find("  Conn: TFDConnection (unknown class)\n    connection SQLite 'storage.db'\n"),
              std::string::npos)
        << read.Out;
}

// A script's error quotes only the start of a long word, and a message dialog's lines stay out
// of the line; a script may start with a byte-order mark.
TEST_F(HostFaultsTest, ScriptErrorsAreOneShortLineAndAByteOrderMarkIsAccepted) {
    const std::string longWord(60000, 'w');
    struct TCase {
        const char* Name;
        std::string Script;
        std::string Expected;
    };
    const TCase cases[] = {
        {"a long unknown word", longWord + "\n", "<stdin>:1:1: error: unknown action 'wwwwwwww"},
        {"a long unknown control", "type " + longWord + " x\n", "there is no control named 'wwww"},
        {"an answer the message has no button for", "answer Cancel\nclick OK\n",
         "cannot answer mbCancel to the message dialog 'Current size for field Item Path is 10 bytes but"},
    };
    for (const TCase& c : cases) {
        const THostRun run = RunHost({"edit", Module(), "Storage.FieldMapping", "--script", "-"}, c.Script);
        ExpectOneLineError(run, c.Expected, c.Name);
        EXPECT_EQ(Folder.Read("Module.dfm"), ModuleText()) << c.Name;
    }

    const THostRun run = RunHost({"edit", Module(), "Storage.FieldMapping", "--script", "-"}, "\xEF\xBB\xBF"
                                                                                              "dump\nclose\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out).size(), 2u) << run.Out;
}

// Bytes that are not UTF-8, in a module's value or in a file's name, are shown as Windows-1252
// decodes them, and the JSON output holds them.
TEST_F(HostFaultsTest, TextThatIsNotUtf8NeverMakesTheJsonOutputFail) {
    Folder.Write("Ansi.dfm", ModuleText("Not\xE9s\x80"));
    const std::string oddName = Folder.File("M\xF6"
                                            "dul.dfm");
    Folder.Write("M\xF6"
                 "dul.dfm",
                 ModuleText());

    const THostRun edit =
        RunHost({"edit", Folder.File("Ansi.dfm"), "Storage.FieldMapping", "--script", "-"}, "dump\nclose\n");
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err;
    const json state = json::parse(Lines(edit.Out).at(0));
    EXPECT_EQ(state["controls"]["IPathField"]["text"], "Not\xC3\xA9s\xE2\x82\xAC") << "é and the euro sign";

    const THostRun check = RunHost({"--json", "check", Folder.File("Ansi.dfm")});
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    EXPECT_TRUE(json::accept(check.Out)) << check.Out;

    const THostRun inspect = RunHost({"--json", "inspect", oddName});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    EXPECT_EQ(json::parse(inspect.Out)["module"], Folder.File("M\xC3\xB6"
                                                              "dul.dfm"));
}

// Output that cannot be written is a failure, and an edit whose transcript was lost writes no
// module.
TEST_F(HostFaultsTest, OutputThatCannotBeWrittenEndsWithExitTwo) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
    };
    const std::string module = Module();
    const TCase cases[] = {
        {"packages", {"--json", "packages"}},
        {"inspect", {"--json", "inspect", module}},
        {"check with problems", {"check", module}},
        {"help", {"--help"}},
        {"an edit's transcript", {"edit", module, "Storage.FieldMapping", "--script", Folder.File("edit.script")}},
    };
    Folder.Write("edit.script", "dump\ntype IPathField Path\nanswer Yes\nclick OK\n");
    for (const TCase& c : cases) {
        const THostRun run = RunHostWith(c.Args, {"/dev/full"}, Folder);
        ExpectOneLineError(run, "standard output: cannot write the output (No space left on device)", c.Name);
        EXPECT_EQ(Folder.Read("Module.dfm"), ModuleText()) << c.Name;
    }
}

// A module too large for the memory the process may take is reported with its name. Its 66 MB
// of text and one node for each of its six million list items (24 bytes each) pass the bound
// with the process's own, however lean the rest of the reading gets.
TEST_F(HostFaultsTest, RunningOutOfMemoryNamesTheModule) {
    // The program is built as this test is.
    if (AddressesChecked)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the bound allows";
    std::string big = "object Module: TDataModule\n  object Holder: TSomeHolder\n    Items.Strings = (\n";
    for (int i = 0; i < 6'000'000; ++i)
        big += "      'ab'\n";
    big += "    )\n  end\nend\n";
    Folder.Write("Big.dfm", big);
    const THostRun run = RunHostWith({"check", Folder.File("Big.dfm")}, {"", 256u << 20}, Folder);
    ExpectOneLineError(run, Folder.File("Big.dfm") + ": out of memory while opening the module", "out of memory");
}

// What a person types is stored as the module holds its text: in UTF-8, as codes where its
// strings have them, or in the ANSI code page when the module is in it; a script's bytes that
// are no UTF-8 are that code page's.
TEST_F(HostFaultsTest, ATypedValueIsStoredInTheModulesOwnEncoding) {
    struct TCase {
        const char* Name;
        std::string Module;
        std::string Typed;
        std::string Stored;
    };
    const TCase cases[] = {
        {"a UTF-8 module, typed in UTF-8", ModuleText(), "Ch\xC3\xA9min", "'Ch\xC3\xA9min'"},
        {"a UTF-8 module, a script in the ANSI code page", ModuleText(), "Ch\xE9min", "'Ch\xC3\xA9min'"},
        {"an ANSI module, typed in UTF-8", ModuleText("Not\xE9s"), "Ch\xC3\xA9min \xE2\x82\xAC", "'Ch\xE9min \x80'"},
        {"an ANSI module, a character it lacks", ModuleText("Not\xE9s"), "\xE2\x88\x9A", "'?'"},
        // A module that writes characters beyond ASCII as codes, as the environment writes them.
        {"a module of codes, typed in UTF-8", ModuleText("Not'#233's"), "Per\xC3\xADodos", "'Per'#237'odos'"},
    };
    for (const TCase& c : cases) {
        Folder.Write("Module.dfm", c.Module);
        const THostRun run = RunHost({"edit", Module(), "Storage.FieldMapping", "--script", "-"},
                                     "type IPathField " + c.Typed + "\nanswer Yes\nclick OK\n");
        ASSERT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err;
        EXPECT_NE(Folder.Read("Module.dfm").find("    FieldMapping.ItemMapping.PathField = " + c.Stored + "\n"),
                  std::string::npos)
            << c.Name << ": " << Folder.Read("Module.dfm");
    }
}
