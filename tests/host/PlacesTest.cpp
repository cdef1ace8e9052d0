// Every message of the program that names a place in a file writes it one way,
// FILE:LINE:COLUMN: severity: text, as its own line: a module's syntax and load errors, check's
// problems and their notes, a script's errors, whatever the module's line ends and whether it
// is a text or a binary form file; in colour on a terminal only.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>

namespace {

// The items' path is the too short Notes, indented further than the environment indents it; the
// item roles left empty are required.
std::string ModuleText() {
    return "object Module: TDataModule\n" + StorageTables() +
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
           "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
           "      FieldMapping.ItemMapping.PathField = 'Notes'\n"
           "  end\n"
           "end\n";
}

std::string WithLineEnds(std::string text, const std::string& end) {
    std::string changed;
    for (const char c : text)
        changed += c == '\n' ? end : std::string(1, c);
    return changed;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class PlacesTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDatabase(Folder.File("storage.db"), StorageSchema); }
    std::string Write(const std::string& name, const std::string& text) {
        Folder.Write(name, text);
        return Folder.File(name);
    }

    TTempFolder Folder;
};

} // namespace

// An error at a place is the line a compiler writes, alone, without the program's name, so
// that a problem matcher reads its file; an error at no place names the program.
TEST_F(PlacesTest, AnErrorAtAPlaceIsItsOwnLineAsCompilersWriteIt) {
    std::string broken = ModuleText();
    broken.replace(broken.find("TableName = 'items'"), 19, "TableName = = 'items'");
    const std::string module = Write("Module.dfm", broken);
    const THostRun check = RunHost({"check", module});
    EXPECT_EQ(check.ExitCode, 2);
    EXPECT_EQ(check.Err, module + ":8:17: error: expected a value but found '='\n");

    const THostRun script = RunHost({"edit", Write("Good.dfm", ModuleText()), "Storage.FieldMapping", "--script", "-"},
                                    "dump\n   click OK\n");
    EXPECT_EQ(script.ExitCode, 2);
    EXPECT_EQ(script.Err, "<stdin>:2:4: error: a message dialog appeared and no answer was given for it\n")
        << "at the action's verb";

    const THostRun missing = RunHost({"check", Folder.File("none.dfm")});
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_TRUE(missing.Err.starts_with("brelt-designer: " + Folder.File("none.dfm"))) << missing.Err;
}

// CR, LF and CR LF each end one line, and a column counts characters, in a module's problems,
// its errors and a script's.
TEST_F(PlacesTest, EveryLineEndIsOneLineAndAColumnCountsCharacters) {
    const std::string lf = Write("Module.dfm", ModuleText());
    const THostRun expected = RunHost({"check", lf});
    ASSERT_EQ(expected.ExitCode, 1) << expected.Err;
    EXPECT_NE(expected.Out.find(lf + ":19:7: error: Current size for field Item Path is 10 bytes"), std::string::npos)
        << expected.Out;
    EXPECT_NE(expected.Out.find(lf + ":16:3: note: the dialog suggests 'Data'"), std::string::npos) << expected.Out;
    for (const std::string end : {"\r\n", "\r"}) {
        const std::string module = Write("Ends.dfm", WithLineEnds(ModuleText(), end));
        const THostRun run = RunHost({"check", module});
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_EQ(Replaced(run.Out, module, lf), expected.Out) << (end == "\r" ? "CR" : "CR LF");

        // The '%' stands after 'ÜÜ', whose four bytes are two characters.
        std::string broken = WithLineEnds(ModuleText(), end);
        broken.replace(broken.find("    TableName = 'items'"), 23, "    Caption = '\xC3\x9C\xC3\x9C' %");
        const THostRun error = RunHost({"check", Write("Broken.dfm", broken)});
        EXPECT_EQ(error.Err, Folder.File("Broken.dfm") + ":8:20: error: invalid character '%'\n");

        const THostRun script =
            RunHost({"edit", lf, "Storage.FieldMapping", "--script", "-"}, WithLineEnds("dump\n\n  wiggle\n", end));
        EXPECT_EQ(script.Err, "<stdin>:3:3: error: unknown action 'wiggle' (type, pick, click, key, answer, close or "
                              "dump)\n");
    }
}

// A binary module has no lines: its places are those of the text that convert writes for it.
TEST_F(PlacesTest, ABinaryModulesPlacesAreThoseOfItsTextConversion) {
    const std::string text = Write("Module.dfm", ModuleText());
    const std::string binary = Folder.File("Binary.dfm");
    ASSERT_EQ(RunHost({"convert", text, "--to", "binary", "--output", binary}).ExitCode, 0);
    const std::string converted = Folder.File("Converted.dfm");
    ASSERT_EQ(RunHost({"convert", binary, "--to", "text", "--output", converted}).ExitCode, 0);
    const THostRun ofBinary = RunHost({"check", binary});
    const THostRun ofText = RunHost({"check", converted});
    EXPECT_EQ(ofBinary.ExitCode, 1) << ofBinary.Err;
    EXPECT_NE(ofBinary.Out.find(binary + ":"), std::string::npos) << ofBinary.Out;
    EXPECT_EQ(Replaced(ofBinary.Out, binary, converted), ofText.Out);
    // The conversion lays the text out anew, indented as the environment indents: its places
    // are not the original text's.
    EXPECT_NE(Replaced(ofBinary.Out, binary, text), RunHost({"check", text}).Out);
}

// Colour only on a terminal, and not there when NO_COLOR is set: errors red, notes cyan.
TEST_F(PlacesTest, TextIsColouredOnATerminalOnly) {
    const std::string module = Write("Module.dfm", ModuleText());
    const std::string red = "\x1b[1;31merror:\x1b[0m ";
    const std::string cyan = "\x1b[1;36mnote:\x1b[0m ";
    const THostRun terminal = RunHostOnTerminal({"check", module}, true, false, {"NO_COLOR"});
    EXPECT_EQ(terminal.ExitCode, 1) << terminal.Err;
    EXPECT_NE(terminal.Out.find("\x1b[1m" + module + ":19:7:\x1b[0m " + red + "Current size for field Item Path"),
              std::string::npos)
        << terminal.Out;
    EXPECT_NE(terminal.Out.find(cyan + "the dialog suggests 'Data'"), std::string::npos) << terminal.Out;
    for (const THostRun& plain : {RunHostOnTerminal({"check", module}, true, false, {"NO_COLOR=1"}),
                                  RunHostOnTerminal({"check", module}, false, true, {"NO_COLOR"})}) {
        EXPECT_EQ(plain.ExitCode, 1);
        EXPECT_EQ(plain.Out.find('\x1b'), std::string::npos) << plain.Out;
        EXPECT_EQ(plain.Out, RunHost({"check", module}).Out);
    }

    const THostRun error = RunHostOnTerminal({"check", module, "Nobody.FieldMapping"}, false, true, {"NO_COLOR"});
    EXPECT_EQ(error.ExitCode, 2);
    EXPECT_TRUE(error.Err.starts_with("brelt-designer: "))
        << "an error at no place is no compiler's line: " << error.Err;
    const std::string broken = Write("Broken.dfm", "object A: TDataModule\n  Tag = =\nend\n");
    const THostRun placed = RunHostOnTerminal({"check", broken}, false, true, {"NO_COLOR"});
    EXPECT_EQ(placed.Err, "\x1b[1m" + broken + ":2:9:\x1b[0m " + red + "expected a value but found '='\n");
}
