// The editors the inspector uses where no editor is registered: each takes the texts that are
// values of its property, sets every selected instance, tells the designer, and refuses any
// other text with a reason, changing nothing.
#include "platform/designide/StandardPropertyEditors.h"

#include "platform/designide/ComponentDesigner.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form with two labels and a combo box, and a designer for it whose count of modifications shows
// what the editors reported. The components are named because a reference property offers and
// finds them by name.
class StandardPropertyEditors : public ::testing::Test {
protected:
    StandardPropertyEditors() {
        Label1->SetName("Label1");
        Label2->SetName("Label2");
        Edit1->SetName("Edit1");
    }

    // The editor the inspector makes for that property of those instances.
    TPropertyEditorRef EditorOf(std::vector<TPersistent*> instances, const std::string& name) {
        // Looked up in the class of the first instance and used for all of them, so the list must
        // not be empty, the instances must share the property, and the name must exist, as the
        // result is dereferenced below.
        const TPropInfo* prop = instances.front()->ClassType()->FindProperty(name);
        TPropertyEditorRef editor =
            GetEditorClass(*prop, instances.front()->ClassType()).Create(Designer, static_cast<int>(instances.size()));
        // The editor is created for a fixed number of instances, and each slot is filled here
        // before a test uses it.
        for (std::size_t i = 0; i < instances.size(); ++i)
            editor->SetPropEntry(static_cast<int>(i), instances[i], prop);
        return editor;
    }

    // Declared first because the controls and the designer below are built on it. The form owns
    // the controls, so the fixture does not delete them.
    TForm Form{nullptr};
    TLabel* Label1 = new TLabel(&Form);
    TLabel* Label2 = new TLabel(&Form);
    TComboBox* Edit1 = new TComboBox(&Form);
    std::shared_ptr<TComponentDesigner> Designer = std::make_shared<TComponentDesigner>(Form);
};

TEST_F(StandardPropertyEditors, AnIntegerSetsEverySelectedInstanceWithinItsBounds) {
    TPropertyEditorRef left = EditorOf({Label1, Label2}, "Left");
    EXPECT_NE(dynamic_cast<TIntegerProperty*>(left.get()), nullptr);
    left->SetValue(" 12 ");
    EXPECT_EQ(Label1->Left(), 12);
    EXPECT_EQ(Label2->Left(), 12);
    // One edit counts as one modification, although it set two labels.
    EXPECT_EQ(Designer->ModifiedCount(), 1);
    EXPECT_THROW(left->SetValue("twelve"), EPropertyError);
    // This is 2 to the power of 32, which cut to 32 bits would quietly become 0.
    EXPECT_THROW(left->SetValue("4294967296"), EPropertyError) << "beyond the Integer's bounds";
    EXPECT_EQ(Label1->Left(), 12) << "a refused text changes nothing";
    EXPECT_EQ(Designer->ModifiedCount(), 1);

    // A type of a narrower range keeps to it, as the module's loader does.
    TPropertyEditorRef charset = EditorOf({Label1->Font()}, "Charset");
    // The upper bound itself is accepted.
    charset->SetValue("255");
    EXPECT_EQ(Label1->Font()->Charset(), 255);
    try {
        // Cut to a byte, 1000 would be stored as 232. The exception is caught by hand so that its
        // message can be checked too.
        charset->SetValue("1000");
        ADD_FAILURE() << "a character set beyond a byte was taken";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message, "Value must be between 0 and 255");
    }
    EXPECT_EQ(Label1->Font()->Charset(), 255);
}

TEST_F(StandardPropertyEditors, AnEnumerationOffersItsNamesAndTakesOnlyThose) {
    TPropertyEditorRef alignment = EditorOf({Label1}, "Alignment");
    EXPECT_TRUE(alignment->GetAttributes().Contains(paValueList));
    std::vector<std::string> names;
    // The editor hands over one name per call, and they must arrive in the order the enumeration
    // declares them.
    alignment->GetValues([&](const std::string& name) { names.push_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"taLeftJustify", "taRightJustify", "taCenter"}));
    alignment->SetValue("taCenter");
    EXPECT_EQ(alignment->GetValue(), "taCenter");
    EXPECT_THROW(alignment->SetValue("taMiddle"), EPropertyError);
}

TEST_F(StandardPropertyEditors, ASetUnfoldsIntoOneTrueOrFalseRowPerElement) {
    TFont& font = *Label1->Font();
    TPropertyEditorRef style = EditorOf({&font}, "Style");
    EXPECT_TRUE(style->GetAttributes().Contains(paSubProperties));
    std::vector<TPropertyEditorRef> elements;
    style->GetProperties([&](const TPropertyEditorRef& element) { elements.push_back(element); });
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0]->GetName(), "fsBold");
    // The third element, fsUnderline, is set before the first, yet the text of the set below lists
    // them in the order of the elements.
    elements[2]->SetValue("True");
    elements[0]->SetValue("True");
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
    // The row was made before the change and still shows the new state, so a row reads the set and
    // keeps no value from its creation.
    EXPECT_EQ(elements[0]->GetValue(), "True");
    EXPECT_EQ(style->GetValue(), "[fsBold,fsUnderline]");
    // Takes out one element only: a row that wrote a whole set of its own would lose fsUnderline.
    elements[0]->SetValue("False");
    EXPECT_EQ(font.Style(), TFontStyles{fsUnderline}) << "the other elements stay";
    EXPECT_THROW(elements[1]->SetValue("Maybe"), EPropertyError);
}

TEST_F(StandardPropertyEditors, AReferenceOffersTheComponentsOfItsClassByName) {
    TPropertyEditorRef focus = EditorOf({Label1}, "FocusControl");
    std::vector<std::string> names;
    focus->GetValues([&](const std::string& name) { names.push_back(name); });
    EXPECT_EQ(names, std::vector<std::string>{"Edit1"}) << "the labels are no TWinControl";
    focus->SetValue("edit1");
    EXPECT_EQ(Label1->FocusControl(), Edit1) << "names compare regardless of case";
    EXPECT_EQ(focus->GetValue(), "Edit1");
    // Label2 is a component of this form, so the name is found; it is refused because FocusControl
    // takes only a TWinControl.
    EXPECT_THROW(focus->SetValue("Label2"), EPropertyError) << "of the wrong class";
    EXPECT_THROW(focus->SetValue("Nothing"), EPropertyError);
    // Clears the reference and is not looked up as a name, unlike "Nothing" above, which is
    // refused.
    focus->SetValue("");
    EXPECT_EQ(Label1->FocusControl(), nullptr) << "an empty text refers to none";
}

} // namespace
