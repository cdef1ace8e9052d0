// brelt-designer on binary form files: convert both ways, inspect and check as on the text,
// an edit saved in binary that changes only the mapping, and damaged files.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Written as the environment writes text, so that its conversion comes back byte for byte.
const std::string ModuleText = "object Module: TDataModule\n"
                               "  OldCreateOrder = False\n"
                               "  Height = 300\n" +
                               StorageTables() +
                               "  object Timer1: TSomeVendorTimer\n"
                               "    Interval = 500\n"
                               "    Caption = 'Caf'#233\n"
                               "  end\n"
                               "  object Storage: TWebDavStorageDB\n" +
                               WholeMapping +
                               "    Left = 10\n"
                               "  end\n"
                               "end\n";

// Each test starts from three files in a temporary folder: the database, the module as text, and
// the same module turned to binary by the program itself. The tests run the program as a separate
// process and judge it by its exit code, its output and the files it leaves.
class BinaryModuleTest : public ::testing::Test {
protected:
    // The text has to be written before the conversion reads it. If the conversion fails, the
    // ASSERT here keeps gtest from running the test body, which would have no binary file to work
    // on.
    void SetUp() override {
        CreateDatabase(Folder.File("storage.db"), StorageSchema);
        Folder.Write("Text.dfm", ModuleText);
        const THostRun run = RunHost({"convert", Folder.File("Text.dfm"), "--to", "binary", "--output", Binary()});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
    }
    std::string Binary() const { return Folder.File("Module.dfm"); }
    // With LF line ends, as the text written above has them.
    std::string AsText(const std::string& path) const {
        const THostRun run = RunHost({"convert", path, "--to", "text", "--eol", "lf"});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        return run.Out;
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(BinaryModuleTest, ConvertGoesBothWaysAndBackToTheSameText) {
    const std::string binary = Folder.Read("Module.dfm");
    // The length 15 is given because the literal contains zero bytes, at which a plain string
    // constructor would stop. It counts 3 header bytes, 11 letters of the class name in capitals
    // and a closing zero; the first 14 are compared.
    ASSERT_EQ(binary.substr(0, 14), std::string("\xFF\x0A\x00TDATAMODULE\x00", 15).substr(0, 14));
    EXPECT_EQ(AsText(Binary()), ModuleText);
    // A .dfm gets the environment's CR LF, unless --eol says otherwise; a text converted to text
    // keeps its own line ends.
    std::string crlf;
    for (const char c : ModuleText)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(RunHost({"convert", Binary(), "--to", "text"}).Out, crlf);
    EXPECT_EQ(RunHost({"convert", Folder.File("Text.dfm"), "--to", "text"}).Out, ModuleText);
    EXPECT_EQ(RunHost({"convert", Folder.File("Text.dfm"), "--to", "text", "--eol", "crlf"}).Out, crlf);
    const THostRun again = RunHost({"convert", Folder.File("Text.dfm"), "--to", "binary"});
    EXPECT_EQ(again.Out, binary) << "to standard output, the same bytes";
}

TEST_F(BinaryModuleTest, InspectAndCheckSayWhatTheySayOnTheText) {
    // The arguments on either side of the file name: {"check"} and {"Storage.FieldMapping"} become
    // check, the file, Storage.FieldMapping.
    struct TCommand {
        std::vector<std::string> Before;
        std::vector<std::string> After;
    };
    for (const TCommand& command : {TCommand{{"inspect"}, {}}, TCommand{{"--json", "inspect"}, {}},
                                    TCommand{{"check"}, {}}, TCommand{{"check"}, {"Storage.FieldMapping"}}}) {
        auto on = [&](const std::string& file) {
            std::vector<std::string> args = command.Before;
            args.push_back(file);
            args.insert(args.end(), command.After.begin(), command.After.end());
            return args;
        };
        const std::vector<std::string> onText = on(Folder.File("Text.dfm"));
        const std::vector<std::string> onBinary = on(Binary());
        const THostRun text = RunHost(onText);
        THostRun binary = RunHost(onBinary);
        // Measured against the run on the text and not against 0, since the claim is that both
        // formats are treated alike.
        EXPECT_EQ(binary.ExitCode, text.ExitCode) << onText[0] << binary.Err;
        // Two empty outputs would also be equal and prove nothing.
        EXPECT_FALSE(text.Out.empty()) << onText[0] << text.Err;
        // Only the module's own name differs, where the output gives it.
        std::string out = binary.Out;
        // Replaces each mention of the binary's path. The loop ends because the path put in does
        // not contain the one searched for.
        for (std::size_t at; (at = out.find(Binary())) != std::string::npos;)
            out.replace(at, Binary().size(), Folder.File("Text.dfm"));
        EXPECT_EQ(out, text.Out) << onText[0];
    }
}

TEST_F(BinaryModuleTest, AnEditSavesBinaryThatDiffersOnlyInTheMappingsLines) {
    // Read before the edit, which has no --output and so writes over this file.
    const std::string before = AsText(Binary());
    const THostRun run =
        RunHost({"edit", Binary(), "Storage.FieldMapping", "--script", "-"}, "type IPathField Path\nclick OK\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string saved = Folder.Read("Module.dfm");
    ASSERT_EQ(saved.substr(0, 3), std::string("\xFF\x0A\x00", 3)) << "saved in the format it came in";

    std::vector<std::string> expected = Lines(before);
    auto at = std::find(expected.begin(), expected.end(), "    FieldMapping.ItemMapping.PathField = 'Notes'");
    ASSERT_NE(at, expected.end());
    *at = "    FieldMapping.ItemMapping.PathField = 'Path'";
    // The script types only the path, yet the saved mapping also gains six more fields, directly
    // below PathField. The insert may move the vector's storage, so the iterator is not used after
    // it.
    expected.insert(at + 1, {"    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'",
                             "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'",
                             "    FieldMapping.ItemMapping.DataField = 'Data'",
                             "    FieldMapping.ItemMapping.ETagField = 'ETag'",
                             "    FieldMapping.ItemMapping.CreationDateField = 'CreationDate'",
                             "    FieldMapping.ItemMapping.ModifiedDateField = 'ModifiedDate'"});
    // Comparing all lines also shows that the rest came through unchanged, such as the timer of a
    // class from another vendor.
    EXPECT_EQ(Lines(AsText(Binary())), expected);
}

TEST_F(BinaryModuleTest, ADamagedFileIsOneLineWithItsByteAndExitTwo) {
    std::string binary = Folder.Read("Module.dfm");
    // Cuts five bytes off the end, so the header stays whole but promises more than follows.
    Folder.Write("Cut.dfm", binary.substr(0, binary.size() - 5));
    const THostRun cut = RunHost({"inspect", Folder.File("Cut.dfm")});
    EXPECT_EQ(cut.ExitCode, 2);
    // The numbers are worked out from the whole file. The stream starts at "TPF0", and its size
    // stands in the four bytes before it, which is the place the message names. For a stream of
    // 1000 bytes it would say that the header gives 1000, but only 995 follow.
    EXPECT_EQ(cut.Err, Folder.File("Cut.dfm") + ": error: at byte " + std::to_string(binary.find("TPF0") - 4) +
                           ": the resource header gives the stream " +
                           std::to_string(binary.size() - binary.find("TPF0")) + " bytes, but only " +
                           std::to_string(binary.size() - 5 - binary.find("TPF0")) + " follow\n");

    const THostRun convert =
        RunHost({"convert", Folder.File("Cut.dfm"), "--to", "text", "--output", Folder.File("Out.dfm")});
    EXPECT_EQ(convert.ExitCode, 2);
    EXPECT_EQ(Lines(convert.Err).size(), 1u) << convert.Err;
    // A failed conversion must not leave an output file, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(Folder.File("Out.dfm")));

    // A missing --to also exits with 2, so the message is what tells a wrong call from a damaged
    // file.
    const THostRun usage = RunHost({"convert", Binary()});
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_NE(usage.Err.find("convert needs --to text or --to binary"), std::string::npos) << usage.Err;
}
