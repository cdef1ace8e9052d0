/*
 * Tests the mapping property editor from its registration to the result of a dialog run. SetUp
 * registers the package and puts an inspector over the fixture's designer; a test then selects
 * components and presses a property's dialog button. What the user does in the dialog is queued on
 * the memory widget set beforehand, because the press returns only after the dialog has ended. The
 * tests then compare the mapping objects, the designer's modified count and the widget set's
 * leftovers.
 */
#include "tests/support/MappingFixture.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/designide/SelectionProperties.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"
#include "registration/BreltWebDavRegDE.h"

namespace {

// A component that publishes two mappings, each its own object.
class TTwinStorage : public TComponent {
    BRELT_CLASS(TTwinStorage)

    explicit TTwinStorage(TComponent* owner) : TComponent(owner) {}
    TWebDavStorageDBFieldMapping* Primary() const { return FPrimary.get(); }
    TWebDavStorageDBFieldMapping* Backup() const { return FBackup.get(); }

private:
    // Both objects live as long as the component, and the getters lend them out without giving up
    // ownership.
    std::unique_ptr<TWebDavStorageDBFieldMapping> FPrimary = std::make_unique<TWebDavStorageDBFieldMapping>();
    std::unique_ptr<TWebDavStorageDBFieldMapping> FBackup = std::make_unique<TWebDavStorageDBFieldMapping>();
};

// The inspector test expects Primary before Backup, after the inherited properties, so the order
// here matters.
BRELT_DEFINE_CLASS(TTwinStorage, TComponent,
                   builder.Creatable()
                       .ReadOnlyProperty("Primary", &TTwinStorage::Primary)
                       .ReadOnlyProperty("Backup", &TTwinStorage::Backup))

HINSTANCE PackageModule() { return FindClassHInstance(TWebDavFieldMappingEditor::StaticClass()); }

// A designer whose module cannot list its components.
class TBrokenDesigner : public TComponentDesigner {
public:
    using TComponentDesigner::TComponentDesigner;
    // Makes the dialog's first load fail with an exception that the test can see coming out of the
    // button press.
    void GetComponentNames(const TTypeInfo*, const TGetStrProc&) override { throw Exception("the module is gone"); }
};

} // namespace

class EditorTest : public MappingTest {
protected:
    void SetUp() override {
        // The base comes first: it creates the Designer that the inspector is built on.
        MappingTest::SetUp();
        MemoryWidgetSet().Reset();
        BreltWebDavRegDE::Register();
        Inspector = std::make_unique<TInspector>(Designer);
    }
    void TearDown() override {
        // Takes back what SetUp registered, so the count of exactly one registration does not
        // depend on which tests ran earlier in the process.
        UnregisterModulePropertyEditors(PackageModule());
        MemoryWidgetSet().Reset();
        MappingTest::TearDown();
    }

    // Keeps the inspector's order, so comparing with a list checks order as well as presence.
    std::vector<std::string> OfferedNames() const {
        std::vector<std::string> names;
        for (const TInspectorRow& row : Inspector->Properties())
            names.push_back(row.Name);
        return names;
    }

    std::unique_ptr<TInspector> Inspector;
};

TEST_F(EditorTest, RegisterMakesExactlyOneRegistrationForEveryComponentAndName) {
    std::vector<TPropertyEditorRegistration> mine;
    for (const auto& r : PropertyEditorRegistrations())
        if (r.Module == PackageModule())
            mine.push_back(r);
    // Stops the test here on a wrong count, since the lines below index the first element.
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].PropertyType, &TWebDavStorageDBFieldMapping::StaticClass()->TypeInfo);
    // No component class narrows the registration, so the lookups below find the same editor for
    // two different component classes.
    EXPECT_EQ(mine[0].ComponentClass, nullptr);
    EXPECT_EQ(mine[0].PropertyName, "");
    EXPECT_EQ(mine[0].EditorClass.Class, TWebDavFieldMappingEditor::StaticClass());
    EXPECT_EQ(TWebDavFieldMappingEditor::StaticClass()->Parent, TClassProperty::StaticClass());

    for (const char* name : {"Primary", "Backup"}) {
        const TPropInfo* prop = TTwinStorage::StaticClass()->FindProperty(name);
        EXPECT_EQ(GetEditorClass(*prop, TTwinStorage::StaticClass()).Class, TWebDavFieldMappingEditor::StaticClass())
            << name;
    }
    const TPropInfo* fieldMapping = TWebDavStorageDB::StaticClass()->FindProperty("FieldMapping");
    EXPECT_EQ(GetEditorClass(*fieldMapping, TWebDavStorageDB::StaticClass()).Class,
              TWebDavFieldMappingEditor::StaticClass());
}

TEST_F(EditorTest, TheInspectorShowsADialogButtonForOneComponentAndNothingForTwo) {
    // The module owns the component and frees it in TearDown, so the test must not delete it.
    auto* twin = new TTwinStorage(Module.get());
    twin->SetName("Twin");
    Inspector->Select({twin});
    // A missing row would pass this loop unnoticed; the comparison of the whole list after it
    // catches that.
    for (const TInspectorRow& row : Inspector->Properties())
        if (row.Name == "Primary" || row.Name == "Backup") {
            EXPECT_EQ(row.Attributes, TPropertyAttributes{paDialog}) << row.Name;
            EXPECT_EQ(row.Editor->GetValue(), "(TWebDavStorageDBFieldMapping)") << "inherited value text";
        }
    EXPECT_EQ(OfferedNames(), (std::vector<std::string>{"Tag", "Left", "Top", "Primary", "Backup"}));

    auto* other = new TTwinStorage(Module.get());
    other->SetName("Other");
    Inspector->Select({twin, other});
    EXPECT_EQ(OfferedNames(), (std::vector<std::string>{"Tag", "Left", "Top"}))
        << "no mapping property while several components are selected";
}

TEST_F(EditorTest, EachPropertyOpensOnItsOwnMappingObject) {
    auto* twin = new TTwinStorage(Module.get());
    twin->SetName("Twin");
    twin->Backup()->ItemMapping()->SetDataSource(Source("ItemSource"));
    // The two paths differ, so the text the dialog shows tells which of the two objects it opened
    // on.
    twin->Backup()->ItemMapping()->PathField = "BackupPath";
    twin->Primary()->ItemMapping()->PathField = "PrimaryPath";
    Inspector->Select({twin});
    std::string shown;
    MemoryWidgetSet().Queue([&](TMemoryDriver& d) {
        shown = dynamic_cast<TComboBox*>(d.Form().FindComponent("IPathField"))->Text();
        d.Type("IPathField", "Edited");
    });
    // Answers the question that OK asks before it writes.
    MemoryWidgetSet().QueueAnswer(mbYes);
    MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.Click("OK"); });
    Inspector->PressDialogButton("Backup");
    EXPECT_EQ(shown, "BackupPath");
    EXPECT_EQ(twin->Backup()->ItemMapping()->PathField, "Edited") << "the property's own object, not a copy";
    EXPECT_EQ(twin->Primary()->ItemMapping()->PathField, "PrimaryPath");
    EXPECT_EQ(Designer->ModifiedCount(), 1);
}

TEST_F(EditorTest, AMappingWithoutDataSourcesOpensWithBothSidesAbsent) {
    Inspector->Select({Storage});
    // Both flags start as true, so a false afterwards also proves that the queued action ran and
    // read the boxes.
    bool categoryEnabled = true;
    bool itemEnabled = true;
    std::string errors;
    MemoryWidgetSet().Queue([&](TMemoryDriver& d) {
        categoryEnabled = dynamic_cast<TComboBox*>(d.Form().FindComponent("CListType"))->Enabled();
        itemEnabled = dynamic_cast<TComboBox*>(d.Form().FindComponent("IPathField"))->Enabled();
        errors = std::get<std::string>(GetPropValue(d.Form(), "ErrorText"));
        d.CloseWindow();
    });
    EXPECT_NO_THROW(Inspector->PressDialogButton("FieldMapping"));
    EXPECT_FALSE(categoryEnabled);
    EXPECT_FALSE(itemEnabled);
    // Searching from position 0 only tests the beginning: the two messages must come first and in
    // this order, and more text may follow.
    EXPECT_EQ(errors.rfind("Category DataSet is not allocated\nItem DataSet is not allocated\n", 0), 0u);
    EXPECT_EQ(Designer->ModifiedCount(), 0) << "the close box tells the designer nothing";
}

TEST_F(EditorTest, AFailedFirstLoadEndsEditBeforeTheDialogIsShown) {
    // Needs an inspector of its own, as the fixture's one is bound to the working designer.
    auto broken = std::make_shared<TBrokenDesigner>(*Module);
    TInspector inspector(broken);
    inspector.Select({Storage});
    bool shown = false;
    // Closes the dialog should it appear after all, so that the test fails instead of leaving it
    // open.
    MemoryWidgetSet().Queue([&](TMemoryDriver& d) {
        shown = true;
        d.CloseWindow();
    });
    EXPECT_THROW(inspector.PressDialogButton("FieldMapping"), Exception);
    EXPECT_FALSE(shown) << "the dialog is never shown";
    // The action is still waiting, which shows from the widget set's side that no dialog took it.
    EXPECT_EQ(MemoryWidgetSet().PendingActions(), 1u);
    EXPECT_EQ(broken->ModifiedCount(), 0);
}

TEST_F(EditorTest, EditDoesTheSameWhateverEndedTheDialog) {
    Mapping().ItemMapping()->SetDataSource(Source("ItemSource"));
    Inspector->Select({Storage});
    // OK comes last because it alone writes; the runs before it must leave the mapping and the
    // count untouched.
    const std::vector<TMemoryAction> endings = {
        [](TMemoryDriver& d) { d.Click("Cancel"); },
        [](TMemoryDriver& d) { d.CloseWindow(); },
        [](TMemoryDriver& d) { d.Click("OK"); },
    };
    int answers = 0;
    for (const TMemoryAction& end : endings) {
        MemoryWidgetSet().Queue(end);
        // Queued in every round, so that an ending which wrongly asked would get an answer and
        // show up in the totals below.
        MemoryWidgetSet().QueueAnswer(mbYes);
        ++answers;
        EXPECT_NO_THROW(Inspector->PressDialogButton("FieldMapping"));
        EXPECT_EQ(MemoryWidgetSet().PendingActions(), 0u);
    }
    // Totals over all three rounds: Cancel and the close box add 0 each and OK adds 1, for the
    // questions and for the modifications alike.
    EXPECT_EQ(MemoryWidgetSet().Dialogs().size(), 1u) << "only OK asked";
    EXPECT_EQ(Designer->ModifiedCount(), 1) << "only OK wrote";
    // A filled alias reads like CategoryID=ID; no key was chosen here, so only the sign is
    // written.
    EXPECT_EQ(Mapping().ItemMapping()->ForeignKeyAlias, "=");
}
