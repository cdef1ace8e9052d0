// The defaults of the standard classes, as the environment's documentation declares them and
// as its modules show them (a value absent from every module that sets its neighbours is at
// its default): a table of them, and every class's new instance agreeing with what it
// declares, so that what a module leaves out is what the model holds.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Registers the platform's classes before a test and takes them down after it, so that a test can
// look classes up by name or build controls directly, and leaves the registry without them for
// whatever runs next.
class StandardDefaults : public ::testing::Test {
protected:
    void SetUp() override { InitPlatform(); }
    void TearDown() override { DonePlatform(); }
};

// The property of a dotted name (Margins.Left) and the object that holds it, of a new instance.
const TPropInfo* Resolve(TObject*& holder, const std::string& path) {
    // Walks the path one segment at a time. For "Margins.Left" the first pass finds the dot at 7
    // and looks up "Margins"; the second starts at 8, finds no dot and looks up "Left". With no
    // dot left, the length passed to substr is huge and is cut at the end of the string.
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const TPropInfo* prop = holder->ClassType()->FindProperty(path.substr(start, dot - start));
        // The last segment returns before its value is read, so holder stays on the object that
        // has the property rather than moving on to the value. A name that is not found ends the
        // walk at whatever depth it occurs.
        if (prop == nullptr || dot == std::string::npos)
            return prop;
        // A segment before a dot must be an object property, because std::get throws for a value
        // of another kind. holder is the caller's own pointer, so after "Margins.Left" the caller
        // holds the margins object, or null when the property held none.
        holder = std::get<TObject*>(prop->Get(*holder));
        if (holder == nullptr)
            return nullptr;
        start = dot + 1;
    }
}

// What the declaration says, in the environment's words: the default's value, "nodefault"
// (always written) or "unknown" (written where the module has it); "stored" when a stored
// rule decides too.
std::string Declared(const TPropInfo& prop) {
    std::string text;
    switch (prop.DefaultRule) {
    case TDefaultRule::NoDefault:
        text = "nodefault";
        break;
    case TDefaultRule::Unknown:
        text = "unknown";
        break;
    case TDefaultRule::Ordinal:
        // A set's default is kept as an integer of bits, so it is wrapped as a set value to print
        // as names in brackets, such as [akLeft,akTop]. Other ordinals are passed as plain
        // numbers, and their type turns them into alNone, True or -1.
        text = prop.PropType->Kind == TTypeKind::tkSet
                   ? ValueToText(*prop.PropType, TSetValue{static_cast<std::uint64_t>(prop.Default)})
                   : ValueToText(*prop.PropType, prop.Default);
        break;
    }
    // Stored is tested for presence here, not called: the text says that a rule exists, not what
    // it answers for some object. A label's Color thus reads "clWindow, stored".
    return prop.Stored ? text + ", stored" : text;
}

TEST_F(StandardDefaults, EachPropertyDeclaresTheEnvironmentsDefault) {
    // Each row gives a registered class, a property path that may be dotted, and the exact text
    // Declared must produce, including the ", stored" suffix.
    struct TRow {
        const char* Class;
        const char* Property;
        const char* Declared;
    } rows[] = {
        // Controls: every control.
        {"TLabel", "Align", "alNone"},
        {"TLabel", "AlignWithMargins", "False"},
        {"TLabel", "Anchors", "[akLeft,akTop], stored"},
        {"TLabel", "Margins.Left", "3"},
        {"TLabel", "Margins.Bottom", "3"},
        {"TLabel", "Constraints.MinWidth", "0"},
        {"TLabel", "Constraints.MaxHeight", "0"},
        {"TLabel", "Cursor", "crDefault"},
        {"TLabel", "DragCursor", "crDrag"},
        {"TLabel", "DragKind", "dkDrag"},
        {"TLabel", "DragMode", "dmManual"},
        {"TLabel", "BiDiMode", "nodefault, stored"},
        {"TLabel", "ParentBiDiMode", "True"},
        {"TLabel", "Color", "clWindow, stored"},
        {"TLabel", "ParentColor", "True"},
        {"TLabel", "Font", "nodefault, stored"},
        {"TLabel", "ParentFont", "True"},
        {"TLabel", "ShowHint", "nodefault, stored"},
        {"TLabel", "ParentShowHint", "True"},
        {"TLabel", "Visible", "True"},
        {"TLabel", "Enabled", "True"},
        {"TLabel", "HelpType", "htContext"},
        {"TLabel", "HelpContext", "0"},
        {"TLabel", "StyleElements", "[seFont,seClient,seBorder]"},
        {"TLabel", "Left", "nodefault"},
        {"TLabel", "Width", "nodefault"},
        {"TLabel", "Tag", "0"},
        // Windowed controls.
        {"TGroupBox", "TabOrder", "-1"},
        {"TGroupBox", "TabStop", "False"},
        {"TGroupBox", "Padding.Left", "0"},
        {"TGroupBox", "DoubleBuffered", "nodefault, stored"},
        {"TGroupBox", "ParentDoubleBuffered", "True"},
        {"TGroupBox", "Ctl3D", "nodefault, stored"},
        {"TGroupBox", "ParentCtl3D", "True"},
        {"TGroupBox", "ParentBackground", "True"},
        {"TGroupBox", "ImeMode", "imDontCare"},
        {"TGroupBox", "BevelKind", "bkNone"},
        // Fonts.
        {"TLabel", "Font.Charset", "nodefault"},
        {"TLabel", "Font.Color", "nodefault"},
        {"TLabel", "Font.Height", "nodefault"},
        {"TLabel", "Font.Style", "nodefault"},
        {"TLabel", "Font.Size", "nodefault, stored"},
        {"TLabel", "Font.Pitch", "fpDefault"},
        {"TLabel", "Font.Quality", "fqDefault"},
        // Forms.
        {"TForm", "BorderIcons", "[biSystemMenu,biMinimize,biMaximize]"},
        {"TForm", "BorderStyle", "bsSizeable"},
        {"TForm", "Position", "poDefaultPosOnly"},
        {"TForm", "WindowState", "wsNormal"},
        {"TForm", "FormStyle", "fsNormal"},
        {"TForm", "KeyPreview", "False"},
        {"TForm", "Scaled", "True"},
        {"TForm", "PixelsPerInch", "nodefault"},
        {"TForm", "TextHeight", "nodefault"},
        {"TForm", "OldCreateOrder", "nodefault"},
        {"TForm", "Color", "nodefault, stored"},
        {"TForm", "ParentFont", "False"},
        {"TForm", "Visible", "False"},
        {"TForm", "AutoScroll", "unknown"},
        {"TForm", "ClientWidth", "nodefault, stored"},
        {"TForm", "Width", "nodefault, stored"},
        {"TForm", "AlphaBlendValue", "255"},
        {"TForm", "DefaultMonitor", "dmActiveForm"},
        {"TForm", "HorzScrollBar.Increment", "8"},
        {"TForm", "HorzScrollBar.Visible", "True"},
        {"TFrame", "ParentBackground", "True"},
        {"TFrame", "Color", "nodefault, stored"},
        // Standard controls known before.
        {"TLabel", "Alignment", "taLeftJustify"},
        {"TLabel", "AutoSize", "True"},
        {"TLabel", "Layout", "tlTop"},
        {"TLabel", "ShowAccelChar", "True"},
        {"TLabel", "Transparent", "False"},
        {"TLabel", "WordWrap", "False"},
        {"TButton", "TabStop", "True"},
        {"TButton", "Cancel", "False"},
        {"TButton", "Default", "False"},
        {"TButton", "ModalResult", "mrNone"},
        {"TButton", "ImageIndex", "-1"},
        {"TButton", "Style", "bsPushButton"},
        {"TComboBox", "TabStop", "True"},
        {"TComboBox", "ParentColor", "False"},
        {"TComboBox", "Style", "csDropDown"},
        {"TComboBox", "ItemIndex", "-1"},
        {"TComboBox", "Sorted", "False"},
        {"TComboBox", "AutoComplete", "True"},
        {"TComboBox", "CharCase", "ecNormal"},
        {"TComboBox", "DropDownCount", "unknown"},
        {"TComboBox", "ItemHeight", "unknown"},
        // Menus, actions, images.
        {"TMainMenu", "AutoMerge", "False"},
        {"TMainMenu", "AutoHotkeys", "maAutomatic"},
        {"TPopupMenu", "AutoPopup", "True"},
        {"TPopupMenu", "Alignment", "paLeft"},
        {"TMenuItem", "AutoHotkeys", "maParent"},
        {"TMenuItem", "Checked", "False"},
        {"TMenuItem", "Enabled", "True"},
        {"TMenuItem", "ImageIndex", "-1"},
        {"TMenuItem", "ShortCut", "0"},
        {"TMenuItem", "Left", "0"},
        {"TAction", "Enabled", "True"},
        {"TAction", "ImageIndex", "-1"},
        {"TAction", "HelpType", "htKeyword"},
        {"TActionList", "State", "asNormal"},
        {"TImageList", "Width", "16"},
        {"TImageList", "Height", "16"},
        {"TImageList", "AllocBy", "4"},
        {"TImageList", "Masked", "True"},
        {"TImageList", "BkColor", "clNone"},
        {"TImageList", "ColorDepth", "cdDeviceDependent"},
        {"TImageList", "DrawingStyle", "dsNormal"},
    };
    for (const TRow& row : rows) {
        // Names the row in a failure message, since the assertions below are the same lines for
        // each row.
        SCOPED_TRACE(std::string(row.Class) + "." + row.Property);
        const TClass cls = GetClass(row.Class);
        // The next line dereferences the class, so an unknown name stops the whole test, while a
        // wrong default further down is reported and the later rows still run.
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<TObject> instance(cls->Factory(nullptr));
        // Resolve moves this pointer to inner objects, so it is kept apart from the unique_ptr,
        // which goes on owning the root instance and keeps those inner objects reachable during
        // the check.
        TObject* holder = instance.get();
        const TPropInfo* prop = Resolve(holder, row.Property);
        ASSERT_NE(prop, nullptr) << "published";
        EXPECT_EQ(Declared(*prop), row.Declared);
    }
}

// A new instance holds each declared default: what a module leaves out is what the model has.
void CheckDefaults(TObject& object, const std::string& path, int depth) {
    // The instance itself is depth 0 and its Margins or Font depth 1, so objects down to depth 4
    // are checked. The limit ends the recursion if nested objects lead back to one another.
    if (depth > 4)
        return;
    for (const TPropInfo* prop : object.ClassType()->AllProperties()) {
        const std::string name = path + prop->Name;
        // Object properties have no number to compare; their own properties are checked instead.
        // Components and collections are left out, as is a type with no class recorded, and a
        // property holding null has nothing to descend into.
        if (prop->PropType->Kind == TTypeKind::tkClass) {
            const TClass cls = prop->PropType->ClassType;
            if (cls == nullptr || cls->InheritsFrom(TComponent::StaticClass()) ||
                cls->InheritsFrom(TCollection::StaticClass()))
                continue;
            // The path grows with the descent, so a failure inside a label's margins is reported
            // as "Margins.Left" and not just "Left".
            if (auto* inner = std::get<TObject*>(prop->Get(object)))
                CheckDefaults(*inner, name + ".", depth + 1);
            continue;
        }
        // A value its stored rule leaves out (the anchors an alignment gives) is not the
        // default's to say.
        if (prop->DefaultRule != TDefaultRule::Ordinal || (prop->Stored && !prop->Stored(object)))
            continue;
        const TValue value = prop->Get(object);
        // A set value sits in a different alternative of TValue than other ordinals, so asking for
        // the wrong one would throw. Its bits are cast to the signed type of Default, the reverse
        // of the cast in Declared.
        const std::int64_t held = prop->PropType->Kind == TTypeKind::tkSet
                                      ? static_cast<std::int64_t>(std::get<TSetValue>(value).Bits)
                                      : std::get<std::int64_t>(value);
        EXPECT_EQ(held, prop->Default) << object.ClassName() << " " << name << " is "
                                       << ValueToText(*prop->PropType, value) << ", not its declared default";
    }
}

TEST_F(StandardDefaults, ANewInstanceOfEveryClassHoldsTheDefaultsItDeclares) {
    // The platform's units' classes only: a class another test of this program registered and
    // left registered is none of theirs.
    DonePlatform();
    // The list must be taken between the two calls: what is still registered after DonePlatform
    // belongs to others. Taken before it, the list would hold the platform's classes too and the
    // loop would skip them all. The InitPlatform that follows also gives TearDown its matching
    // call.
    const std::vector<TClass> others = RegisteredClasses();
    InitPlatform();
    int checked = 0;
    for (TClass cls : RegisteredClasses()) {
        // A class without a factory cannot be instantiated here, so it is passed over and not
        // counted.
        if (!cls->Factory || std::find(others.begin(), others.end(), cls) != others.end())
            continue;
        SCOPED_TRACE(cls->ClassName);
        std::unique_ptr<TObject> instance(cls->Factory(nullptr));
        CheckDefaults(*instance, "", 0);
        ++checked;
    }
    // Without this floor the test would pass having checked nothing, for instance if the filter
    // above dropped each class.
    EXPECT_GE(checked, 10);
}

// Asks whether a module would contain the property for the object's present state. The name must
// be one the object's class publishes, since the result of FindProperty is dereferenced unchecked.
bool Written(TObject& object, const char* name) {
    return IsStoredProp(object, *object.ClassType()->FindProperty(name));
}

// What a control takes from its parent or its alignment is not written; once it has its own,
// it is, and so is that it no longer takes it.
TEST_F(StandardDefaults, AControlsOwnValuesAreWrittenAndWhatItTakesIsNot) {
    TForm form(nullptr);
    // The form is given twice, in different roles: as owner it frees the label, so there is no
    // delete here, and as parent it is where the label takes its hint, colour and font from.
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    form.SetShowHint(true);
    EXPECT_TRUE(label->ShowHint()) << "taken from the form";
    EXPECT_FALSE(Written(*label, "ShowHint"));
    // Setting a value of its own also switches ParentShowHint off. Both are then written: ShowHint
    // because it is no longer taken, ParentShowHint because False differs from its default of
    // True.
    label->SetShowHint(false);
    EXPECT_FALSE(label->ParentShowHint());
    EXPECT_TRUE(Written(*label, "ShowHint"));
    EXPECT_TRUE(Written(*label, "ParentShowHint"));

    EXPECT_EQ(label->Color(), form.Color()) << "taken from the form";
    EXPECT_FALSE(Written(*label, "Color"));
    label->SetColor(clRed);
    EXPECT_TRUE(Written(*label, "Color"));
    EXPECT_TRUE(Written(*label, "ParentColor"));

    EXPECT_FALSE(Written(*label, "Font"));
    // The font is changed in place, not replaced through the label, and the label must still
    // notice and stop taking its parent's font.
    label->Font()->SetName("Arial");
    EXPECT_TRUE(Written(*label, "Font"));
    EXPECT_TRUE(Written(*label, "ParentFont"));

    // The anchors now differ from the default [akLeft,akTop] and are still not written, because
    // the alignment accounts for them. This is the case CheckDefaults skips through the stored
    // rule.
    label->SetAlign(alTop);
    EXPECT_EQ(label->Anchors(), (TAnchors{akLeft, akTop, akRight})) << "the edges its alignment keeps";
    EXPECT_FALSE(Written(*label, "Anchors"));
    // The label is still aligned to the top, but these anchors are not the ones that alignment
    // gives, so they have to be written.
    label->SetAnchors(TAnchors{akLeft, akRight});
    EXPECT_TRUE(Written(*label, "Anchors"));

    EXPECT_EQ(form.ClassType()->FindProperty("TabOrder"), nullptr) << "a form publishes no TabOrder";
    EXPECT_EQ(form.ClassType()->FindProperty("ParentColor"), nullptr);
    EXPECT_NE(label->ClassType()->FindProperty("ParentColor"), nullptr);
    EXPECT_FALSE(Written(form, "Width")) << "a form that does not scroll writes its client size";
    EXPECT_TRUE(Written(form, "ClientWidth"));
    // Width and ClientWidth have no default, so their stored rules alone decide. AutoScroll swaps
    // which of the two is written, and the checks on both sides of this line show one written and
    // the other not.
    form.SetAutoScroll(true);
    EXPECT_TRUE(Written(form, "Width"));
    EXPECT_FALSE(Written(form, "ClientWidth"));
}

} // namespace
