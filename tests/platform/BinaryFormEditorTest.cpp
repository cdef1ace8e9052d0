// Editing a binary form file: only the edited value's bytes move, every other value keeps its
// type, width and kind of string, the resource header follows the stream's size, and a refused
// edit leaves the bytes.
#include "platform/forms/BinaryFormEditor.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"
#include "tests/platform/FormEditCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Taking ints lets a list hold values such as 0xE8 and embedded zero bytes; a string built from a
// plain C literal would stop at the first zero.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// One length byte, then the text. The cast keeps just the low byte of the size, so the text must
// be at most 255 bytes long.
std::string Short(const std::string& s) { return static_cast<char>(s.size()) + s; }

// Written as no converter would: a 5 in an int32, a short text as a long string, a wide
// string and a UTF-8 one, so that a kept width or kind shows.
const std::string Props = Short("Width") + Bytes({4, 5, 0, 0, 0}) + Short("Caption") + Bytes({12, 2, 0, 0, 0}) + "Hi" +
                          Short("Hint") + Bytes({18, 1, 0, 0, 0, 'w', 0}) + Short("Font.Name") +
                          Bytes({20, 1, 0, 0, 0, 'u'});
// The zero after Props ends the root's properties. The last three end the button's properties, the
// button's children and the root's children, in that order. Stream is built from Props and File
// from Stream, so the three constants must stay in this order to be initialised before they are
// used.
const std::string Stream = "TPF0" + Short("TForm1") + Short("Form1") + Props + Bytes({0}) + Short("TButton") +
                           Short("Button1") + Bytes({0, 0, 0});
// The size given to the header is that of the bare stream, not counting the header itself.
const std::string File = BinaryResourceHeader("TFORM1", Stream.size()) + Stream;
const std::size_t StreamBegin = File.size() - Stream.size();

// Reads the header's last four bytes, low byte first. The offset comes from File, so the data must
// start with a header as long as File's. The lower three bytes go through unsigned char because a
// plain char of 0x80 or more could be negative and spoil the bits above it.
std::uint32_t HeaderSize(const std::string& data) {
    const std::size_t at = StreamBegin - 4;
    return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8 |
           static_cast<unsigned char>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

} // namespace

TEST(BinaryFormEditor, AReplacedValueMovesOnlyItsOwnBytes) {
    // The new value in the smallest type; the long string, wide and UTF-8 strings keep their
    // bytes, and the header's size follows the stream's.
    std::string stream = Stream;
    const std::size_t at = Stream.find(Short("Width")) + 6;
    stream.replace(at, 5, Bytes({3, 0xE8, 0x03}));
    const std::string edited = BinaryResourceHeader("TFORM1", stream.size()) + stream;
    ExpectEdit<TBinaryFormEditor>(
        File, [](TBinaryFormEditor& editor) { editor.SetValue("Form1", "Width", FormIntegerValue(1000)); }, edited,
        "Width", "Form1.dfm");
    EXPECT_EQ(HeaderSize(edited), Stream.size() - 2);
    EXPECT_EQ(ReadBinaryForm(edited, "Form1.dfm")->Properties[0].Value.Integer(), 1000);
}

TEST(BinaryFormEditor, AStringReplacingAWideOrUtf8StringKeepsItsKind) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    // An empty object name reaches the root, just as "Form1" does in the test above.
    editor.SetValue("", "Hint", FormStringValue("ab"));
    editor.SetValue("", "Font.Name", FormStringValue("cd"));
    editor.SetValue("", "Caption", FormStringValue("ef"));
    const std::string& data = editor.Data();
    // The length of a wide string counts 16-bit units, so "ab" has length 2 and four bytes of
    // text. The UTF-8 string below counts bytes.
    EXPECT_NE(data.find(Short("Hint") + Bytes({18, 2, 0, 0, 0, 'a', 0, 'b', 0})), std::string::npos);
    EXPECT_NE(data.find(Short("Font.Name") + Bytes({20, 2, 0, 0, 0, 'c', 'd'})), std::string::npos);
    EXPECT_NE(data.find(Short("Caption") + Bytes({6, 2, 'e', 'f'})), std::string::npos)
        << "an ANSI string in the smallest kind";
}

// The expected text shows where an added property lands: Font.Size follows Font.Name. Object names
// match without regard to case, since "form1" finds Form1.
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
    // Setting the identifier nil takes the property out instead of storing a nil value, which is
    // why the bytes can equal File again after the next call.
    editor.SetValue("Button1", "Caption", FormIdentifierValue("nil"));
    editor.RemoveProperty("Form1", "Font.Size");
    EXPECT_EQ(editor.Data(), File) << "adding and removing again gives the file back";
    // An empty string removes the property too. Name, type, length and text go together: 8 + 5 + 2
    // = 15 bytes, and the header's size drops by the same 15.
    editor.SetValue("Form1", "Caption", FormStringValue(""));
    const std::string caption = Short("Caption") + Bytes({12, 2, 0, 0, 0}) + "Hi";
    EXPECT_EQ(editor.Data().find(caption), std::string::npos);
    EXPECT_EQ(HeaderSize(editor.Data()), Stream.size() - caption.size());
}

TEST(BinaryFormEditor, ARefusedEditLeavesTheBytes) {
    TBinaryFormEditor editor(File, "Form1.dfm");
    EXPECT_THROW(editor.SetValue("Nobody", "Tag", FormIntegerValue(1)), EFormEditError);
    EXPECT_THROW(editor.SetValue("Form1", "Bad Name", FormIntegerValue(1)), EFormEditError);
    // A single reaches about 3.4e38, so 1e300 has no encoding as one and the edit has to fail
    // before any byte is changed.
    const TFormValue single = TFormValue::OfFloat(1e300, 's');
    EXPECT_THROW(editor.SetValue("Form1", "Ratio", single), EFormEditError);
    // 5 would fit an int8, but the file holds it as an int32. Values are compared by what they
    // mean, so setting an equal one does not rewrite it in the smaller type.
    editor.SetValue("Form1", "Width", FormIntegerValue(5));
    EXPECT_EQ(editor.Data(), File);
    EXPECT_FALSE(editor.Modified()) << "an equal value changes nothing";
}

namespace {

bool SameSpan(TFormSpan a, TFormSpan b) { return a.Begin == b.Begin && a.End == b.End; }

// Walks both trees side by side and compares the offsets of objects, headers, properties and
// values. Property spans are asked of the tree that owns the property, so both trees are passed
// along with the objects.
void ExpectSamePlaces(const TFormTree& edited, const TFormObject& a, const TFormTree& read, const TFormObject& b,
                      const std::string& step) {
    EXPECT_TRUE(SameSpan(a.Span, b.Span) && SameSpan(a.HeaderSpan, b.HeaderSpan)) << step << ": " << a.Name;
    // The loops index b by the size of a, so a differing count has to stop this call before it
    // reads past the end.
    ASSERT_EQ(a.Properties.size(), b.Properties.size()) << step << ": " << a.Name;
    for (std::size_t i = 0; i < a.Properties.size(); ++i)
        EXPECT_TRUE(SameSpan(edited.Span(a.Properties[i]), read.Span(b.Properties[i])) &&
                    SameSpan(a.Properties[i].Value.Span, b.Properties[i].Value.Span))
            << step << ": " << a.Name << "." << a.Properties[i].Name;
    ASSERT_EQ(a.Children.size(), b.Children.size()) << step;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        ExpectSamePlaces(edited, a.Children[i], read, b.Children[i], step);
}

} // namespace

// Through edits that grow, shrink, add and remove values of the root and of a child, the
// editor's tree is the one its bytes read as, every node where a reading puts it, and its layout
// the one they read with.
TEST(BinaryFormEditor, TheTreeStaysTheOneItsBytesReadAs) {
    struct TStep {
        const char* Name;
        const char* Object;
        const char* Property;
        TFormOwnedValue Value;
    };
    // The steps build on each other in one editor: the fourth removes the caption that the first
    // added. The button's bytes follow the root's properties, so an edit of the root that changes
    // their length also shifts the spans of the button.
    const TStep steps[] = {
        {"a child's value added", "Button1", "Caption", FormStringValue("A longer caption")},
        {"the root's value grows", "Form1", "Width", FormIntegerValue(100000)},
        {"the root's value shrinks", "Form1", "Caption", FormStringValue("H")},
        {"a child's value removed", "Button1", "Caption", FormStringValue("")},
        {"a value added to a group", "Form1", "Font.Size", FormIntegerValue(9)},
        {"a child's value added again", "Button1", "Tag", FormIntegerValue(7)},
    };
    TBinaryFormEditor editor(File, "Form1.dfm");
    for (const TStep& step : steps) {
        editor.SetValue(step.Object, step.Property, step.Value);
        TBinaryFormLayout layout;
        const TFormTree read = ReadBinaryForm(editor.Data(), "Form1.dfm", &layout);
        // This has to hold before the places are compared, as the walk pairs nodes by position.
        ASSERT_TRUE(SameFormObject(editor.Tree(), read.Root())) << step.Name;
        ExpectSamePlaces(editor.FormTree(), editor.Tree(), read, read.Root(), step.Name);
        EXPECT_EQ(editor.Layout().StreamEnd, layout.StreamEnd) << step.Name;
        EXPECT_EQ(HeaderSize(editor.Data()), layout.StreamEnd - layout.StreamBegin) << step.Name;
    }
}

// Only the edited object's bytes are read back, but at its depth, so that nesting that only the
// depth makes too deep is refused as a reading of the whole stream refuses it.
TEST(BinaryFormEditor, AnObjectIsReadBackAtItsDepth) {
    // A bare stream without a resource header. Each Level object leaves its list of children open,
    // so the next object nests inside it; the run of zeros after Inner closes those lists again.
    std::string stream = "TPF0" + Short("TForm1") + Short("Form1") + Bytes({0});
    for (int i = 0; i < 250; ++i)
        stream += Short("TComponent") + Short("Level" + std::to_string(i)) + Bytes({0});
    stream += Short("TComponent") + Short("Inner") + Bytes({0, 0});
    for (int i = 0; i < 250; ++i)
        stream += Bytes({0});
    stream += Bytes({0});
    TFormOwnedValue nested;
    TFormValue list = TFormValue::OfInteger(1);
    // Each pass wraps the value so far in a list of one item, giving eight lists around the
    // integer 1. Inner is the 252nd object from the top, so eight more levels go past the limit of
    // 256.
    for (int i = 0; i < 8; ++i) {
        TFormRange<TFormValue> items = nested.Arena().Make<TFormValue>(1);
        items[0] = list;
        list = TFormValue::OfList(items);
    }
    nested.Set(list);
    TBinaryFormEditor editor(stream, "Form1.dfm");
    // Stays empty if nothing is thrown, and the search for the message below then fails.
    std::string error;
    try {
        editor.SetValue("Inner", "Items", nested);
    } catch (const EFormEditError& e) {
        error = e.Message;
    }
    EXPECT_NE(error.find("the edit was not made, the file would not read back: nesting deeper than 256 levels"),
              std::string::npos)
        << error;
    EXPECT_EQ(editor.Data(), stream);
    // Level0 is the second object from the top, so two objects and eight lists stay well under the
    // limit.
    EXPECT_NO_THROW(editor.SetValue("Level0", "Items", nested)) << "the same nesting one object up fits";
}

// The content decides and the file name does not: a bare stream named .txt gets the binary editor,
// and text named .dfm does not.
TEST(FormFileEditor, ChoosesTheEditorByTheFirstBytes) {
    EXPECT_NE(dynamic_cast<TBinaryFormEditor*>(CreateFormFileEditor(File, "Form1.dfm").get()), nullptr);
    EXPECT_NE(dynamic_cast<TBinaryFormEditor*>(CreateFormFileEditor(Stream, "Form1.txt").get()), nullptr);
    const std::unique_ptr<TFormFileEditor> text = CreateFormFileEditor("object A: T\nend\n", "A.dfm");
    EXPECT_EQ(dynamic_cast<TBinaryFormEditor*>(text.get()), nullptr);
    text->SetValue("", "Tag", FormIntegerValue(1));
    EXPECT_EQ(text->Data(), "object A: T\n  Tag = 1\nend\n");
}

// A string of more than ASCII that a binary module gets is of the kind the module's own are:
// wide, UTF-8, in the ANSI code page, or, in a Free Pascal stream, of UTF-8 bytes; every other
// byte stays.
TEST(BinaryFormEditor, ANewStringTakesTheKindTheFilesStringsHave) {
    struct TCase {
        const char* Name;
        std::string Caption; // the value bytes of the file's own string
        const char* FileName;
        std::string Hint; // the value bytes the new one gets
    };
    const std::string typed = "Per\xC3\xADodos";
    const TCase cases[] = {
        {"wide strings", Bytes({18, 1, 0, 0, 0, 0xE9, 0}), "Module.dfm",
         Bytes({18, 8, 0, 0, 0, 'P', 0, 'e', 0, 'r', 0, 0xED, 0, 'o', 0, 'd', 0, 'o', 0, 's', 0})},
        {"UTF-8 strings", Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9}), "Module.dfm", Bytes({20, 9, 0, 0, 0}) + typed},
        {"strings in the ANSI code page", Bytes({6, 1, 0xE9}), "Module.dfm", Bytes({6, 8}) + "Per\xEDodos"},
        {"a Free Pascal stream's UTF-8 bytes", Bytes({6, 2, 0xC3, 0xA9}), "Module.lfm", Bytes({6, 9}) + typed},
    };
    for (const TCase& c : cases) {
        const std::string head = "TPF0" + Short("TForm1") + Short("Form1") + Short("Caption") + c.Caption;
        const std::string before = head + Bytes({0, 0});
        ExpectEdit<TBinaryFormEditor>(
            before, [&](TBinaryFormEditor& editor) { editor.SetValue("", "Hint", FormStringValue(typed)); },
            head + Short("Hint") + c.Hint + Bytes({0, 0}), c.Name, c.FileName);
    }
}
