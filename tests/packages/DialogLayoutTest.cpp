// What the host learns of an editor's dialog by driving it over a throwaway copy, for the
// mapping package and for a second package whose dialog is laid out otherwise
// (fixtures/WiringDialogPackage.cpp): which stored value each box writes, the order in which
// the dialog validates its boxes, and that learning and checking leave the module as it was.
#include "tests/packages/PackageTestSupport.h"

#include "host/commands/HostPackages.h"
#include "host/dialog/DialogLayout.h"
#include "host/dialog/EditSession.h"
#include "host/document/ModuleDocument.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WiringModule.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Both halves of the mapping on datasets with field definitions, the item side's path too
// short and three of its roles empty.
const char* const MappingModule = "object Module: TDataModule\n"
                                  "  object Categories: TClientDataSet\n"
                                  "    FieldDefs = <\n"
                                  "      item\n"
                                  "        Name = 'Data'\n"
                                  "        DataType = ftWideMemo\n"
                                  "      end\n"
                                  "      item\n"
                                  "        Name = 'ListType'\n"
                                  "        DataType = ftWideString\n"
                                  "        Size = 32\n"
                                  "      end>\n"
                                  "  end\n"
                                  "  object Items: TClientDataSet\n"
                                  "    FieldDefs = <\n"
                                  "      item\n"
                                  "        Name = 'Path'\n"
                                  "        DataType = ftWideString\n"
                                  "        Size = 10\n"
                                  "      end>\n"
                                  "  end\n"
                                  "  object CategorySource: TDataSource\n"
                                  "    DataSet = Categories\n"
                                  "  end\n"
                                  "  object ItemSource: TDataSource\n"
                                  "    DataSet = Items\n"
                                  "  end\n"
                                  "  object Storage: TWebDavStorageDB\n"
                                  "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
                                  "    FieldMapping.CategoryMapping.DataField = 'Data'\n"
                                  "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
                                  "    FieldMapping.ItemMapping.PathField = 'Path'\n"
                                  "  end\n"
                                  "end\n";

// Fixture for tests that load one real package, open a module whose classes come from it, and ask
// what the host learnt of a property's dialog. Learnt layouts outlive a document, so TearDown has
// to drop them; otherwise a test could pass on what an earlier one had learnt.
class DialogLayoutTest : public PackageTest {
protected:
    // The module's components go before the packages whose classes they are, and what was
    // learnt of their dialogs with them, so that each test learns afresh.
    void TearDown() override {
        Document.reset();
        ForgetDialogLayouts();
        PackageTest::TearDown();
    }

    // The package is loaded first because the module's text names classes that the package brings,
    // and the text goes to disk because the document is opened by path. Every call writes the same
    // Module.dfm and replaces the document held before, so the returned reference holds only until
    // the next Open or Document.reset().
    TModuleDocument& Open(const std::string& package, const char* text) {
        Packages.push_back(LoadHostPackage(BinPath(package), &Splash));
        Folder.Write("Module.dfm", text);
        Document.emplace(Folder.File("Module.dfm"));
        return *Document;
    }

    // Folds a lookup into one comparable value with three outcomes: "untried" for a box the layout
    // lacks or has not tried yet, nullopt for a box that was tried and writes nothing, and
    // otherwise the path it writes. A misspelt box name therefore shows up as "untried" in the
    // failure message.
    std::optional<std::string> PathOf(const TDialogLayout& layout, const std::string& box) {
        const TBoxWrites* w = layout.Find(box);
        if (w == nullptr || !w->Tried)
            return "untried";
        return w->Path;
    }

    // Members are destroyed in reverse order, so the document would go before the packages and the
    // packages before the folder even without the reset in TearDown. Keep this order when adding
    // members.
    TTempFolder Folder;
    std::vector<THostPackage> Packages;
    std::optional<TModuleDocument> Document;
};

} // namespace

TEST_F(DialogLayoutTest, TheMappingDialogsBoxesWriteTheValuesOfTheirRoles) {
    TModuleDocument& document = Open(DesignPackageFile, MappingModule);
    // No sighting is passed here, and the boxes asserted below all come back tried, unlike in the
    // last test, where a sighting limits what is learnt.
    const TDialogLayout& layout = DialogLayoutOf(document, {"Storage", "FieldMapping"});
    EXPECT_EQ(layout.FormClass, "TSFieldMappingEdit");
    // Paths are relative to the edited property: the box gives "ItemMapping.PathField", while the
    // module's text spells the same value "FieldMapping.ItemMapping.PathField".
    EXPECT_EQ(PathOf(layout, "IPathField"), "ItemMapping.PathField");
    EXPECT_EQ(PathOf(layout, "CListType"), "CategoryMapping.ListTypeField");
    EXPECT_EQ(PathOf(layout, "DSC"), "CategoryMapping.DataSource") << "a box that reloads, picked";
    EXPECT_EQ(PathOf(layout, "DSI"), "ItemMapping.DataSource");
    // Several boxes may share one value, so a path alone does not identify a box.
    EXPECT_EQ(PathOf(layout, "IForeignKey1"), "ItemMapping.ForeignKeyAlias") << "two boxes, one value";
    EXPECT_EQ(PathOf(layout, "IForeignKey2"), "ItemMapping.ForeignKeyAlias");
    EXPECT_TRUE(layout.Find("DSC")->Reloads);
    EXPECT_FALSE(layout.Find("IPathField")->Reloads);
    // The whole list is compared, so a missing, extra or swapped box fails the test. Both data
    // sources come first, then the category boxes, then the item boxes.
    EXPECT_EQ(layout.ValidationOrder,
              (std::vector<std::string>{"DSC", "DSI", "CDataField", "CListType", "CService", "CSyncToken", "CUsername",
                                        "IDataField", "IContentType", "IItemState", "IETagField", "IPathField",
                                        "IModifiedDateTime", "ICreationDateField", "IForeignKey1", "IForeignKey2"}))
        << "the order of the dialog's own validation, not of its form (items first) nor of its tab order";
}

TEST_F(DialogLayoutTest, AnotherPackagesDialogIsLearntAlike) {
    TModuleDocument& document = Open("FixtureWiring.bpl", WiringRigText);
    const TDialogLayout& layout = DialogLayoutOf(document, {"Gauge1", "Wiring"});
    EXPECT_EQ(layout.FormClass, "TFixtureWiringDialog");
    EXPECT_EQ(PathOf(layout, "HighBox"), "Range.High") << "a nested value";
    EXPECT_EQ(PathOf(layout, "SourceBox"), "Source");
    EXPECT_EQ(PathOf(layout, "PeerBox"), "Peer") << "a list a person only picks from";
    EXPECT_EQ(PathOf(layout, "NoteBox"), std::nullopt) << "a box that writes nothing";
    // NoteBox writes nothing and still has its place here: the order covers the boxes that are
    // validated, not just those that store a value.
    EXPECT_EQ(layout.ValidationOrder,
              (std::vector<std::string>{"SourceBox", "TargetBox", "LowBox", "HighBox", "PeerBox", "NoteBox"}));
}

TEST_F(DialogLayoutTest, LearningAndCheckingLeaveTheModuleAsItWas) {
    struct TCase {
        std::string Package;
        const char* Text;
        TPropertyPath Path;
    };
    for (const TCase& c : {TCase{DesignPackageFile, MappingModule, {"Storage", "FieldMapping"}},
                           TCase{"FixtureWiring.bpl", WiringRigText, {"Gauge2", "Wiring"}}}) {
        SCOPED_TRACE(c.Package);
        TModuleDocument& document = Open(c.Package, c.Text);
        // Refers into the document, so it must not be used once Document.reset() has run at the
        // end of the pass.
        TComponent& component = *document.FindComponent(c.Path.Component);
        // Taken before the first check, so that the comparison below would catch a value written
        // either while learning or while checking.
        const std::vector<TLeafValue> before = SnapshotProperty(component, c.Path.Property);
        const int components = document.Root().ComponentCount();
        // The first check learns the dialog, on a copy whose dialog writes and says Modified.
        EXPECT_FALSE(CheckProperty(document, c.Path).empty());
        EXPECT_TRUE(ChangedLeaves(before, SnapshotProperty(component, c.Path.Property)).empty());
        // Compared with zero rather than with an earlier count, so opening the module must not
        // count as a change either.
        EXPECT_EQ(document.Designer()->ModifiedCount(), 0) << "the module was not told of any change";
        EXPECT_EQ(document.Root().ComponentCount(), components) << "the copy was never part of the module";
        // One test opens two modules, so each pass clears up by itself, in the order TearDown
        // uses: the components first, then the packages their classes come from.
        Document.reset();
        Packages.clear();
    }
}

TEST_F(DialogLayoutTest, EachCheckLearnsWhatPlacesItsOwnRedBoxes) {
    // The first gauge's dialog faults its note alone, the second's its source and its low end
    // too: boxes the first check did not need.
    TModuleDocument& document = Open("FixtureWiring.bpl", "object Rig: TDataModule\n"
                                                          "  object GaugeA: TFixtureGauge\n"
                                                          "    Wiring.Source = 'a'\n"
                                                          "    Wiring.Target = 'b'\n"
                                                          "    Wiring.Range.Low = '1'\n"
                                                          "    Wiring.Range.High = '2'\n"
                                                          "    Wiring.Peer = GaugeB\n"
                                                          "  end\n"
                                                          "  object GaugeB: TFixtureGauge\n" // 9
                                                          "    Wiring.Range.Low = ''\n"
                                                          "    Wiring.Target = 't'\n"
                                                          "    Wiring.Source = ''\n"
                                                          "    Wiring.Range.High = 'h'\n"
                                                          "    Wiring.Peer = GaugeA\n"
                                                          "  end\n"
                                                          "end\n");
    // Runs a full check on each call, which may extend what is learnt, and turns each problem into
    // "line:column text", such as "12:5 the source is empty".
    auto placed = [&](const TPropertyPath& path) {
        std::vector<std::string> lines;
        for (const TCheckProblem& p : CheckProperty(document, path))
            lines.push_back(std::to_string(p.Line) + ":" + std::to_string(p.Column) + " " + p.Text);
        return lines;
    };
    // The note has no stored value to point at, so its problem is placed on the component itself:
    // "object GaugeA" is the second line and starts after two spaces, hence 2:3.
    EXPECT_EQ(placed({"GaugeA", "Wiring"}), (std::vector<std::string>{"2:3 the note asks a question"}));
    // What the first check learnt: a sighting of what it knows asks for nothing more.
    const TDialogSighting known{"TFixtureWiringDialog", {"NoteBox"}};
    const TDialogLayout& layout = DialogLayoutOf(document, {"GaugeA", "Wiring"}, &known);
    EXPECT_EQ(PathOf(layout, "NoteBox"), std::nullopt);
    // Must stay ahead of the GaugeB check below, which needs SourceBox and so has it learnt.
    EXPECT_EQ(PathOf(layout, "SourceBox"), "untried") << "a box no check needed yet";
    EXPECT_EQ(placed({"GaugeB", "Wiring"}),
              (std::vector<std::string>{"12:5 the source is empty", "10:5 the low end is empty",
                                        "9:3 the note asks a question"}))
        << "the boxes the first check did not need, learnt for the second, in the dialog's order";
}
