// A module of megabytes, whose text the host gives back behind the load and reads back from the
// file where it needs it again (ReleasedText.h): what every command prints is what it prints of
// the text held whole (BRELT_RELEASED_TEXT=keep), lines and columns of the parts given back
// included.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>

#include <regex>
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
    EXPECT_NE(run.Err.find(Module() + "(" + std::to_string(LinesOf(head) + 2) + ":11)"), std::string::npos) << run.Err;
    ExpectAsWithTheWholeText({"check", Module()});
}
