// The help, the README's synopsis and the manual page say the same: each is written from the
// command table, and the README is the one of them a person edits by hand.
#include "host/commands/CommandTable.h"
#include "host/commands/HelpText.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The indented block that follows the README's heading "## brelt-designer", without its indent.
std::string ReadmeSynopsis() {
    const std::vector<std::string> lines = Lines(ReadFile(BRELT_SOURCE_DIR "/README.md"));
    std::string block;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (!inSection) {
            inSection = line == "## brelt-designer";
            continue;
        }
        if (line.empty() && block.empty())
            continue;
        if (line.rfind("    ", 0) != 0)
            break;
        block += line.substr(4) + "\n";
    }
    return block;
}

// A text's words, without the punctuation a sentence or a list puts around them, so that the
// help's layout and the manual page's compare by what they say.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        while (!word.empty() && std::string_view("(\"'").find(word.front()) != std::string_view::npos)
            word.erase(0, 1);
        while (!word.empty() && std::string_view(".,;:)\"'").find(word.back()) != std::string_view::npos)
            word.pop_back();
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// The pieces of a help that the manual page must hold, each whole: every paragraph, and every
// entry (a line indented by two with the lines indented deeper under it). The usage line and
// the headings ("Exit status:") are the manual page's own sections there.
std::vector<std::string> Pieces(const std::string& help) {
    std::vector<std::string> pieces;
    bool open = false;
    bool paragraph = false;
    for (const std::string& line : Lines(help)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line.rfind("usage:", 0) == 0 || (indent == 0 && line.back() == ':')) {
            open = false;
            continue;
        }
        const bool startsEntry = indent == 2 || (indent == 0 && !(open && paragraph));
        if (startsEntry || !open) {
            pieces.emplace_back();
            open = true;
            paragraph = indent == 0;
        }
        pieces.back() += " " + line;
    }
    return pieces;
}

bool HoldsRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

} // namespace

TEST(ManualTest, TheReadmeSynopsisIsTheHelpsFirstLines) {
    const std::string synopsis = SynopsisText();
    EXPECT_EQ(ReadmeSynopsis(), synopsis) << "README.md's block under '## brelt-designer' is the synopsis";
    const THostRun help = RunHost({"--help"});
    EXPECT_EQ(help.Out.substr(0, synopsis.size()), synopsis);
}

TEST(ManualTest, TheManualPageSaysEverythingTheHelpsSay) {
    EXPECT_EQ(ReadFile(BRELT_MANUAL_PAGE), ManualPage()) << "the build's manual page is written from the table";
    const THostRun rendered =
        RunHostProgram("/usr/bin/env", {"groff", "-man", "-Tascii", "-P-cbou", BRELT_MANUAL_PAGE});
    ASSERT_EQ(rendered.ExitCode, 0) << rendered.Err;
    EXPECT_EQ(rendered.Err, "") << "groff finds nothing wrong in the page";
    EXPECT_NE(rendered.Out.find("BRELT-DESIGNER(1)"), std::string::npos) << rendered.Out.substr(0, 400);
    const std::vector<std::string> page = Words(rendered.Out);
    std::vector<THostCommand> helps{THostCommand::Help};
    for (const TCommandEntry& command : CommandEntries())
        helps.push_back(command.Command);
    for (THostCommand command : helps) {
        const std::vector<std::string> pieces = Pieces(HelpText(command));
        EXPECT_GT(pieces.size(), 3u);
        for (const std::string& piece : pieces)
            EXPECT_TRUE(HoldsRun(page, Words(piece))) << "the manual page lacks:" << piece;
    }
    // What the test compares is compared at all: a piece the page does not say is found missing.
    EXPECT_FALSE(HoldsRun(page, Words("  --json                        the same as --format text")));
}
