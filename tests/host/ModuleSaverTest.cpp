// Saving a module after an edit writes each changed value under the property in the form the
// loader reads back, whatever its kind, and only those lines.
#include "host/document/ModuleSaver.h"

#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/Label.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Label1 stores Font.Name but no Font.Style, so saving a style has to add a line beside a stored
// sibling, while its Caption is a stored value to replace in place. The tests compare whole files,
// so the indentation here matters too.
const char* const FormText = "object Form1: TForm\n"
                             "  Caption = 'Form1'\n"
                             "  object Label1: TLabel\n"
                             "    Caption = 'Name'\n"
                             "    Font.Name = 'Arial'\n"
                             "  end\n"
                             "end\n";

// The platform is set up before a test opens a document and taken down after its body ends, by
// which time the documents, locals of the body, are already destroyed. Folder is a member and
// outlives both.
class ModuleSaver : public ::testing::Test {
protected:
    void SetUp() override {
        InitPlatform();
        Folder.Write("Unit1.dfm", FormText);
    }
    void TearDown() override { DonePlatform(); }

    TTempFolder Folder;
};

TEST_F(ModuleSaver, StoresASetOfANestedPersistentBesideItsSiblings) {
    TModuleDocument document(Folder.File("Unit1.dfm"));
    auto* label = dynamic_cast<TLabel*>(document.FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    const TPropertyPath path{"Label1", "Font"};
    // The snapshot has to be taken before the setter runs: the save is handed the leaf values from
    // before and after, and the edit is the difference between them. Here the path names the whole
    // Font, and the style is the one leaf that differs, so Font.Name keeps its line.
    const std::vector<TLeafValue> before = SnapshotProperty(*label, path.Property);
    label->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
    SaveEditedProperty(document, path, before, SnapshotProperty(*label, path.Property), Folder.File("Saved.dfm"));

    EXPECT_EQ(Folder.Read("Saved.dfm"), "object Form1: TForm\n"
                                        "  Caption = 'Form1'\n"
                                        "  object Label1: TLabel\n"
                                        "    Caption = 'Name'\n"
                                        "    Font.Name = 'Arial'\n"
                                        "    Font.Style = [fsBold, fsItalic]\n"
                                        "  end\n"
                                        "end\n");
    // Opening the saved file in a second document shows that the loader turns the written set back
    // into the same style, which the text comparison alone cannot show.
    TModuleDocument saved(Folder.File("Saved.dfm"));
    EXPECT_EQ(dynamic_cast<TLabel*>(saved.FindComponent("Label1"))->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
}

// The document's text goes to its editor, which changes it in place: after edits, what the
// document shows (its text, its tree, its places) is the edited module, and the save after the
// second edit writes both.
TEST_F(ModuleSaver, AfterAnEditTheDocumentShowsTheEditedText) {
    TModuleDocument document(Folder.File("Unit1.dfm"));
    auto* label = dynamic_cast<TLabel*>(document.FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    const TPropertyPath caption{"Label1", "Caption"};
    std::vector<TLeafValue> before = SnapshotProperty(*label, caption.Property);
    label->SetCaption("A longer caption");
    SaveEditedProperty(document, caption, before, SnapshotProperty(*label, caption.Property), document.Path());
    const TPropertyPath font{"Label1", "Font"};
    // The snapshot is taken afresh, for Font this time; the one above holds the caption. This save
    // goes to another file, so the new caption can reach it only through the document's own text.
    before = SnapshotProperty(*label, font.Property);
    label->Font()->SetStyle(TFontStyles{fsBold});
    SaveEditedProperty(document, font, before, SnapshotProperty(*label, font.Property), Folder.File("Saved.dfm"));

    const std::string expected = "object Form1: TForm\n"
                                 "  Caption = 'Form1'\n"
                                 "  object Label1: TLabel\n"
                                 "    Caption = 'A longer caption'\n"
                                 "    Font.Name = 'Arial'\n"
                                 "    Font.Style = [fsBold]\n"
                                 "  end\n"
                                 "end\n";
    EXPECT_EQ(Folder.Read("Saved.dfm"), expected);
    EXPECT_EQ(document.SourceText(), expected);
    const TFormObject& labelNode = document.Tree().Children[0];
    ASSERT_EQ(labelNode.Properties.size(), 3u);
    EXPECT_EQ(labelNode.Properties[0].Value.Text(), "A longer caption");
    EXPECT_EQ(document.FormTree().Position(labelNode.Properties[2].Value.Span.Begin).Line, 6);
}

// A value set back to its default is left out, as the environment leaves it out; one set away
// from it is written.
TEST_F(ModuleSaver, AValueAtItsDefaultIsLeftOutOfTheModule) {
    // This replaces the module SetUp wrote, so it has to come before the document is opened.
    Folder.Write("Unit1.dfm", "object Form1: TForm\n  object Label1: TLabel\n    Tag = 5\n  end\nend\n");
    TModuleDocument document(Folder.File("Unit1.dfm"));
    TComponent& label = *document.FindComponent("Label1");
    const TPropertyPath path{"Label1", "Tag"};
    // The snapshots here cover the whole component, while the path still names the one edited
    // property.
    std::vector<TLeafValue> before = SnapshotComponent(label);
    label.SetTag(0);
    SaveEditedProperty(document, path, before, SnapshotComponent(label), Folder.File("Saved.dfm"));
    EXPECT_EQ(Folder.Read("Saved.dfm"), "object Form1: TForm\n  object Label1: TLabel\n  end\nend\n");

    // The starting point is now Tag at 0, with no line in the text. The change to -1 therefore has
    // to put a line back, where the first save took out the stored 5.
    before = SnapshotComponent(label);
    label.SetTag(-1);
    SaveEditedProperty(document, path, before, SnapshotComponent(label), Folder.File("Saved.dfm"));
    EXPECT_EQ(Folder.Read("Saved.dfm"), "object Form1: TForm\n  object Label1: TLabel\n    Tag = -1\n  end\nend\n");
}

} // namespace
