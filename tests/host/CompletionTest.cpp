// The shell completions that the build writes: what bash and zsh offer for a command line typed
// so far, in a folder of module files and others.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct TCompletionCase {
    const char* Name;
    std::string Line;     // the words typed, the last one (maybe empty) being completed
    std::string Expected; // what the shell offers, sorted, one a line
};

// A folder with modules of both extensions in either case, a package, a script and a folder.
class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Shop.dfm", "Main.LFM", "notes.txt", "Pkg.bpl", "edit.script"})
            Folder.Write(name, "");
        std::filesystem::create_directory(Folder.File("forms"));
    }
    TTempFolder Folder;
};

// The completion's answers in the shell, the last word of each line completed as the shell
// would: the words in COMP_WORDS, bash's own part of "--format=" kept as it parts it.
std::string BashScript(const std::vector<TCompletionCase>& cases) {
    std::string script =
        "set -u\ncd \"$1\"\nsource \"$2\"\ncomplete -p brelt-designer\n"
        "ask() { COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=();\n"
        "  _brelt_designer; if ((${#COMPREPLY[@]})); then printf '%s\\n' \"${COMPREPLY[@]}\" | sort; fi; echo --; }\n";
    for (const TCompletionCase& c : cases)
        script += "ask " + c.Line + "\n";
    return script;
}

// The answers split at each "--" line, after the first lines (what complete -p says).
std::vector<std::string> Answers(const std::string& out, std::string& header) {
    std::vector<std::string> answers;
    std::string current;
    bool inHeader = true;
    for (const std::string& line : Lines(out)) {
        if (inHeader && line.rfind("complete ", 0) == 0) {
            header += line + "\n";
            continue;
        }
        inHeader = false;
        if (line == "--") {
            answers.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    return answers;
}

} // namespace

TEST_F(CompletionTest, BashOffersCommandsOptionsValuesAndModuleFiles) {
    const std::vector<TCompletionCase> cases = {
        {"a command begun", "brelt-designer ch", "check\n"},
        {"commands and module files first", "brelt-designer ''",
         "Main.LFM\nShop.dfm\ncheck\nconvert\nedit\nfix\nforms\nhelp\ninspect\nopen\npackages\n"},
        {"only module files and folders for a module", "brelt-designer check ''", "Main.LFM\nShop.dfm\nforms\n"},
        {"after an option and its value", "brelt-designer --package Pkg.bpl inspect S", "Shop.dfm\n"},
        {"a command's own options", "brelt-designer check Shop.dfm -",
         "--connect\n--connections\n--format\n--help\n--jobs\n--json\n--module\n--package\n--path-map\n--platform\n"
         "--version\n-h\n-j\n"},
        {"no other command's options", "brelt-designer convert Shop.dfm --t", "--to\n"},
        {"an option's words", "brelt-designer --format ''", "github\njson\nsarif\ntext\n"},
        {"a word after =", "brelt-designer --format = s", "sarif\n"},
        {"packages for --package", "brelt-designer --package ''", "Pkg.bpl\nforms\n"},
        {"any file or - for a script", "brelt-designer edit Shop.dfm S.P --script ''",
         "-\nMain.LFM\nPkg.bpl\nShop.dfm\nedit.script\nforms\nnotes.txt\n"},
        {"nothing for a number", "brelt-designer check -j ''", ""},
        {"commands for help", "brelt-designer help c", "check\nconvert\n"},
        {"no option after --", "brelt-designer inspect -- -", ""},
    };
    const THostRun run = RunHostProgram("/usr/bin/env",
                                        {"bash", "--norc", "--noprofile", "-c", BashScript(cases), "bash",
                                         Folder.Path().string(), BRELT_BASH_COMPLETION},
                                        "", {"LC_ALL=C"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::string header;
    const std::vector<std::string> answers = Answers(run.Out, header);
    EXPECT_EQ(header, "complete -o filenames -F _brelt_designer brelt-designer\n");
    ASSERT_EQ(answers.size(), cases.size()) << run.Out;
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(answers[i], cases[i].Expected) << cases[i].Name;
}

// zsh's completion runs in its completion system; here its helpers print what they were asked
// to offer, so that the function's choices show without a terminal.
TEST_F(CompletionTest, ZshOffersTheSameChoices) {
    const std::vector<TCompletionCase> cases = {
        {"a command or module files", "brelt-designer ch",
         "commands: check convert edit fix help inspect open packages\nfiles -g *.(#i)(dfm|lfm)(-.)\n"},
        {"a command's own options", "brelt-designer check Shop.dfm -",
         "options: --connect --connections --format --help --jobs --json --module --package --path-map --platform "
         "--version -h -j\n"},
        {"an option's words", "brelt-designer --to ''", "compadd -- text binary\n"},
        {"packages for --package", "brelt-designer --package ''", "files -g *.(#i)(bpl)(-.)\n"},
        {"any file or - for a script", "brelt-designer edit Shop.dfm S.P --script ''", "files\ncompadd -- -\n"},
        {"module files for a command's operands", "brelt-designer --json inspect ''", "files -g *.(#i)(dfm|lfm)(-.)\n"},
    };
    std::string script = "cd \"$1\"\ncompletion=$2\n"
                         "_describe() { local name=${@[-1]}; local -a names; names=(${(@)${(@P)name}%%:*});\n"
                         "  names=(${(o)names}); print -r -- \"${2}: ${(j: :)names}\"; }\n"
                         "_files() { print -r -- \"files${*:+ $*}\"; }\n"
                         "compadd() { print -r -- \"compadd $*\"; }\n";
    for (const TCompletionCase& c : cases)
        script += "words=(" + c.Line + "); CURRENT=${#words}; source \"$completion\"; print -- --\n";
    const std::filesystem::path zsh = "/usr/bin/zsh";
    ASSERT_TRUE(std::filesystem::exists(zsh)) << "zsh is installed by scripts/setup.sh tests";
    const THostRun run = RunHostProgram(
        zsh.string(), {"-f", "-c", script, "zsh", Folder.Path().string(), BRELT_ZSH_COMPLETION}, "", {"LC_ALL=C"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::string header;
    const std::vector<std::string> answers = Answers(run.Out, header);
    ASSERT_EQ(answers.size(), cases.size()) << run.Out;
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(answers[i], cases[i].Expected) << cases[i].Name;
}
