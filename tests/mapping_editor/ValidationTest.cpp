/*
 * Checks what Validate reports and what it leaves alone: the text and order of the error lines,
 * the colour of the boxes, and the state after a dataset raises. Prepare loads a dialog and then
 * overwrites its data sources and texts, so validation sees the case's values and not the
 * mapping's or a suggestion.
 */
#include "tests/support/MappingFixture.h"
#include "tests/support/ValidationCases.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

namespace {

// A field whose type the data-access layer cannot tell.
class TFailingField : public TField {
public:
    explicit TFailingField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { throw EDatabaseError("the field's type cannot be read"); }
};

} // namespace

class ValidationTest : public MappingTest {
protected:
    void Prepare(const char* categorySource, const char* itemSource,
                 const std::map<std::string, std::string>& overrides) {
        TSFieldMappingEdit& dialog = CreateDialog();
        dialog.ReloadItems(false);
        // Assigned directly and not through the boxes, so no reload follows to replace the texts
        // set below.
        dialog.CategoryDS = *categorySource ? Source(categorySource) : nullptr;
        dialog.ItemDS = *itemSource ? Source(itemSource) : nullptr;
        for (const auto& [name, text] : ValidTexts)
            Box(name).SetText(text);
        // Has to come after the valid texts, which would otherwise overwrite what the case wants
        // to test.
        for (const auto& [name, text] : overrides)
            Box(name).SetText(text);
    }
};

TEST_F(ValidationTest, LinesOrderAndColours) {
    for (const ValidationCase& c : ValidationCases) {
        Prepare(c.CategorySource, c.ItemSource, c.Texts);
        // A run before must not leak into this one: paint everything red first.
        for (const char* name : ComboNames)
            Box(name).SetColor(clRed);
        const bool passed = Dialog->Validate();
        EXPECT_EQ(passed, c.ErrorText.empty()) << c.Name;
        EXPECT_EQ(Dialog->ErrorText, c.ErrorText) << c.Name;
        EXPECT_EQ(Dialog->ErrorLst, nullptr) << c.Name;
        for (const char* name : ComboNames)
            EXPECT_EQ(Box(name).Color(), c.Red.count(name) ? clRed : clWindow) << c.Name << ": " << name;
    }
}

TEST_F(ValidationTest, ValidationChangesNoTextAndFiresNoEvent) {
    Prepare("", "ItemSource", {{"IPathField", " Path "}});
    int changes = 0;
    // Attached after Prepare, whose own SetText calls must not count.
    for (const char* name : ComboNames)
        Box(name).SetOnChange(TNotifyEvent{[&](TObject*) { ++changes; }, "Counter"});
    EXPECT_FALSE(Dialog->Validate());
    EXPECT_EQ(changes, 0) << "painting a box must not fire its change event";
    EXPECT_EQ(Box("IPathField").Text(), " Path ");
    EXPECT_EQ(Dialog->CategoryDS, nullptr);
}

TEST_F(ValidationTest, ARaisingDatasetLeavesTheLinesGatheredSoFar) {
    auto* failing = new TFailingField(Module.get());
    failing->SetFieldName("Data");
    failing->SetDataSet(dynamic_cast<TDataSet*>(Module->FindComponent("Empty")));
    // The category side is checked first, so the line for its empty list type is already gathered
    // when reading the item field's type raises.
    Prepare("CategorySource", "EmptySource", {{"CListType", ""}});
    EXPECT_THROW(Dialog->Validate(), EDatabaseError);
    EXPECT_EQ(Dialog->ErrorText, "Category List Type is a required field \n");
    EXPECT_EQ(Dialog->ErrorLst, nullptr) << "the list is released on the way out";
}
