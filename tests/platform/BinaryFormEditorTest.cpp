// Editing a binary form file: only the edited value's bytes move, every other value keeps its
// type, width and kind of string, the resource header follows the stream's size, and a refused
// edit leaves the bytes.
#include "platform/classes/BinaryFormEditor.h"
#include "platform/classes/BinaryFormReader.h"
#include "platform/classes/BinaryFormWriter.h"
#include "platform/classes/FormEditor.h"
#include "platform/classes/FormFileEditor.h"
#include "platform/classes/FormWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

std::string Short(const std::string& s) { return static_cast<char>(s.size()) + s; }

// Written as no converter would: a 5 in an int32, a short text as a long string, a wide
// string and a UTF-8 one, so that a kept width or kind shows.
const std::string Props = Short("Width") + Bytes({4, 5, 0, 0, 0}) + Short("Caption") + Bytes({12, 2, 0, 0, 0}) + "Hi" +
                          Short("Hint") + Bytes({18, 1, 0, 0, 0, 'w', 0}) + Short("Font.Name") +
                          Bytes({20, 1, 0, 0, 0, 'u'});
const std::string Stream = "TPF0" + Short("TForm1") + Short("Form1") + Props + Bytes({0}) + Short("TButton") +
                           Short("Button1") + Bytes({0, 0, 0});
const std::string File = BinaryResourceHeader("TFORM1", Stream.size()) + Stream;
const std::size_t StreamBegin = File.size() - Stream.size();

std::uint32_t HeaderSize(const std::string& data) {
    const std::size_t at = StreamBegin - 4;
    return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8 |
           static_cast<unsigned char>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

} // namespace

TEST(BinaryFormEditor, AReplacedValueMovesOnlyItsOwnBytes) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    editor.SetValue("Form1", "Width", FormIntegerValue(1000));
    const std::string& data = editor.Data();
    const std::size_t at = File.find(Short("Width")) + 6;
    EXPECT_EQ(data.substr(0, at).substr(StreamBegin), File.substr(0, at).substr(StreamBegin));
    EXPECT_EQ(data.substr(at, 3), Bytes({3, 0xE8, 0x03})) << "the new value in the smallest type";
    EXPECT_EQ(data.substr(at + 3), File.substr(at + 5)) << "the long string, wide and UTF-8 strings keep their bytes";
    EXPECT_EQ(HeaderSize(data), Stream.size() - 2);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(ReadBinaryForm(data, "Form1.dfm")->Properties[0].Value.Integer(), 1000);
}

TEST(BinaryFormEditor, AStringReplacingAWideOrUtf8StringKeepsItsKind) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    editor.SetValue("", "Hint", FormStringValue("ab"));
    editor.SetValue("", "Font.Name", FormStringValue("cd"));
    editor.SetValue("", "Caption", FormStringValue("ef"));
    const std::string& data = editor.Data();
    EXPECT_NE(data.find(Short("Hint") + Bytes({18, 2, 0, 0, 0, 'a', 0, 'b', 0})), std::string::npos);
    EXPECT_NE(data.find(Short("Font.Name") + Bytes({20, 2, 0, 0, 0, 'c', 'd'})), std::string::npos);
    EXPECT_NE(data.find(Short("Caption") + Bytes({6, 2, 'e', 'f'})), std::string::npos)
        << "an ANSI string in the smallest kind";
}

TEST(BinaryFormEditor, AddsBesideItsGroupAndRemovesEverySetting) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    editor.SetValue("form1", "Font.Size", FormIntegerValue(9));
    editor.SetValue("Button1", "Caption", FormStringValue("OK"));
    EXPECT_EQ(WriteFormText(editor.Tree()), "object Form1: TForm1\n"
                                            "  Width = 5\n"
                                            "  Caption = 'Hi'\n"
                                            "  Hint = 'w'\n"
                                            "  Font.Name = 'u'\n"
                                            "  Font.Size = 9\n"
                                            "  object Button1: TButton\n"
                                            "    Caption = 'OK'\n"
                                            "  end\n"
                                            "end\n");
    editor.SetValue("Button1", "Caption", FormIdentifierValue("nil"));
    editor.RemoveProperty("Form1", "Font.Size");
    EXPECT_EQ(editor.Data(), File) << "adding and removing again gives the file back";
    editor.SetValue("Form1", "Caption", FormStringValue(""));
    const std::string caption = Short("Caption") + Bytes({12, 2, 0, 0, 0}) + "Hi";
    EXPECT_EQ(editor.Data().find(caption), std::string::npos);
    EXPECT_EQ(HeaderSize(editor.Data()), Stream.size() - caption.size());
}

TEST(BinaryFormEditor, ARefusedEditLeavesTheBytes) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    EXPECT_THROW(editor.SetValue("Nobody", "Tag", FormIntegerValue(1)), EFormEditError);
    EXPECT_THROW(editor.SetValue("Form1", "Bad Name", FormIntegerValue(1)), EFormEditError);
    const TFormValue single = TFormValue::OfFloat(1e300, 's');
    EXPECT_THROW(editor.SetValue("Form1", "Ratio", single), EFormEditError);
    editor.SetValue("Form1", "Width", FormIntegerValue(5));
    EXPECT_EQ(editor.Data(), File);
    EXPECT_FALSE(editor.Modified()) << "an equal value changes nothing";
}

TEST(FormFileEditor, ChoosesTheEditorByTheFirstBytes) {
    EXPECT_NE(dynamic_cast<TBinaryFormEditor*>(CreateFormFileEditor(File, "Form1.dfm").get()), nullptr);
    EXPECT_NE(dynamic_cast<TBinaryFormEditor*>(CreateFormFileEditor(Stream, "Form1.txt").get()), nullptr);
    const std::unique_ptr<TFormFileEditor> text = CreateFormFileEditor("object A: T\nend\n", "A.dfm");
    EXPECT_EQ(dynamic_cast<TBinaryFormEditor*>(text.get()), nullptr);
    text->SetValue("", "Tag", FormIntegerValue(1));
    EXPECT_EQ(text->Data(), "object A: T\n  Tag = 1\nend\n");
}
