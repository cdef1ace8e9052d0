// A module of megabytes, whose text the host gives back behind the load and reads back from the
// file where it needs it again (ReleasedText.h): what every command prints is what it prints of
// the text held whole (BRELT_RELEASED_TEXT=keep), lines and columns of the parts given back
// included; and a file changed on disk between two read backs is never read back as the text.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string Storage = StorageTables() + "  object Storage: TWebDavStorageDB\n"
                                              "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
                                              "    FieldMapping.CategoryMapping.DataField = 'Data'\n"
                                              "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
                                              "    FieldMapping.ItemMapping.PathField = 'Notes'\n"
                                              "  end\n";

// Components of an unknown class that keep their values, some with a reference that nothing
// resolves.
std::string Filler(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "  object " + prefix + std::to_string(i) +
                ": TVendorBox\n"
                "    Caption = 'caf\xC3\xA9'\n"
                "    Lines.Strings = (\n";
        for (int line = 0; line < 8; ++line)
            text += "      'Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor'\n";
        text += "      'end')\n";
        if (i % 500 == 7)
            text += "    Link = NoSuchComponent" + std::to_string(i) + "\n";
        text += "  end\n";
    }
    return text;
}

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Each place "file:LINE:" of the output, LINE moved by lines.
std::string MovedLines(const std::string& output, const std::string& file, int lines) {
    const std::regex place(std::regex_replace(file, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + ":([0-9]+):");
    std::string moved;
    auto at = output.cbegin();
    for (std::sregex_iterator it(output.begin(), output.end(), place), end; it != end; ++it) {
        moved.append(at, (*it)[1].first);
        moved += std::to_string(std::stoi((*it)[1].str()) + lines);
        at = (*it)[1].second;
    }
    moved.append(at, output.cend());
    return moved;
}

class LargeModuleTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDatabase(Folder.File("storage.db"), StorageSchema); }
    std::string Module() const { return Folder.File("Module.dfm"); }

    // What the host prints of the module, and what it prints with the text held whole.
    static void ExpectAsWithTheWholeText(const std::vector<std::string>& args, const std::string& input = "") {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const THostRun whole = RunHost(args, input, {"BRELT_RELEASED_TEXT=keep"});
        const THostRun released = RunHost(args, input);
        EXPECT_EQ(released.ExitCode, whole.ExitCode);
        EXPECT_EQ(released.Out, whole.Out);
        EXPECT_EQ(released.Err, whole.Err);
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(LargeModuleTest, CommandsPrintOfTheTextGivenBackWhatTheyPrintOfTheWholeText) {
    // Over two megabytes before the storage and a few hundred kilobytes after it.
    const std::string before = Filler(2800, "Box");
    const std::string head = "object Module: TDataModule\n  OldCreateOrder = False\n";
    Folder.Write("Module.dfm", head + before + Storage + Filler(300, "After") + "end\n");
    ASSERT_GT(before.size(), 2u << 20);

    // The storage's problems stand where they stand in the module without the filler, moved by
    // its lines.
    Folder.Write("Small.dfm", head + Storage + "end\n");
    const THostRun small = RunHost({"check", Folder.File("Small.dfm")});
    ASSERT_EQ(small.ExitCode, 1) << small.Err;
    const THostRun large = RunHost({"check", Module()});
    EXPECT_EQ(large.ExitCode, 1) << large.Err;
    std::string expected = MovedLines(small.Out, Folder.File("Small.dfm"), LinesOf(before));
    expected = std::regex_replace(expected, std::regex("Small\\.dfm"), "Module.dfm");
    EXPECT_EQ(large.Out, expected);

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"check", Module()},
                                                                                      {"--json", "check", Module()},
                                                                                      {"inspect", Module()},
                                                                                      {"--json", "inspect", Module()}})
        ExpectAsWithTheWholeText(args);
    ExpectAsWithTheWholeText({"edit", Module(), "Storage.FieldMapping", "--script", "-"}, "dump\nclose\n");
}

TEST_F(LargeModuleTest, ASyntaxErrorAfterTheTextGivenBackNamesItsLine) {
    const std::string before = Filler(2800, "Box");
    const std::string head = "object Module: TDataModule\n" + before;
    Folder.Write("Module.dfm", head + "  object Broken: TVendorBox\n    Tag = = 1\n  end\nend\n");
    const THostRun run = RunHost({"check", Module()});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find(Module() + ":" + std::to_string(LinesOf(head) + 2) + ":11: error: "), std::string::npos)
        << run.Err;
    ExpectAsWithTheWholeText({"check", Module()});
}

namespace {

// A module whose queries get their fields from the database, each far from the others, so that
// each is read back on its own, and with blank lines before the storage that only a count of
// lines reads back.
std::string QueriesModule() {
    return "object Module: TDataModule\n"
           "  object FDConnection1: TFDConnection\n"
           "    Params.Strings = (\n"
           "      'Database=storage.db'\n"
           "      'DriverID=SQLite')\n"
           "    LoginPrompt = False\n"
           "  end\n" +
           Filler(20, "Before") +
           "  object qryCategories: TFDQuery\n"
           "    Connection = FDConnection1\n"
           "    SQL.Strings = (\n"
           "      'select * from categories')\n"
           "  end\n" +
           Filler(20, "Between") +
           "  object qryItems: TFDQuery\n"
           "    Connection = FDConnection1\n"
           "    SQL.Strings = (\n"
           "      'select * from items')\n"
           "  end\n"
           "  object CategorySource: TDataSource\n"
           "    DataSet = qryCategories\n"
           "  end\n"
           "  object ItemSource: TDataSource\n"
           "    DataSet = qryItems\n"
           "  end\n" +
           std::string(6000, ' ') + "\n" + std::string(6000, ' ') + "\n" + "  object Storage: TWebDavStorageDB\n" +
           WholeMapping + "  end\n" + Filler(20, "After") + "end\n";
}

// The same bytes as someone else's edit leaves them: as many, other words and other lines.
std::string RewrittenInPlace(std::string text) {
    for (std::size_t at = 0; (at = text.find("Lorem", at)) != std::string::npos; at += 5)
        text.replace(at, 5, "LOREM");
    for (std::size_t at = 0; (at = text.find("      ", at)) != std::string::npos; at += 6)
        text.replace(at, 6, "  \n\n  ");
    return text;
}

} // namespace

// The tests' own build of the program rewrites the module in place around one read back of its
// text, keeping its size and time, and puts it back after: whatever the read back is for, and
// though an earlier one found the file as it was, it finds the change, and the command ends
// with nothing written, as a save would that found the file changed.
TEST_F(LargeModuleTest, AModuleChangedOnDiskBetweenTwoReadBacksIsNotReadBack) {
    if (const char* setting = std::getenv("BRELT_RELEASED_TEXT"); setting != nullptr && setting == std::string("keep"))
        GTEST_SKIP() << "BRELT_RELEASED_TEXT=keep reads nothing back";
    const std::string original = QueriesModule();
    const std::string theirs = RewrittenInPlace(original);
    ASSERT_EQ(theirs.size(), original.size());
    Folder.Write("Theirs.dfm", theirs);
    const std::string edit = "type IPathField Path\nclick OK\n";
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::string At;
    } cases[] = {
        {"a problem's line", {"check", Module()}, "line:1"},
        {"a part parsed again", {"edit", Module(), "Storage.FieldMapping", "--script", "-"}, "part:2"},
        {"the editor's whole read back", {"edit", Module(), "Storage.FieldMapping", "--script", "-"}, "whole:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Folder.Write("Module.dfm", original);
        const std::string log = Folder.File("read-backs.log");
        std::remove(log.c_str());
        const THostRun run = RunHostProgram(BRELT_DESIGNER_SEAMS_PATH, c.Args, edit,
                                            {"BRELT_TEST_CHANGE_AT_READ_BACK=" + c.At,
                                             "BRELT_TEST_CHANGED_MODULE=" + Folder.File("Theirs.dfm"),
                                             "BRELT_TEST_READ_BACK_LOG=" + log});
        EXPECT_EQ(run.ExitCode, 2) << run.Out << run.Err;
        EXPECT_EQ(run.Err, "brelt-designer: " + Module() + ": changed on disk since it was opened; nothing written\n");
        EXPECT_TRUE(Folder.Read("Module.dfm") == original) << "nothing written, and the file put back";
        std::set<std::string> entries;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(Folder.Path()))
            entries.insert(entry.path().filename().string());
        EXPECT_EQ(entries, (std::set<std::string>{"Module.dfm", "Theirs.dfm", "read-backs.log", "storage.db"}));
        // The read back that found the change came after another one, which found the file as
        // it was.
        const std::vector<std::string> readBacks = Lines(Folder.Read("read-backs.log"));
        const std::string reason = c.At.substr(0, c.At.find(':'));
        int seen = 0;
        std::size_t changed = 0;
        while (changed < readBacks.size() &&
               (readBacks[changed] != reason || ++seen < std::stoi(c.At.substr(reason.size() + 1))))
            ++changed;
        ASSERT_LT(changed, readBacks.size()) << "no such read back";
        EXPECT_GT(changed, 0u);
    }
}
