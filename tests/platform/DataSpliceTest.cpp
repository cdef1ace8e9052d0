// The splices an editor records of its edits take its bytes back to what they were, and forward
// again, in either file format: what the designer's undo and redo rest on.
#include "platform/forms/DataSplice.h"

#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Text = "object Form1: TForm\r\n"
                         "  Caption   =   'Orders'\r\n"
                         "  object Label1: TLabel\r\n"
                         "    Left = 8\r\n"
                         "    Caption = 'Name'\r\n"
                         "  end\r\n"
                         "end\r\n";

// A change, an addition and a removal in one journal, then another change in a second: two
// steps of a designer's history.
void EditInTwoSteps(TFormFileEditor& editor, std::vector<TDataSplice>& first, std::vector<TDataSplice>& second) {
    editor.RecordSplices(&first);
    editor.SetValue("Label1", "Left", FormIntegerValue(1000));
    editor.SetValue("Label1", "Top", FormIntegerValue(16));
    editor.RemoveProperty("Form1", "Caption");
    editor.RecordSplices(&second);
    editor.SetValue("Label1", "Caption", FormStringValue("Other"));
    editor.RecordSplices(nullptr);
    editor.SetValue("Label1", "Caption", FormStringValue("Other"));
}

} // namespace

TEST(DataSplice, TheSplicesOfEditsTakeTheBytesBackAndForwardInEitherFormat) {
    const std::string binary = WriteBinaryForm(ParseFormText(Text, "Form1.dfm").Root());
    for (const std::string& original : {Text, binary}) {
        const char* format = original == Text ? "text" : "binary";
        const std::unique_ptr<TFormFileEditor> editor = CreateFormFileEditor(original, "Form1.dfm");
        std::vector<TDataSplice> first;
        std::vector<TDataSplice> second;
        EditInTwoSteps(*editor, first, second);
        EXPECT_EQ(first.size(), original == Text ? 3u : 6u) << format << ": a binary edit moves its header's size too";
        EXPECT_EQ(second.size(), original == Text ? 1u : 2u) << format << ": an edit that changed nothing is none";
        const std::string after = editor->Data();

        editor->ReplaceData(SplicedData(editor->Data(), second, true));
        editor->ReplaceData(SplicedData(editor->Data(), first, true));
        EXPECT_EQ(editor->Data(), original) << format << ": every edit taken back, byte for byte";
        EXPECT_TRUE(SameFormObject(editor->Tree(), CreateFormFileEditor(original, "Form1.dfm")->Tree()))
            << format << ": the tree is the new bytes'";
        editor->ReplaceData(SplicedData(editor->Data(), first, false));
        editor->ReplaceData(SplicedData(editor->Data(), second, false));
        EXPECT_EQ(editor->Data(), after) << format;
        // The editor goes on editing the bytes it was given.
        editor->SetValue("Label1", "Left", FormIntegerValue(9));
        EXPECT_EQ(editor->Tree().Children[0].Properties[0].Value.Integer(), 9) << format;
    }
}

TEST(DataSplice, ASpliceThatDoesNotFitTheBytesIsRefused) {
    EXPECT_THROW(SplicedData("abc", {{1, "x", "y"}}, false), EInvalidOperation);
    EXPECT_THROW(SplicedData("abc", {{4, "", "y"}}, false), EInvalidOperation);
    EXPECT_EQ(SplicedData("abc", {{1, "b", "XY"}, {0, "a", ""}}, false), "XYc");
    EXPECT_EQ(SplicedData("XYc", {{1, "b", "XY"}, {0, "a", ""}}, true), "abc");
}
