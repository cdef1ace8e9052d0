/*
 * Builds component trees from textual form descriptions and checks what the loader creates, sets,
 * resolves, keeps or refuses, then saves values back to text and reads them again. The classes at
 * the top publish the names that descriptions are matched against, through their
 * BRELT_DEFINE_CLASS builders. A typical test makes a root, loads a text into it and inspects the
 * components the root then owns, together with LoadedLog, a global that the Loaded overrides
 * append to. The FormLoader fixture has to clear that log and register the classes first, because
 * descriptions name classes by text. Tolerant loads are judged through the entries of a report.
 */
#include "platform/forms/FormLoader.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Set.h"
#include "platform/classes/StandIn.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormValueOfProperty.h"
#include "platform/forms/ParserError.h"
#include "platform/rtl/ModuleList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {
// The order of the enumerators is part of the tests. The ordinals are 0, 1 and 2, and an element's
// bit in a set is 1 shifted by its ordinal, so [tsFlat, tsLowered] is expected as 0b101.
enum class TTestStyle { tsFlat, tsRaised, tsLowered };
}

// Names are matched to enumerators by position alone, so this list has to follow the declaration
// order. Swapping two names here would make a written tsLowered load as another ordinal than the 2
// the tests expect.
BRELT_ENUM_TYPEINFO(TTestStyle, "tsFlat", "tsRaised", "tsLowered")
using TTestStyles = TSet<TTestStyle>;
// The alias's name is the set's type name in messages: a bad value of Options is expected to be
// called "not a value of TTestStyles", while one of Style names TTestStyle.
BRELT_SET_TYPEINFO(TTestStyles, TTestStyle)

namespace {

// Type information for an integer property that also accepts identifiers. The static local is
// built once, by the lambda, on the first call, so each caller gets the same address and the
// pointer stays valid for the property tables that keep using it.
const TTypeInfo* TypeInfoTestColor() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TTestColor";
        t.Kind = TTypeKind::tkInteger;
        // With these pairs "Color = clRed" loads as 255, and 255 is saved as clRed again. A number
        // without an identifier, such as 12, still loads as itself. The names clBogus and
        // clMyAccent are left out because failing cases depend on their being unknown.
        t.IntIdents = {{"clBlack", 0}, {"clRed", 0xFF}};
        return t;
    }();
    return &info;
}

// Every Loaded call, by component name, in call order.
std::vector<std::string> LoadedLog;

// The nested persistent that dotted names such as Font.Height reach. It is no component, yet it is
// registered with the others, so a description that uses it as an object fails with "not a
// component class" instead of "class not found".
class TTestFont : public TPersistent {
    BRELT_CLASS(TTestFont)

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

private:
    // The two defaults differ from what the descriptions write. A test that sets Font.Name alone
    // can therefore see by the -11 that Height was left untouched.
    std::string FName = "Tahoma";
    int FHeight = -11;
};

// Both properties have setters, so they can be written when reached through an owner's Font, even
// though the owners publish Font itself as read-only.
BRELT_DEFINE_CLASS(TTestFont, TPersistent,
                   builder.Creatable()
                       .Property("Name", &TTestFont::Name, &TTestFont::SetName)
                       .Property("Height", &TTestFont::Height, &TTestFont::SetHeight))

class TTestCombo : public TComponent {
    // Has no properties and no Loaded override of its own. Its loads therefore leave nothing in
    // LoadedLog, and a Left written for it goes to the one TComponent publishes, which the tests
    // read through DesignLeft().
    BRELT_CLASS(TTestCombo)
    using TComponent::TComponent;
};

BRELT_DEFINE_CLASS(TTestCombo, TComponent, builder.Creatable())

// A control: a child that records its parent, with a property of every kind.
class TTestControl : public TComponent {
    // Owner and parent are two separate links here. The owner, given to the constructor, is the
    // root that frees the control; the parent is the object whose body encloses it in the
    // description.
    BRELT_CLASS(TTestControl)

    explicit TTestControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TTestFont>()) {}

    // Stores the parent as a plain pointer without taking ownership. It stays null when nobody
    // calls this, which is how a test sees that an inherited component was not moved to a new
    // parent.
    void SetParentComponent(TComponent* parent) override { FParent = parent; }
    TComponent* GetParentComponent() const override { return FParent; }

    // This class publishes its own Left, which takes the name over from TComponent's. A control's
    // "Left = 1" thus ends in FLeft and leaves DesignLeft() at 0.
    int Left() const { return FLeft; }
    void SetLeft(int value) {
        if (value < 0)
            throw EPropertyError("Left must not be negative");
        FLeft = value;
    }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) {
        FCaption = value;
        // Samples the loading state at the moment of the call. After the load the state is off
        // again, so this is the one way to show later that the setter ran while the component was
        // still loading. A further call overwrites the sample.
        CaptionSetWhileLoading = IsLoading();
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TTestStyle Style() const { return FStyle; }
    void SetStyle(TTestStyle value) { FStyle = value; }
    TTestStyles Options() const { return FOptions; }
    void SetOptions(TTestStyles value) { FOptions = value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double value) { FRatio = value; }
    // Held in a std::string like Caption, but published with TypeInfoBinary(), so its description
    // form is {00FF41} and a quoted string is refused. The bytes may include zeros.
    const std::string& Data() const { return FData; }
    void SetData(const std::string& value) { FData = value; }
    int Color() const { return FColor; }
    void SetColor(int value) { FColor = value; }
    // Published without a setter, which makes "Count = 3" fail as read-only. The error is expected
    // at the property's name, in column 5, as the value itself is not at fault.
    int Count() const { return 0; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }
    // Lends the font; the control keeps ownership and frees it with itself. Callers change the
    // font in place and have no way to replace it.
    TTestFont* Font() const { return FFont.get(); }
    TTestControl* Buddy() const { return FBuddy; }
    // A reference to another component, neither owned nor cleared here when that component goes.
    // Its declared class limits what a description may name: a TTestCombo is refused as Buddy.
    void SetBuddy(TTestControl* value) { FBuddy = value; }

    // Fires the event by hand with the control as sender, standing in for a user's click. Tests
    // call it after a description has bound OnClick to one of the root's methods.
    void Click() { FOnClick(this); }
    // Besides logging the call, copies FBuddy. Comparing the copy with the final Buddy shows
    // whether references had been resolved by the time Loaded ran; checking Buddy after the load
    // could not tell the order.
    void Loaded() override {
        LoadedLog.push_back(Name());
        BuddyAtLoaded = FBuddy;
    }

    bool CaptionSetWhileLoading = false;
    TTestControl* BuddyAtLoaded = nullptr;

private:
    TComponent* FParent = nullptr;
    int FLeft = 0;
    std::string FCaption;
    // Starts as true so that a loaded "Visible = false" makes a difference the test can see.
    bool FVisible = true;
    TTestStyle FStyle = TTestStyle::tsFlat;
    TTestStyles FOptions;
    double FRatio = 0.0;
    std::string FData;
    int FColor = 0;
    TNotifyEvent FOnClick;
    std::unique_ptr<TTestFont> FFont;
    TTestControl* FBuddy = nullptr;
};

// The builder takes each property's type from its accessors, except where type information is
// passed as well. That is what separates Data from Caption, both strings, and Color from Left,
// both int: clRed is valid for Color but not for Left. Font has no setter, so its parts are set
// through dotted names and "Font = 3" is refused.
BRELT_DEFINE_CLASS(TTestControl, TComponent,
                   builder.Creatable()
                       .Property("Left", &TTestControl::Left, &TTestControl::SetLeft)
                       .Property("Caption", &TTestControl::Caption, &TTestControl::SetCaption)
                       .Property("Visible", &TTestControl::Visible, &TTestControl::SetVisible)
                       .Property("Style", &TTestControl::Style, &TTestControl::SetStyle)
                       .Property("Options", &TTestControl::Options, &TTestControl::SetOptions)
                       .Property("Ratio", &TTestControl::Ratio, &TTestControl::SetRatio)
                       .Property("Data", &TTestControl::Data, &TTestControl::SetData, TypeInfoBinary())
                       .Property("Color", &TTestControl::Color, &TTestControl::SetColor, TypeInfoTestColor())
                       .ReadOnlyProperty("Count", &TTestControl::Count)
                       .Property("OnClick", &TTestControl::OnClick, &TTestControl::SetOnClick)
                       .ReadOnlyProperty("Font", &TTestControl::Font)
                       .Property("Buddy", &TTestControl::Buddy, &TTestControl::SetBuddy))

// A property of each integer type at its bounds, of each kind the loader sets through the
// setter itself, and two that data members hold (set straight into the member).
class TTestRanges : public TComponent {
    // The numbers start at 7 and the strings at "seven", values that none of the bounds cases
    // write. A loader that skipped such a property would be caught by the comparison instead of
    // passing on a default.
    BRELT_CLASS(TTestRanges)
    using TComponent::TComponent;

    std::uint8_t Small() const { return FSmall; }
    // The parameter's type sets the range the loader has to enforce. A written 256 must be refused
    // before it reaches this call, since converting it to eight bits would quietly give 0.
    void SetSmall(std::uint8_t value) { FSmall = value; }
    std::int16_t Signed16() const { return FSigned16; }
    void SetSigned16(std::int16_t value) { FSigned16 = value; }
    std::uint32_t Unsigned32() const { return FUnsigned32; }
    // The upper bound, 4294967295, does not fit a signed 32-bit integer. It survives because
    // ordinals travel as std::int64_t in the tests' values.
    void SetUnsigned32(std::uint32_t value) { FUnsigned32 = value; }
    std::int64_t Wide() const { return FWide; }
    // Takes the full range of std::int64_t, so its bounds cases run at INT64_MIN and INT64_MAX,
    // where parsing the digits before applying the sign could overflow.
    void SetWide(std::int64_t value) { FWide = value; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool value) { FFlag = value; }
    TTestStyle Style() const { return FStyle; }
    void SetStyle(TTestStyle value) { FStyle = value; }
    // By value: the setter takes the string the loader makes.
    std::string Text() const { return FText; }
    // Receives its own string and moves it into the member, so the text is not copied a second
    // time.
    void SetText(std::string value) { FText = std::move(value); }
    // A view: the setter takes the description's bytes.
    const std::string& Label() const { return FLabel; }
    // The assignment copies the characters into FLabel. That copy matters: the view points at
    // bytes belonging to the caller, and keeping the view itself would leave it dangling once they
    // are gone.
    void SetLabel(std::string_view value) { FLabel = value; }
    const std::string& Bytes() const { return FBytes; }
    void SetBytes(const std::string& value) { FBytes = value; }
    TTestRanges* Partner() const { return FPartner; }
    // Declared with this class rather than TComponent, so that "Partner = Form1" names an existing
    // component of an unsuitable class and fails for that reason, not as a missing one.
    void SetPartner(TTestRanges* value) { FPartner = value; }

    // These two are public because DataProperty takes pointers to the members themselves. There is
    // no setter to run, so no code of this class sees the write.
    std::string Note;
    int Count = 7;

private:
    std::uint8_t FSmall = 7;
    std::int16_t FSigned16 = 7;
    std::uint32_t FUnsigned32 = 7;
    std::int64_t FWide = 7;
    bool FFlag = true;
    TTestStyle FStyle = TTestStyle::tsRaised;
    std::string FText = "seven";
    std::string FLabel = "seven";
    std::string FBytes = "seven";
    TTestRanges* FPartner = nullptr;
};

// Covers three shapes of access: setters called with an ordinal, a text or an object, the explicit
// binary type for Bytes, and plain data members. The bounds test looks these entries up by name
// and checks which direct path each one offers.
BRELT_DEFINE_CLASS(TTestRanges, TComponent,
                   builder.Creatable()
                       .Property("Small", &TTestRanges::Small, &TTestRanges::SetSmall)
                       .Property("Signed16", &TTestRanges::Signed16, &TTestRanges::SetSigned16)
                       .Property("Unsigned32", &TTestRanges::Unsigned32, &TTestRanges::SetUnsigned32)
                       .Property("Wide", &TTestRanges::Wide, &TTestRanges::SetWide)
                       .Property("Flag", &TTestRanges::Flag, &TTestRanges::SetFlag)
                       .Property("Style", &TTestRanges::Style, &TTestRanges::SetStyle)
                       .Property("Text", &TTestRanges::Text, &TTestRanges::SetText)
                       .Property("Label", &TTestRanges::Label, &TTestRanges::SetLabel)
                       .Property("Bytes", &TTestRanges::Bytes, &TTestRanges::SetBytes, TypeInfoBinary())
                       .Property("Partner", &TTestRanges::Partner, &TTestRanges::SetPartner)
                       .DataProperty("Note", &TTestRanges::Note)
                       .DataProperty("Count", &TTestRanges::Count))

class TTestItem : public TCollectionItem {
    // The element class of TTestForm's collection. It is not in TestClasses(), because the word
    // "item" in a description names no class: the collection was told which class to create when
    // the form constructed it.
    BRELT_CLASS(TTestItem)

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    TComponent* Link() const { return FLink; }
    // Accepts any component, the form itself included. This lets a test point one item at a
    // control declared later and another at the root by its own name.
    void SetLink(TComponent* value) { FLink = value; }

private:
    std::string FCaption;
    int FWidth = 0;
    TComponent* FLink = nullptr;
};

// Caption is also published by the form and the controls. A lookup that remembered the name
// without its class would write an item's caption to the wrong place, which the repeated-names
// test looks for.
BRELT_DEFINE_CLASS(TTestItem, TCollectionItem,
                   builder.Creatable()
                       .Property("Caption", &TTestItem::Caption, &TTestItem::SetCaption)
                       .Property("Width", &TTestItem::Width, &TTestItem::SetWidth)
                       .Property("Link", &TTestItem::Link, &TTestItem::SetLink))

class TTestForm : public TComponent {
    // The root of most loads. It offers each kind of thing a description can bind to in its root:
    // plain properties, a nested persistent, a collection, a component reference, fields and a
    // method.
    BRELT_CLASS(TTestForm)

    explicit TTestForm(TComponent* owner)
        : TComponent(owner), FFont(std::make_unique<TTestFont>()),
          FItems(std::make_unique<TCollection>(TTestItem::StaticClass())) {}

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    TTestFont* Font() const { return FFont.get(); }
    // Lends the collection, which the form owns. Loading clears and fills this same object, and
    // the property has no setter with which to exchange it.
    TCollection* Items() const { return FItems.get(); }
    TTestControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TTestControl* value) { FActiveControl = value; }

    // Keeps the senders in call order, so a test can tell both that the method ran and for which
    // control.
    void ButtonClick(TObject* sender) { ClickedBy.push_back(sender); }
    // Runs before the children's own Loaded calls, so looking at Button1 here records whether a
    // child is still marked as loading while the root is told it has loaded.
    void Loaded() override {
        LoadedLog.push_back(Name());
        // The null test is needed because many descriptions declare no Button1, or fail to fill
        // the field.
        ChildLoadingAtLoaded = Button1 != nullptr && Button1->IsLoading();
    }

    // Published fields that the loader fills with the component of the same name. They own
    // nothing. The declared class counts: a TTestControl named Combo1 is an error in a strict
    // load, and a fallback component leaves Combo1 null.
    TTestControl* Button1 = nullptr;
    TTestCombo* Combo1 = nullptr;
    std::vector<TObject*> ClickedBy;
    bool ChildLoadingAtLoaded = false;

private:
    std::string FCaption;
    std::unique_ptr<TTestFont> FFont;
    std::unique_ptr<TCollection> FItems;
    TTestControl* FActiveControl = nullptr;
};

// Fields and methods are published next to the properties. The method is found regardless of case,
// and the event then carries the name as spelt here, so "buttonclick" becomes ButtonClick.
BRELT_DEFINE_CLASS(TTestForm, TComponent,
                   builder.Creatable()
                       .Property("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
                       .ReadOnlyProperty("Font", &TTestForm::Font)
                       .ReadOnlyProperty("Items", &TTestForm::Items)
                       .Property("ActiveControl", &TTestForm::ActiveControl, &TTestForm::SetActiveControl)
                       .Field("Button1", &TTestForm::Button1)
                       .Field("Combo1", &TTestForm::Combo1)
                       .Method("ButtonClick", &TTestForm::ButtonClick))

// A class that publishes all its environment's class does, and writes its bounds of before an
// alignment as design data of its own.
class TTestModelled : public TComponent {
    // Used to tell apart the reasons for keeping a value. Its nested font belongs to a class
    // without the FullyModelled mark, which shows that the mark does not carry over to persistents
    // inside.
    BRELT_CLASS(TTestModelled)
    using TComponent::TComponent;

    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    TTestFont* Font() const { return FFont.get(); }

private:
    int FWidth = 0;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
};

// FullyModelled() makes an unknown name, such as Shade, count as NotAProperty rather than
// NotPublished. DesignData() names the exception: ExplicitWidth is not published either, but is
// reported as DesignData.
BRELT_DEFINE_CLASS(TTestModelled, TComponent,
                   builder.Creatable()
                       .Property("Width", &TTestModelled::Width, &TTestModelled::SetWidth)
                       .ReadOnlyProperty("Font", &TTestModelled::Font)
                       .FullyModelled()
                       .DesignData({"ExplicitWidth"}))

// Forms whose descriptions live in this program's resource table (see InitInheritedComponent).
class TResBaseForm : public TTestForm {
    // Constructed directly by the resource tests, so it needs no place in TestClasses(). Its
    // description is looked up under the class's name, and the entry in the table is spelt in
    // capitals.
    BRELT_CLASS(TResBaseForm)
    using TTestForm::TTestForm;
};

// Publishes nothing new. The Caption and Button1 in its description are those TTestForm publishes,
// so these loads also cover names found in an ancestor.
BRELT_DEFINE_CLASS(TResBaseForm, TTestForm, builder.Creatable())

class TResDerivedForm : public TResBaseForm {
    // Descends from TResBaseForm and not straight from TTestForm, so initializing one form
    // involves two descriptions, the ancestor's and then its own.
    BRELT_CLASS(TResDerivedForm)
    using TResBaseForm::TResBaseForm;
};

BRELT_DEFINE_CLASS(TResDerivedForm, TResBaseForm, builder.Creatable())

class TResUndescribedForm : public TTestForm {
    // No entry of the resource table carries this name, and its ancestor TTestForm has none
    // either, which makes it the case for a class without a description.
    BRELT_CLASS(TResUndescribedForm)
    using TTestForm::TTestForm;
};

BRELT_DEFINE_CLASS(TResUndescribedForm, TTestForm, builder.Creatable())

const std::vector<TClass>& TestClasses() {
    // SetUp and TearDown walk this one list, so what gets registered and what gets unregistered
    // cannot drift apart. A new fixture class that descriptions mention by name belongs here.
    static const std::vector<TClass> classes{TTestForm::StaticClass(),   TTestControl::StaticClass(),
                                             TTestCombo::StaticClass(),  TTestFont::StaticClass(),
                                             TTestRanges::StaticClass(), TTestModelled::StaticClass()};
    return classes;
}

// Registers the classes around each test instead of once for the program, so a test does not
// depend on what ran before it. The parameterized and resource fixtures below build on this one.
class FormLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a global that outlives a test. Without this, an order check would also see
        // the names logged by earlier loads, and the checks for an empty log after an error would
        // fail.
        LoadedLog.clear();
        for (TClass cls : TestClasses())
            RegisterClass(cls);
    }
    void TearDown() override {
        // Undoes the registrations of SetUp, leaving the next test to start from the same state.
        for (TClass cls : TestClasses())
            UnRegisterClass(cls);
    }
};

// Gives null both when no component has the name and when it is of another class, since
// dynamic_cast passes a null pointer through. Callers that go on to dereference the result first
// assert that it is not null.
TTestControl* Control(TComponent& root, const std::string& name) {
    return dynamic_cast<TTestControl*>(root.FindComponent(name));
}

// Holds the awkward cases in one text: ActiveControl and Panel1's Buddy name Button2 before it is
// declared, Button2's Buddy looks back to a nested control, and one handler is written in lower
// case. Of the four components three are direct children of the root; Button1 sits inside Panel1.
// Several tests depend on this order.
const char* const SmallForm = R"(object Form1: TTestForm
  Caption = 'Orders'
  ActiveControl = Button2
  object Panel1: TTestControl
    Left = 8
    Buddy = Button2
    object Button1: TTestControl
      Caption = 'OK'
      OnClick = ButtonClick
    end
  end
  object Button2: TTestControl
    OnClick = buttonclick
    Buddy = Button1
  end
  object Combo1: TTestCombo
  end
end
)";

// Separates the three relations a load sets up for Button1: owned by the form, parented by Panel1,
// and stored in the form's field.
TEST_F(FormLoader, BuildsChildrenOwnedByTheRootUnderTheirEnclosingObject) {
    // The root lives on the stack and owns what the load creates, so its destructor frees the
    // components and the test deletes nothing.
    TTestForm form(nullptr);
    LoadComponentFromText(form, SmallForm, "Unit1.dfm");

    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Orders");
    ASSERT_EQ(form.ComponentCount(), 4) << "every object of the description is owned by the root";
    TTestControl* panel = Control(form, "Panel1");
    TTestControl* button1 = Control(form, "Button1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button1, nullptr);
    EXPECT_EQ(button1->Owner(), &form) << "owned by the root even when nested in Panel1";
    EXPECT_EQ(button1->GetParentComponent(), panel) << "handed to the object whose body holds it";
    EXPECT_EQ(panel->GetParentComponent(), &form);
    EXPECT_EQ(panel->Left(), 8);
    EXPECT_EQ(form.Button1, button1) << "the root's published field of the same name";
    EXPECT_EQ(form.Combo1, form.FindComponent("Combo1"));
    EXPECT_TRUE(button1->CaptionSetWhileLoading) << "setters run while the component is loading";
    // Goes over the owned components instead of a fixed list, so Combo1, which logs nothing, is
    // checked as well. A component left loading would show up here by name.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->IsLoading()) << form.Components(i)->Name() << " still loading";
    EXPECT_FALSE(form.IsLoading());
}

// Checks the binding twice, by the stored method name and by calling it, since a name could be
// right while the code behind it is not.
TEST_F(FormLoader, EventsCallTheRootsPublishedMethodWithTheSender) {
    TTestForm form(nullptr);
    LoadComponentFromText(form, SmallForm, "Unit1.dfm");
    TTestControl* button1 = Control(form, "Button1");
    TTestControl* button2 = Control(form, "Button2");
    ASSERT_NE(button2, nullptr);

    // The name is kept beside the callable because saving a form needs it: a bare function could
    // not be turned back into text.
    EXPECT_EQ(button1->OnClick().MethodName, "ButtonClick");
    EXPECT_EQ(button2->OnClick().MethodName, "ButtonClick") << "found regardless of case, named as declared";
    button1->Click();
    button2->Click();
    EXPECT_EQ(form.ClickedBy, (std::vector<TObject*>{button1, button2}));
}

// A forward reference cannot be set when its line is read, as Button2 does not exist yet. The test
// expects such references to be filled in after the tree is complete, but still before any Loaded
// call.
TEST_F(FormLoader, ReferencesResolveOnceTheWholeTreeIsRead) {
    TTestForm form(nullptr);
    LoadComponentFromText(form, SmallForm, "Unit1.dfm");
    TTestControl* button1 = Control(form, "Button1");
    TTestControl* button2 = Control(form, "Button2");

    EXPECT_EQ(form.ActiveControl(), button2) << "a reference to a component declared later";
    EXPECT_EQ(Control(form, "Panel1")->Buddy(), button2);
    EXPECT_EQ(button2->Buddy(), button1) << "a reference to one declared earlier";
    // Reads the copy taken inside Loaded, which would be null had Loaded run ahead of the
    // resolving.
    EXPECT_EQ(Control(form, "Panel1")->BuddyAtLoaded, button2) << "references are set before Loaded";
}

// Creation order follows the text depth first, so Button1, nested in Panel1, comes before Button2.
// Nobody calls Loaded on a parent again after its children.
TEST_F(FormLoader, LoadedIsCalledOnceOnEachInCreationOrderRootFirst) {
    TTestForm form(nullptr);
    LoadComponentFromText(form, SmallForm, "Unit1.dfm");
    EXPECT_EQ(LoadedLog, (std::vector<std::string>{"Form1", "Panel1", "Button1", "Button2"}))
        << "TTestCombo has no Loaded of its own to log";
    EXPECT_TRUE(form.ChildLoadingAtLoaded) << "those after the root stop loading only at their own Loaded";
}

// Covers values whose written form differs from the stored one, and spellings that vary in case.
// Button2 repeats some properties with other values, so that both forms of a kind, such as an
// empty and a filled set, are seen in one load.
TEST_F(FormLoader, SetsValuesOfEveryKind) {
    TTestForm form(nullptr);
    LoadComponentFromText(form, R"(object Form1: TTestForm
  Font.Name = 'Arial'
  Font.Height = -13
  object Button1: TTestControl
    Visible = false
    Style = TSRAISED
    Options = [tsFlat, tsLowered]
    Ratio = 2
    Data = {00FF41}
    Color = clRed
    Font.Name = 'Courier'
    Buddy = nil
    OnClick = nil
  end
  object Button2: TTestControl
    Options = []
    Ratio = 1.25
    Color = 12
  end
end
)",
                          "Unit1.dfm");
    EXPECT_EQ(form.Font()->Name(), "Arial") << "a dotted name reaches the nested persistent";
    EXPECT_EQ(form.Font()->Height(), -13);
    TTestControl* b1 = form.Button1;
    ASSERT_NE(b1, nullptr);
    EXPECT_FALSE(b1->Visible());
    EXPECT_EQ(b1->Style(), TTestStyle::tsRaised) << "enumeration names regardless of case";
    // tsFlat has ordinal 0 and tsLowered 2, so the bits are 1 and 4, together 0b101.
    EXPECT_EQ(b1->Options().Bits(), 0b101u);
    EXPECT_DOUBLE_EQ(b1->Ratio(), 2.0) << "an integer is a valid float";
    // The length has to be given. The first byte is zero, and the constructor without a length
    // would stop there and compare against an empty string.
    EXPECT_EQ(b1->Data(), std::string("\x00\xFF\x41", 3));
    EXPECT_EQ(b1->Color(), 0xFF) << "the identifier the integer type maps";
    EXPECT_EQ(b1->Font()->Name(), "Courier");
    EXPECT_EQ(b1->Font()->Height(), -11) << "untouched";
    EXPECT_EQ(b1->Buddy(), nullptr);
    EXPECT_FALSE(b1->OnClick());
    TTestControl* b2 = Control(form, "Button2");
    EXPECT_EQ(b2->Options().Bits(), 0u);
    EXPECT_DOUBLE_EQ(b2->Ratio(), 1.25);
    EXPECT_EQ(b2->Color(), 12);
}

// A value of each kind, at the bounds of its type, as the loader sets it: through the setter
// itself where the class gives one of that kind, else through the property's TValue.
TEST_F(FormLoader, SetsEachKindAtItsBoundsThroughItsOwnSetter) {
    // Names the direct setter path a property is expected to offer. It is stated per case, so that
    // a property which silently fell back to the slower TValue route would fail even though its
    // value came out right.
    enum class TPath { Ordinal, Text, Object };
    struct TCase {
        const char* Property;
        const char* Written;
        // The alternative held also steers the checks below. For references the string is a
        // component's name, and an empty one stands for nil.
        std::variant<std::int64_t, std::string> Expected; // a string names the component a reference gets
        TPath Path;
    } cases[] = {
        {"Small", "0", 0, TPath::Ordinal},
        {"Small", "255", 255, TPath::Ordinal},
        {"Signed16", "-32768", -32768, TPath::Ordinal},
        {"Signed16", "32767", 32767, TPath::Ordinal},
        {"Unsigned32", "0", 0, TPath::Ordinal},
        {"Unsigned32", "4294967295", 4294967295, TPath::Ordinal},
        {"Wide", "-9223372036854775808", INT64_MIN, TPath::Ordinal},
        {"Wide", "9223372036854775807", INT64_MAX, TPath::Ordinal},
        {"Wide", "$7FFFFFFFFFFFFFFF", INT64_MAX, TPath::Ordinal},
        {"Flag", "False", 0, TPath::Ordinal},
        {"Flag", "TRUE", 1, TPath::Ordinal},
        {"Style", "tsFlat", 0, TPath::Ordinal},
        {"Style", "tsLowered", 2, TPath::Ordinal},
        {"Text", "''", std::string(), TPath::Text},
        {"Text", "'longer than a short string''s own room'", std::string("longer than a short string's own room"),
         TPath::Text},
        {"Label", "''", std::string(), TPath::Text},
        {"Label", "'longer than a short string''s own room'", std::string("longer than a short string's own room"),
         TPath::Text},
        {"Bytes", "{}", std::string(), TPath::Text},
        {"Bytes", "{00FF41}", std::string("\x00\xFF\x41", 3), TPath::Text},
        {"Partner", "B2", std::string("B2"), TPath::Object},
        {"Partner", "nil", std::string(), TPath::Object},
        {"Note", "'a data member''s'", std::string("a data member's"), TPath::Text},
        {"Count", "-2147483648", INT32_MIN, TPath::Ordinal},
        {"Count", "2147483647", INT32_MAX, TPath::Ordinal},
    };
    // Each case loads a new form, so no value is carried over from the case before it.
    for (const TCase& c : cases) {
        // Adds the property and the written value to any failure inside the loop, where the line
        // number alone would not tell the cases apart.
        SCOPED_TRACE(std::string(c.Property) + " = " + c.Written);
        const TPropInfo* prop = TTestRanges::StaticClass()->FindProperty(c.Property);
        ASSERT_NE(prop, nullptr);
        // Taken together, the three comparisons demand that exactly one of the direct setters is
        // present, the one the case names.
        EXPECT_EQ(prop->Direct.Ordinal != nullptr, c.Path == TPath::Ordinal);
        EXPECT_EQ(prop->Direct.Text != nullptr, c.Path == TPath::Text);
        EXPECT_EQ(prop->Direct.Object != nullptr, c.Path == TPath::Object);
        TTestForm form(nullptr);
        // B1 receives the value under test. B2 is there in each case, although just "Partner = B2"
        // uses it, and comes later in the text, so that reference has to wait for it.
        LoadComponentFromText(form,
                              std::string("object Form1: TTestForm\n  object B1: TTestRanges\n    ") + c.Property +
                                  " = " + c.Written + "\n  end\n  object B2: TTestRanges\n  end\nend\n",
                              "Unit1.dfm");
        TComponent& b1 = *form.FindComponent("B1");
        const TValue value = GetPropValue(b1, c.Property);
        // References are compared by identity with the component of this form, then the case ends.
        // The second half below sets the value on a separate object that has no B2 to refer to.
        if (c.Path == TPath::Object) {
            const std::string& name = std::get<std::string>(c.Expected);
            EXPECT_EQ(std::get<TObject*>(value), name.empty() ? nullptr : form.FindComponent(name));
            continue;
        }
        // The same value set as a TValue, as the inspector sets it, reads back the same.
        TTestRanges other(nullptr);
        // The value is set once more by the other route and read back. This shows that the direct
        // setter and the TValue path agree on the same bound, for example 255 for Small.
        if (const auto* number = std::get_if<std::int64_t>(&c.Expected)) {
            EXPECT_EQ(std::get<std::int64_t>(value), *number);
            SetPropValue(other, c.Property, *number);
            EXPECT_EQ(std::get<std::int64_t>(GetPropValue(other, c.Property)), *number) << "set as a TValue";
        } else {
            const std::string& text = std::get<std::string>(c.Expected);
            EXPECT_EQ(std::get<std::string>(value), text);
            SetPropValue(other, c.Property, text);
            EXPECT_EQ(std::get<std::string>(GetPropValue(other, c.Property)), text) << "set as a TValue";
        }
    }
}

// The loader remembers what it found for a name spelt one way: each spelling, and the same
// name on another class, must still find what the class itself finds.
TEST_F(FormLoader, NamesRepeatedInEverySpellingFindWhatTheirOwnClassPublishes) {
    // Expected results for one component. The two Left members tell the two classes' properties
    // apart: one of them stays 0 on each component, which would not hold if a remembered lookup
    // were used for the wrong class.
    struct TExpected {
        const char* Name;
        int Left;       // TTestControl's own Left
        int DesignLeft; // TComponent's Left, which a TTestCombo publishes
        TTestStyle Style;
        const char* Caption;
    };
    // Controls and combos are mixed and their spellings varied, so a name is met again right after
    // another class used it: B's Left follows A's, and C then writes it in lower case.
    const std::vector<TExpected> expected{
        {"A", 1, 0, TTestStyle::tsRaised, "a"},  {"B", 0, 2, TTestStyle::tsFlat, ""},
        {"C", 3, 0, TTestStyle::tsLowered, "c"}, {"D", 0, 4, TTestStyle::tsFlat, ""},
        {"E", 5, 0, TTestStyle::tsRaised, "e"},  {"F", 6, 0, TTestStyle::tsLowered, "f"},
        {"G", 0, 7, TTestStyle::tsFlat, ""},     {"H", 8, 0, TTestStyle::tsFlat, "h"},
    };
    TTestForm form(nullptr);
    LoadComponentFromText(form, R"(object Form1: TTestForm
  Caption = 'form'
  Items = <
    item
      Caption = 'item'
    end>
  object A: TTestControl
    Left = 1
    Style = tsRaised
    Caption = 'a'
  end
  object B: TTestCombo
    Left = 2
  end
  object C: ttestcontrol
    left = 3
    Style = TSLOWERED
    caption = 'c'
  end
  object D: TTestCombo
    LEFT = 4
  end
  object E: TTestControl
    Left = 5
    style = tsraised
    Caption = 'e'
  end
  object F: TTESTCONTROL
    Left = 6
    Style = tsLowered
    Caption = 'f'
  end
  object G: ttestcombo
    Left = 7
  end
  object H: TTestControl
    Left = 8
    Style = tsFlat
    Caption = 'h'
  end
end
)",
                          "Unit1.dfm");
    EXPECT_EQ(form.Caption(), "form");
    ASSERT_EQ(form.Items()->Count(), 1);
    // The cast is unchecked because the form's collection was constructed with TTestItem as its
    // element class.
    EXPECT_EQ(static_cast<TTestItem*>(form.Items()->Items(0))->Caption(), "item");
    for (const TExpected& e : expected) {
        TComponent* component = form.FindComponent(e.Name);
        ASSERT_NE(component, nullptr) << e.Name;
        EXPECT_EQ(component->DesignLeft(), e.DesignLeft) << e.Name;
        // The style and caption exist on controls alone. For a combo the other branch confirms the
        // class and that the table's own entry is consistent, with a Left of 0.
        if (auto* control = dynamic_cast<TTestControl*>(component)) {
            EXPECT_EQ(control->Left(), e.Left) << e.Name;
            EXPECT_EQ(control->Style(), e.Style) << e.Name;
            EXPECT_EQ(control->Caption(), e.Caption) << e.Name;
        } else {
            EXPECT_NE(dynamic_cast<TTestCombo*>(component), nullptr) << e.Name;
            EXPECT_EQ(e.Left, 0) << e.Name;
        }
    }

    // A name that one class publishes is still unknown to another after it was found.
    TTestForm strict(nullptr);
    // A's Visible is looked up successfully just before B asks for the same spelling. The load
    // must still fail, showing that a remembered name is not answered for a class that does not
    // publish it.
    try {
        LoadComponentFromText(strict, R"(object Form1: TTestForm
  object A: TTestControl
    Visible = False
  end
  object B: TTestCombo
    Visible = False
  end
end
)",
                              "Unit1.dfm");
        FAIL() << "TTestCombo publishes no Visible";
    } catch (const EParserError& e) {
        EXPECT_NE(std::string(e.what()).find("property Visible does not exist in TTestCombo"), std::string::npos)
            << e.what();
    }
}

TEST_F(FormLoader, CollectionsAreClearedAndFilledItemByItem) {
    TTestForm form(nullptr);
    // Without clearing, the form would end with three items instead of two, so this extra one
    // proves that the description replaces the contents.
    form.Items()->Add(); // what the description replaces
    LoadComponentFromText(form, R"(object Form1: TTestForm
  Items = <
    item
      Caption = 'Name'
      Width = 120
      Link = Button1
    end
    item
      Link = Form1
    end>
  object Button1: TTestControl
  end
end
)",
                          "Unit1.dfm");
    // Asserted before the items are fetched, since the lines below index 0 and 1.
    ASSERT_EQ(form.Items()->Count(), 2);
    auto* first = dynamic_cast<TTestItem*>(form.Items()->Items(0));
    auto* second = dynamic_cast<TTestItem*>(form.Items()->Items(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Caption(), "Name");
    EXPECT_EQ(first->Width(), 120);
    EXPECT_EQ(first->Link(), form.Button1) << "a reference inside an item, to a component declared later";
    EXPECT_EQ(second->Link(), &form) << "the root's own name refers to the root";
}

// Ghost does not exist, so the first list leaves a reference waiting. Filling Items again frees
// the item that holds it. The load has to drop the waiting reference with the item: otherwise it
// would report a missing component, or write into a freed object.
TEST_F(FormLoader, ACollectionGivenTwiceDropsTheReferencesOfItsFormerItems) {
    TTestForm form(nullptr);
    LoadComponentFromText(form, R"(object Form1: TTestForm
  Items = <
    item
      Link = Ghost
    end>
  Items = <
    item
      Caption = 'Kept'
    end>
end
)",
                          "Unit1.dfm");
    ASSERT_EQ(form.Items()->Count(), 1);
    auto* item = dynamic_cast<TTestItem*>(form.Items()->Items(0));
    EXPECT_EQ(item->Caption(), "Kept");
    EXPECT_EQ(item->Link(), nullptr) << "the freed item's reference to Ghost was neither resolved nor reported";
}

TEST_F(FormLoader, InheritedFillsTheExistingComponentAndInlineCreatesOne) {
    TTestForm form(nullptr);
    // Made with the form as owner, which takes over freeing it. It stands for a component that an
    // ancestor created before this description is read.
    auto* existing = new TTestControl(&form);
    existing->SetName("Button1");
    existing->SetLeft(5);
    LoadComponentFromText(form, R"(inherited Form1: TTestForm
  inherited Button1: TTestControl
    Caption = 'Filled'
  end
  inline Frame1: TTestControl
    Left = 3
  end
end
)",
                          "Unit2.dfm");
    // Two and not three: the inherited entry reused the existing Button1, and just Frame1 was
    // created.
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(existing->Caption(), "Filled");
    EXPECT_EQ(existing->Left(), 5) << "what the description does not set stays";
    // The pointer was null before the load and is still null, so the load did not hand the
    // component to the enclosing object as it does with new ones.
    EXPECT_EQ(existing->GetParentComponent(), nullptr) << "an inherited component keeps its place";
    EXPECT_EQ(form.Button1, existing);
    ASSERT_NE(Control(form, "Frame1"), nullptr);
    EXPECT_EQ(Control(form, "Frame1")->Left(), 3);
    EXPECT_EQ(LoadedLog, (std::vector<std::string>{"Form1", "Button1", "Frame1"}));
}

// Here the root's class comes from the text, so it has to be registered, unlike in the other
// tests, where a form of a known class already exists.
TEST_F(FormLoader, CreateMakesTheRootFromTheRegistryWithItsOwner) {
    // Declared before the root so that it is destroyed after it, in case an assertion leaves the
    // function early. The root is held by the unique_ptr while the owner lists it too.
    TComponent owner(nullptr);
    std::unique_ptr<TComponent> root = CreateComponentFromText(SmallForm, "Unit1.dfm", &owner);
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Owner(), &owner);
    EXPECT_EQ(owner.FindComponent("Form1"), form);
    EXPECT_EQ(form->ActiveControl(), Control(*form, "Button2"));
    // Freed explicitly so that the next line can look at the owner afterwards. Had the root stayed
    // in the owner's list, the owner would hold a pointer to a freed object.
    root.reset();
    EXPECT_EQ(owner.ComponentCount(), 0) << "freeing the root takes it from its owner";
}

TEST_F(FormLoader, FallbackClassStandsInForAnUnregisteredClass) {
    TTestForm form(nullptr);
    TLoadOptions options;
    // With this set, an unregistered class is replaced instead of ending the load. Its properties
    // are skipped without being looked up, so neither Whatever nor the reference to Nowhere raises
    // an error.
    options.FallbackClass = TComponent::StaticClass();
    LoadComponentFromText(form, R"(object Form1: TTestForm
  ActiveControl = Button1
  object Storage1: TUnregisteredStorage
    Whatever = 'skipped'
    FieldMapping.DataSource = Nowhere
    object Button1: TTestControl
      Left = 4
    end
  end
  object Combo1: TAlsoUnregistered
  end
end
)",
                          "Unit1.dfm", options);
    TComponent* storage = form.FindComponent("Storage1");
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->ClassType(), TComponent::StaticClass());
    ASSERT_NE(form.Button1, nullptr) << "the stand-in's children load as usual";
    EXPECT_EQ(form.Button1->GetParentComponent(), storage);
    EXPECT_EQ(form.Button1->Left(), 4);
    EXPECT_EQ(form.ActiveControl(), form.Button1);
    EXPECT_NE(form.FindComponent("Combo1"), nullptr);
    // The component itself exists, as the line above shows, but a plain TComponent cannot be
    // stored in a field declared as TTestCombo. Unlike in a strict load of a wrong class, this is
    // no error.
    EXPECT_EQ(form.Combo1, nullptr) << "the field of a class the stand-in does not fit stays empty";
}

// A stand-in that models Caption only, as a tolerant load's CreateStandIn makes it.
class TTestStandIn : public TTestControl, public IStandIn {
public:
    TTestStandIn(TComponent* owner, std::string className) : TTestControl(owner), FClassName(std::move(className)) {}
    const std::string& StandInClassName() const override { return FClassName; }
    bool ModelsProperty(const std::string& name) const override { return name == "Caption"; }

private:
    std::string FClassName;
};

// The same text mixes values that can be applied with ones that cannot, each for another reason.
// The load must finish, apply the first kind and report the second with name, text and line.
TEST_F(FormLoader, ATolerantLoadKeepsWhatItDoesNotModelAsWritten) {
    const std::string text = "object Form1: TUserForm\n"
                             "  Caption = 'Orders'\n"
                             "  BorderIcons = [biSystemMenu]\n"
                             "  Items = <\n"
                             "    item\n"
                             "      Caption = 'a'\n"
                             "    end\n"
                             "    item\n"
                             "      Shade = 1\n"
                             "      Link = Nowhere\n"
                             "    end>\n"
                             "  object Panel1: TVendorPanel\n"
                             "    Caption = 'Top'\n"
                             "    BevelOuter = bvNone\n"
                             "    object Button1: TTestControl\n"
                             "      OnClick = UsersButtonClick\n"
                             "      Color = clMyAccent\n"
                             "      Buddy = Other.Button\n"
                             "      Left = 4\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    // Parsed separately and handed over by address, so the tree has to stay alive until the load
    // is done.
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    // Called for objects whose class is not registered. The new object is given to the owner at
    // once, which is why a raw pointer can be returned without leaking.
    options.CreateStandIn = [](const TFormObject& node, TComponent& owner) -> TComponent* {
        return new TTestStandIn(&owner, std::string(node.ClassName));
    };
    TTestForm form(nullptr);
    LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);

    EXPECT_EQ(form.Caption(), "Orders") << "the root's class is not checked against the user's";
    TTestControl* button = Control(form, "Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Left(), 4) << "what is modelled is applied";
    EXPECT_EQ(button->OnClick().MethodName, "UsersButtonClick") << "the event keeps the user's method name";
    auto* panel = dynamic_cast<TTestStandIn*>(form.FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Caption(), "Top") << "a stand-in applies what it models";

    // The report's entries follow the text: the form, Panel1, then Button1 nested in it. The
    // indexes used below rest on this size check.
    ASSERT_EQ(report.Objects.size(), 3u);
    EXPECT_EQ(report.Objects[0].ClassName(), "TUserForm");
    EXPECT_EQ(report.Objects[1].ClassName(), "TVendorPanel");
    EXPECT_FALSE(report.Objects[1].Known);
    EXPECT_TRUE(report.Objects[2].Known);
    // Flattens an entry's kept values into strings, so that one comparison covers their order,
    // number and contents, and a mismatch prints readably.
    auto kept = [&report](const TLoadedObject& o) {
        std::vector<std::string> all;
        for (const TKeptValue& k : report.KeptOf(o))
            all.push_back(k.Name + "=" + k.Text + "@" + std::to_string(k.Line) + "/" +
                          std::to_string(static_cast<int>(k.Reason)));
        return all;
    };
    using R = TKeptReason;
    // Turns the reason into its number as text, so the expected strings are built from the
    // enumerators and do not depend on their numeric values.
    auto code = [](R r) { return std::to_string(static_cast<int>(r)); };
    // Values inside a collection are reported under the root, as items have no entry of their own.
    // The index counts from zero: the second item gives Items[1].Shade and Items[1].Link.
    EXPECT_EQ(kept(report.Objects[0]),
              (std::vector<std::string>{"BorderIcons=[biSystemMenu]@3/" + code(R::NotPublished),
                                        "Items[1].Shade=1@9/" + code(R::NotPublished),
                                        "Items[1].Link=Nowhere@10/" + code(R::Unresolved)}))
        << "inside a collection item, a kept value is named after the collection and the item";
    EXPECT_EQ(kept(report.Objects[1]), (std::vector<std::string>{"BevelOuter=bvNone@14/" + code(R::UnknownClass)}));
    // Three values of a known class, kept for three reasons: the method belongs to the user's
    // form, the identifier is not among the colour's own, and the reference points outside this
    // description.
    EXPECT_EQ(kept(report.Objects[2]), (std::vector<std::string>{"OnClick=UsersButtonClick@16/" + code(R::Event),
                                                                 "Color=clMyAccent@17/" + code(R::Unconvertible),
                                                                 "Buddy=Other.Button@18/" + code(R::Unresolved)}));
}

// A stand-in of a class whose ancestor writes design data, and that models nothing itself.
class TTestModelledStandIn : public TTestModelled, public IStandIn {
public:
    TTestModelledStandIn(TComponent* owner, std::string className)
        : TTestModelled(owner), FClassName(std::move(className)) {}
    const std::string& StandInClassName() const override { return FClassName; }
    bool ModelsProperty(const std::string&) const override { return false; }

private:
    std::string FClassName;
};

// Why a value was kept follows what the host knows of the class that holds it: a fully
// modelled class has no such property, another class's host model does not publish it, and
// the environment's own design data is named as such on a known class and a stand-in alike.
TEST_F(FormLoader, AKeptValueSaysWhyItsClassDidNotTakeIt) {
    // Shade and ExplicitWidth are repeated under three objects on purpose: a fully modelled class,
    // a partly modelled one and an unknown one. The same line then has to yield different reasons,
    // 4 NotAProperty, 9 NotPublished and 14 UnknownClass for Shade.
    const std::string text = "object Form1: TUserForm\n"
                             "  object Whole: TTestModelled\n"
                             "    Width = 40\n"
                             "    Shade = 1\n"
                             "    ExplicitWidth = 31\n"
                             "    Font.Shade = 2\n"
                             "  end\n"
                             "  object Partial: TTestControl\n"
                             "    Shade = 1\n"
                             "    ExplicitWidth = 31\n"
                             "  end\n"
                             "  object Vendor: TVendorBox\n"
                             "    ExplicitWidth = 31\n"
                             "    Shade = 1\n"
                             "  end\n"
                             "end\n";
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    options.CreateStandIn = [](const TFormObject& node, TComponent& owner) -> TComponent* {
        return new TTestModelledStandIn(&owner, std::string(node.ClassName));
    };
    TTestForm form(nullptr);
    LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);

    // Appends the class's name when the kept value carries a class. An expected string without
    // that suffix therefore also asserts that no class was recorded.
    auto kept = [&report](std::size_t index) {
        std::vector<std::string> all;
        for (const TKeptValue& k : report.KeptOf(index))
            all.push_back(k.Name + "@" + std::to_string(k.Line) + "/" + std::to_string(static_cast<int>(k.Reason)) +
                          (k.Class != nullptr ? "/" + k.Class->ClassName : ""));
        return all;
    };
    using R = TKeptReason;
    auto code = [](R r) { return std::to_string(static_cast<int>(r)); };
    ASSERT_EQ(report.Objects.size(), 4u);
    // Casts to a reference, which throws if the component is of another class, so the line also
    // checks that Whole was created as TTestModelled.
    EXPECT_EQ(dynamic_cast<TTestModelled&>(*report.Objects[1].Component).Width(), 40);
    // The class is named with NotAProperty alone. Font.Shade gets NotPublished because the holder
    // of Shade is the font, and TTestFont is not marked as fully modelled.
    EXPECT_EQ(kept(1), (std::vector<std::string>{"Shade@4/" + code(R::NotAProperty) + "/TTestModelled",
                                                 "ExplicitWidth@5/" + code(R::DesignData),
                                                 "Font.Shade@6/" + code(R::NotPublished)}))
        << "the nested font's class is not fully modelled";
    EXPECT_EQ(kept(2), (std::vector<std::string>{"Shade@9/" + code(R::NotPublished),
                                                 "ExplicitWidth@10/" + code(R::NotPublished)}))
        << "design data is the class's own: TTestControl writes none";
    EXPECT_EQ(kept(3), (std::vector<std::string>{"ExplicitWidth@13/" + code(R::DesignData),
                                                 "Shade@14/" + code(R::UnknownClass)}));
}

// A report's entry packs its class name's number, its kind, whether its class is known and
// its line into two words: each reads back as the description wrote it, for more class names
// than a few blocks of the names' table hold and lines beyond what half a word counts.
TEST_F(FormLoader, AReportEntryReadsBackItsClassKindAndLineForManyClassesAndLines) {
    constexpr int Objects = 80000;
    // Parallel to the words below, both indexed by i % 3, so the two lists have to keep the same
    // order.
    const TFormObjectKind kinds[] = {TFormObjectKind::Object, TFormObjectKind::Inherited, TFormObjectKind::Inline};
    const char* const words[] = {"object", "inherited", "inline"};
    std::string text = "object Form1: TUserForm\n";
    // Each round adds two lines, the object's opening and its end. Since 3 and 7 share no factor,
    // known and unknown classes meet each of the three kinds.
    for (int i = 0; i < Objects; ++i)
        text += std::string("  ") + words[i % 3] + " Thing" + std::to_string(i) + ": " +
                (i % 7 == 0 ? "TTestControl" : "TVendorThing" + std::to_string(i)) + "\n  end\n";
    text += "end\n";
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    options.CreateStandIn = [](const TFormObject& node, TComponent& owner) -> TComponent* {
        return new TTestStandIn(&owner, std::string(node.ClassName));
    };
    TTestForm form(nullptr);
    LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);

    ASSERT_EQ(report.Objects.size(), std::size_t{Objects} + 1);
    EXPECT_EQ(report.Objects[0].ClassName(), "TUserForm");
    EXPECT_EQ(report.Objects[0].Line, 1);
    for (int i = 0; i < Objects; ++i) {
        // Entry 0 is the form itself, so the object with number i is found one place further on.
        const TLoadedObject& object = report.Objects[static_cast<std::size_t>(i) + 1];
        // These checks assert instead of expect, so a fault in the storage ends the test at the
        // first wrong entry and does not print tens of thousands of failures.
        ASSERT_EQ(object.ClassName(), i % 7 == 0 ? "TTestControl" : "TVendorThing" + std::to_string(i)) << i;
        ASSERT_EQ(object.Kind, kinds[i % 3]) << i;
        ASSERT_EQ(object.Known, i % 7 == 0) << i;
        ASSERT_EQ(object.Line, 2 * i + 2) << i;
        ASSERT_EQ(object.Component, form.FindComponent("Thing" + std::to_string(i))) << i;
        ASSERT_TRUE(report.KeptOf(object).empty()) << i;
    }
}

TEST_F(FormLoader, ATolerantLoadStillRefusesANumberOutsideItsType) {
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0 and load without a
    // trace, so even a tolerant load has to raise here.
    const std::string text = "object Form1: TUserForm\n  object B: TTestControl\n    Left = 4294967296\n  end\nend\n";
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    TTestForm form(nullptr);
    try {
        LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);
        FAIL() << "4294967296 loaded into an Integer";
    } catch (const EParserError& e) {
        // The exact reason is compared, with the type's bounds, as this text is what tells the
        // user which values are allowed.
        EXPECT_EQ(e.Line, 3);
        EXPECT_EQ(e.Reason, "value 4294967296 is out of range for Left (Integer: -2147483648 to 2147483647)");
    }
}

// One value of a known class that a tolerant load keeps as written: why, and, for a value that
// is not of its property's type, what it is not and where its name stands.
struct TKeptValueCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and consist of
    // characters that GoogleTest accepts in names.
    const char* Name;
    const char* Value; // the line of B's body, as written
    TKeptReason Reason;
    // Empty for the values kept for another reason than being invalid, and compared in those cases
    // as well.
    const char* Why; // TKeptValue::Why: an invalid value's
};

// GoogleTest finds this by argument lookup and uses it for the parameter in its output, which
// would otherwise be a dump of the struct's bytes.
void PrintTo(const TKeptValueCase& c, std::ostream* out) { *out << c.Name; }

// Combines the class registration of FormLoader with a parameter, so each case gets its own SetUp
// and TearDown.
class FormLoaderKeptValues : public FormLoader, public ::testing::WithParamInterface<TKeptValueCase> {};

TEST_P(FormLoaderKeptValues, SayWhetherTheValueIsOfItsType) {
    const TKeptValueCase& c = GetParam();
    const std::string text =
        std::string("object Form1: TUserForm\n  object B: TTestControl\n    ") + c.Value + "\n  end\nend\n";
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    TTestForm form(nullptr);
    LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);
    ASSERT_EQ(report.Objects.size(), 2u);
    const std::vector<TKeptValue>& kept = report.KeptOf(report.Objects[1]);
    // Exactly one: the value must be neither lost nor reported twice, and it is read as kept[0]
    // from here on.
    ASSERT_EQ(kept.size(), 1u) << "the module still opens, and keeps the value";
    EXPECT_EQ(kept[0].Name + " = " + kept[0].Text, c.Value) << "kept as written";
    EXPECT_EQ(kept[0].Reason, c.Reason);
    EXPECT_EQ(kept[0].Why, c.Why);
    EXPECT_EQ(kept[0].Line, 3);
    // An invalid value points at its property's name, which starts in column 5. For the other
    // reasons the column is expected to be 0.
    EXPECT_EQ(kept[0].Column, c.Reason == TKeptReason::Invalid ? 5 : 0);
}

// Most of these values also fail in the strict table further down, where the error points at the
// value instead of the name: a string for Left gives column 12 there and 5 here. The last two
// cases are kept without being called invalid, so their explanation is empty.
INSTANTIATE_TEST_SUITE_P(
    Values, FormLoaderKeptValues,
    ::testing::Values(
        TKeptValueCase{"BooleanGetsAnUnknownName", "Visible = Maybe", TKeptReason::Invalid, "not a value of Boolean"},
        TKeptValueCase{"BooleanGetsAnInteger", "Visible = 1", TKeptReason::Invalid, "not a value of Boolean"},
        TKeptValueCase{"EnumerationGetsAnUnknownName", "Style = tsBogus", TKeptReason::Invalid,
                       "not a value of TTestStyle"},
        TKeptValueCase{"IntegerGetsAString", "Left = 'wide'", TKeptReason::Invalid, "not a value of Integer"},
        TKeptValueCase{"IntegerWithoutIdentifiersGetsOne", "Left = clRed", TKeptReason::Invalid,
                       "not a value of Integer"},
        TKeptValueCase{"FloatGetsAString", "Ratio = 'x'", TKeptReason::Invalid, "not a value of Double"},
        TKeptValueCase{"StringGetsAnInteger", "Caption = 12", TKeptReason::Invalid, "not a string"},
        TKeptValueCase{"BinaryGetsAString", "Data = 'abc'", TKeptReason::Invalid, "not binary data"},
        TKeptValueCase{"SetGetsAnElementOfAnotherType", "Options = [tsFlat, tsBogus]", TKeptReason::Invalid,
                       "tsBogus is not an element of TTestStyles"},
        TKeptValueCase{"SetGetsAnIdentifier", "Options = tsFlat", TKeptReason::Invalid, "not a value of TTestStyles"},
        TKeptValueCase{"EventGetsAString", "OnClick = 'ButtonClick'", TKeptReason::Invalid, "not a method name"},
        TKeptValueCase{"ReferenceGetsAString", "Buddy = 'B'", TKeptReason::Invalid, "not a component name"},
        // An identifier of a type that has identifiers may be one the module's own units add (a
        // colour library's): the host cannot tell, so that it is kept, but as no error.
        TKeptValueCase{"ColourGetsAnIdentifierTheHostDoesNotKnow", "Color = clMyAccent", TKeptReason::Unconvertible,
                       ""},
        TKeptValueCase{"NestedPersistentGetsAValue", "Font = 3", TKeptReason::Unconvertible, ""}),
    [](const ::testing::TestParamInfo<TKeptValueCase>& info) { return std::string(info.param.Name); });

// Repeats the check one level deeper. The value belongs to an item, yet its place must be the
// item's own line, and its name must lead through the collection.
TEST_F(FormLoader, AnInvalidValueInACollectionItemIsPlacedAndNamedByItsItem) {
    const std::string text = "object Form1: TUserForm\n  Items = <\n    item\n      Width = 'wide'\n    end>\nend\n";
    const TFormTree tree = ParseFormText(text, "Unit1.dfm");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    TTestForm form(nullptr);
    LoadComponentFromDescriptions(form, {{&tree, "Unit1.dfm"}}, options);
    const std::vector<TKeptValue>& kept = report.KeptOf(report.Objects[0]);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Name, "Items[0].Width");
    EXPECT_EQ(kept[0].Reason, TKeptReason::Invalid);
    EXPECT_EQ(kept[0].Why, "not a value of Integer");
    EXPECT_EQ(kept[0].Line, 4);
    // Six spaces precede Width, so the name starts in column 7.
    EXPECT_EQ(kept[0].Column, 7);
}

// The error comes from the last step, resolving references, when the root and both buttons already
// exist. The caller receives no pointer, so the function itself has to free them.
TEST_F(FormLoader, AFailedCreateFreesWhatItBuilt) {
    // Runs under LeakSanitizer: the root and the children already made must all be freed.
    try {
        CreateComponentFromText(R"(object Form1: TTestForm
  object Button1: TTestControl
  end
  object Button2: TTestControl
    Buddy = Ghost
  end
end
)",
                                "Unit1.dfm", nullptr);
        FAIL() << "an unresolved reference must raise";
    } catch (const EParserError& e) {
        // Points at the line with the reference, not at the end of the text where the missing name
        // is finally noticed.
        EXPECT_EQ(e.Line, 5);
        EXPECT_EQ(e.Reason, "component Ghost not found");
    }
    EXPECT_TRUE(LoadedLog.empty()) << "nothing gets Loaded after an error";
}

// The counterpart for a root that the caller owns. The failure must not destroy the form, but it
// has to leave it and its components in a consistent state.
TEST_F(FormLoader, AFailedLoadLeavesWhatItMadeToTheRoot) {
    TTestForm form(nullptr);
    EXPECT_THROW(LoadComponentFromText(form, R"(object Form1: TTestForm
  object Button1: TTestControl
  end
  object Button2: TTestControl
    Left = 'x'
  end
end
)",
                                       "Unit1.dfm"),
                 EParserError);
    // Button2 counts too, because it was created before its Left was refused.
    EXPECT_EQ(form.ComponentCount(), 2) << "the root owns and will free what was made";
    EXPECT_FALSE(form.IsLoading());
    EXPECT_FALSE(form.Components(0)->IsLoading()) << "no component is left loading";
}

// A description read as it is parsed loads as its whole tree does: a reference to an object
// that comes later (the root's ActiveControl, Panel1's Buddy) resolves once the last is read.
TEST_F(FormLoader, AStreamedDescriptionLoadsAsItsWholeTree) {
    TTestForm form(nullptr);
    // Takes shared ownership of the text and yields the root's head first, the children on demand.
    // The load below gets addresses of the stream and its head, so the stream has to outlive that
    // call.
    TFormObjectStream stream(std::make_shared<const std::string>(SmallForm), "Unit1.dfm");
    std::vector<std::string> read;
    // The third part of the description supplies the remaining children and the callback is told
    // of each one read. Its argument's name is copied into a string, so that the list does not
    // depend on the object's lifetime.
    LoadComponentFromDescriptions(
        form,
        {TFormDescription(&stream.Head(), "Unit1.dfm", &stream,
                          [&](const TFormObject& child) { read.push_back(std::string(child.Name)); })},
        {});
    // Button1 is missing because it arrives as part of Panel1: the unit of streaming is a direct
    // child of the root with all its contents.
    EXPECT_EQ(read, (std::vector<std::string>{"Panel1", "Button2", "Combo1"})) << "each child of the root once";
    TTestControl* button2 = Control(form, "Button2");
    ASSERT_NE(button2, nullptr);
    EXPECT_EQ(form.ActiveControl(), button2);
    EXPECT_EQ(Control(form, "Panel1")->Buddy(), button2);
    EXPECT_EQ(button2->Buddy(), Control(form, "Button1"));
    EXPECT_EQ(form.Caption(), "Orders");
    EXPECT_EQ(LoadedLog, (std::vector<std::string>{"Form1", "Panel1", "Button1", "Button2"}));
}

// A syntax error after objects that loaded fails the whole load at its place, and nothing gets
// Loaded, as when the text is parsed whole before it loads.
TEST_F(FormLoader, ASyntaxErrorAfterLoadedObjectsFailsTheStreamedLoad) {
    const std::string text = "object Form1: TTestForm\n"
                             "  ActiveControl = Button1\n"
                             "  object Button1: TTestControl\n"
                             "    Left = 1\n"
                             "  end\n"
                             "  object Button2: TTestControl\n"
                             "    Left = = 2\n"
                             "  end\n"
                             "end\n";
    // Button1 may already have been built when the error appears, unlike with a text parsed in
    // full beforehand. The checks at the end make sure this difference has no visible effects
    // beyond the components the form owns.
    TTestForm form(nullptr);
    TFormObjectStream stream(std::make_shared<const std::string>(text), "Unit1.dfm");
    try {
        LoadComponentFromDescriptions(form, {TFormDescription(&stream.Head(), "Unit1.dfm", &stream)}, {});
        FAIL() << "the syntax error must raise";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "Unit1.dfm");
        EXPECT_EQ(e.Line, 7);
        EXPECT_EQ(e.Column, 12);
        EXPECT_NE(e.Reason.find("expected a value"), std::string::npos) << e.Reason;
    }
    EXPECT_TRUE(LoadedLog.empty()) << "nothing gets Loaded after an error";
    EXPECT_EQ(form.ActiveControl(), nullptr) << "references are not resolved after an error";
    EXPECT_FALSE(form.IsLoading());
    // Makes no claim on how many components exist after the error, just that those which do are no
    // longer marked as loading.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->IsLoading()) << form.Components(i)->Name();
}

// Descriptions that this program's module holds as resources, found through the class's module.
const char BaseDescription[] = R"(object Form1: TResBaseForm
  Caption = 'Base'
  object Button1: TTestControl
    Left = 1
    Caption = 'From base'
  end
end
)";
// Declared inherited and relying on the ancestor's text having run: Button1 must exist before this
// one can change its Left from 1 to 2. It gives no caption, so the one from the base has to
// survive.
const char DerivedDescription[] = R"(inherited Form1: TResDerivedForm
  Caption = 'Derived'
  inherited Button1: TTestControl
    Left = 2
  end
  object Button2: TTestControl
    Buddy = Button1
  end
end
)";

// The entries differ in spelling on purpose: one name is in capitals with RT_RCDATA, the other in
// mixed case with its type as lower-case text, and both have to be found. The sizes leave out the
// terminating zero of the arrays, which is why the texts are arrays and not pointers. The entry of
// nulls ends the table.
const TResourceEntry TestResources[] = {
    {"TRESBASEFORM", RT_RCDATA, reinterpret_cast<const unsigned char*>(BaseDescription), sizeof BaseDescription - 1},
    {"TResDerivedForm", "rcdata", reinterpret_cast<const unsigned char*>(DerivedDescription),
     sizeof DerivedDescription - 1},
    {nullptr, nullptr, nullptr, 0},
};

// Attaches the table to the running program's own module, where the form classes live as well,
// since descriptions are searched for in the class's module.
class FormLoaderResources : public FormLoader {
protected:
    // The base fixture goes first here and last in TearDown, so the classes stay registered for as
    // long as the resources that mention them.
    void SetUp() override {
        FormLoader::SetUp();
        RegisterModule(ThisModule(), TestResources);
    }
    void TearDown() override {
        UnregisterModule(ThisModule());
        FormLoader::TearDown();
    }
    // Identifies the module by an address inside it. The anchor is static because its address then
    // lies in the module's own data; that of an ordinary local would lie on the stack.
    static HINSTANCE ThisModule() {
        static const int anchor = 0;
        return FindHInstance(&anchor);
    }
};

// The form starts empty and gets even its name from the resource. No text is passed in: the class
// alone decides which description is read.
TEST_F(FormLoaderResources, InitInheritedComponentReadsTheClassesDescription) {
    TResBaseForm form(nullptr);
    InitInheritedComponent(form);
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Base");
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Caption(), "From base");
}

// Reading in the other order would fail, as the derived text expects an existing Button1. The
// caption and position then show which description had the last word on each property.
TEST_F(FormLoaderResources, InitInheritedComponentReadsTheAncestorsDescriptionFirst) {
    TResDerivedForm form(nullptr);
    InitInheritedComponent(form);
    EXPECT_EQ(form.Caption(), "Derived");
    ASSERT_NE(form.Button1, nullptr) << "made by the ancestor's description";
    EXPECT_EQ(form.Button1->Caption(), "From base");
    EXPECT_EQ(form.Button1->Left(), 2) << "then filled by the descendant's";
    EXPECT_EQ(Control(form, "Button2")->Buddy(), form.Button1);
    // Button1 appears in both descriptions but is logged once, so the two texts are handled as
    // parts of a single load.
    EXPECT_EQ(LoadedLog, (std::vector<std::string>{"Form1", "Button1", "Button2"})) << "one load, one Loaded each";
}

// The message is compared in full. It gives the resource's name in capitals, the class being
// TResUndescribedForm, together with the module's file name.
TEST_F(FormLoaderResources, InitInheritedComponentWithoutAResourceRaisesEResNotFound) {
    TResUndescribedForm form(nullptr);
    try {
        InitInheritedComponent(form);
        FAIL() << "the class has no description";
    } catch (const EResNotFound& e) {
        std::string expected = "Resource TRESUNDESCRIBEDFORM not found in module " + FindModule(ThisModule())->FileName;
        EXPECT_EQ(e.Message, expected);
    }
}

TEST_F(FormLoaderResources, ErrorsInAResourceNameTheModuleAndResource) {
    static const char broken[] = "object Form1: TResBaseForm\n  Caption = 1\nend\n";
    // Static, like the text it points to, because the module's registration lasts until TearDown,
    // after this function's locals are gone.
    static const TResourceEntry table[] = {
        {"TRESBASEFORM", RT_RCDATA, reinterpret_cast<const unsigned char*>(broken), sizeof broken - 1},
        {nullptr, nullptr, nullptr, 0},
    };
    // SetUp has already registered this module with the sound descriptions. The test depends on
    // this second call taking precedence, so that the form reads the broken text.
    RegisterModule(ThisModule(), table);
    TResBaseForm form(nullptr);
    try {
        InitInheritedComponent(form);
        FAIL() << "Caption is a string";
    } catch (const EParserError& e) {
        // There is no .dfm file to name here, so the place of the error is given as the module's
        // file with the resource in parentheses. The line counts within the resource's text.
        EXPECT_EQ(e.FileName, FindModule(ThisModule())->FileName + "(TRESBASEFORM)");
        EXPECT_EQ(e.Line, 2);
    }
}

// One description that does not load: where the error must point and what it must say.
struct TLoadErrorCase {
    const char* Name;
    const char* Text;
    int Line;
    int Column;
    // Compared as a substring, so a case can quote the telling part and leave out, for instance,
    // the bounds of a type.
    const char* Reason;  // a part of the reason
    // Needed where the root's class itself is at fault. Filling an existing form compares its
    // class with the text and cannot reach the lookup of an unknown root class.
    bool Create = false; // CreateComponentFromText instead of filling a TTestForm
};

void PrintTo(const TLoadErrorCase& c, std::ostream* out) { *out << c.Name; }

// Takes the classes' registration from FormLoader, so a "class not found" in the table comes from
// the description and not from a missing setup.
class FormLoaderErrors : public FormLoader, public ::testing::WithParamInterface<TLoadErrorCase> {};

TEST_P(FormLoaderErrors, PointAtTheirPlaceAndSayWhatIsWrong) {
    const TLoadErrorCase& c = GetParam();
    TTestForm form(nullptr);
    try {
        if (c.Create)
            CreateComponentFromText(c.Text, "Unit1.dfm", nullptr);
        else
            LoadComponentFromText(form, c.Text, "Unit1.dfm");
        // Reached when the load wrongly succeeds. FAIL() records the failure and returns from the
        // test without throwing, so the handler below does not see it.
        FAIL() << "the description loaded";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "Unit1.dfm");
        // The whole message is printed on a mismatch, since the numbers alone would not show which
        // error was raised instead.
        EXPECT_EQ(e.Line, c.Line) << e.Message;
        EXPECT_EQ(e.Column, c.Column) << e.Message;
        EXPECT_NE(e.Reason.find(c.Reason), std::string::npos) << e.Message;
    }
}

// The column follows what is wrong. A faulty object is marked at its keyword, column 3; an unknown
// or read-only property at its name, column 5; a bad value at the value, so "    Left = 'ten'"
// gives 12. For a set it is the opening bracket, column 15, even when the second element is the
// wrong one. A duplicate points at the second object and mentions the first one's line.
INSTANTIATE_TEST_SUITE_P(
    Table, FormLoaderErrors,
    ::testing::Values(
        TLoadErrorCase{"UnknownChildClass", "object Form1: TTestForm\n  object X: TNoSuch\n  end\nend", 2, 3,
                       "class TNoSuch not found"},
        TLoadErrorCase{"UnknownRootClass", "object Form1: TNoSuch\nend", 1, 1, "class TNoSuch not found", true},
        TLoadErrorCase{"RootNotAComponent", "object Font1: TTestFont\nend", 1, 1, "TTestFont is not a component class",
                       true},
        TLoadErrorCase{"ChildNotAComponent", "object Form1: TTestForm\n  object F: TTestFont\n  end\nend", 2, 3,
                       "TTestFont is not a component class"},
        TLoadErrorCase{"WrongRootClass", "object Form1: TTestControl\nend", 1, 1,
                       "expected class TTestForm but found TTestControl"},
        TLoadErrorCase{"UnknownProperty", "object Form1: TTestForm\n  object B: TTestControl\n    Foo = 1\n  end\nend",
                       3, 5, "property Foo does not exist in TTestControl"},
        TLoadErrorCase{"UnknownNestedProperty", "object Form1: TTestForm\n  Font.Weight = 3\nend", 2, 3,
                       "property Weight does not exist in TTestFont"},
        TLoadErrorCase{"DottedThroughAValue",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Left.X = 1\n  end\nend", 3, 5,
                       "property Left of TTestControl is not an object"},
        TLoadErrorCase{"IntegerGetsString",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Left = 'ten'\n  end\nend", 3, 12,
                       "expected an integer value for Left but found a string"},
        TLoadErrorCase{"IntegerAboveItsType",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Left = 4294967296\n  end\nend", 3, 12,
                       "value 4294967296 is out of range for Left (Integer: -2147483648 to 2147483647)"},
        TLoadErrorCase{"IntegerBelowItsType", "object Form1: TTestForm\n  Font.Height = -2147483649\nend", 2, 17,
                       "value -2147483649 is out of range for Height"},
        TLoadErrorCase{"ByteAboveItsType",
                       "object Form1: TTestForm\n  object B: TTestRanges\n    Small = 256\n  end\nend", 3, 13,
                       "value 256 is out of range for Small (Byte: 0 to 255)"},
        TLoadErrorCase{"CardinalBelowItsType",
                       "object Form1: TTestForm\n  object B: TTestRanges\n    Unsigned32 = -1\n  end\nend", 3, 18,
                       "value -1 is out of range for Unsigned32 (Cardinal: 0 to 4294967295)"},
        TLoadErrorCase{"SmallIntAboveItsType",
                       "object Form1: TTestForm\n  object B: TTestRanges\n    Signed16 = 32768\n  end\nend", 3, 16,
                       "value 32768 is out of range for Signed16 (SmallInt: -32768 to 32767)"},
        TLoadErrorCase{"BooleanGetsInteger",
                       "object Form1: TTestForm\n  object B: TTestRanges\n    Flag = 1\n  end\nend", 3, 12,
                       "expected one of False, True for Flag but found an integer"},
        TLoadErrorCase{"ReferenceToANonComponent",
                       "object Form1: TTestForm\n  object B: TTestRanges\n    Partner = Form1\n  end\nend", 3, 15,
                       "Partner cannot refer to Form1 of class TTestForm"},
        TLoadErrorCase{"IntegerGetsUnknownIdent",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Color = clBogus\n  end\nend", 3, 13,
                       "expected an integer value for Color but found 'clBogus'"},
        TLoadErrorCase{"EnumGetsUnknownName",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Visible = Maybe\n  end\nend", 3, 15,
                       "expected one of False, True for Visible but found 'Maybe'"},
        TLoadErrorCase{"EnumGetsInteger",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Style = 1\n  end\nend", 3, 13,
                       "expected one of tsFlat, tsRaised, tsLowered for Style but found an integer"},
        TLoadErrorCase{"FloatGetsString",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Ratio = 'x'\n  end\nend", 3, 13,
                       "expected a number for Ratio but found a string"},
        TLoadErrorCase{"StringGetsInteger", "object Form1: TTestForm\n  Caption = 12\nend", 2, 13,
                       "expected a string for Caption but found an integer"},
        TLoadErrorCase{"SetGetsUnknownName",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Options = [tsFlat, tsBogus]\n  end\nend",
                       3, 15, "for Options but found 'tsBogus'"},
        TLoadErrorCase{"SetGetsIdentifier",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Options = tsFlat\n  end\nend", 3, 15,
                       "expected a set of tsFlat, tsRaised, tsLowered for Options but found 'tsFlat'"},
        TLoadErrorCase{"BinaryGetsString",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Data = 'abc'\n  end\nend", 3, 12,
                       "expected binary data for Data but found a string"},
        TLoadErrorCase{"UnknownMethod",
                       "object Form1: TTestForm\n  object B: TTestControl\n    OnClick = NoSuchClick\n  end\nend", 3,
                       15, "method NoSuchClick not found in TTestForm"},
        TLoadErrorCase{"MethodGetsString",
                       "object Form1: TTestForm\n  object B: TTestControl\n    OnClick = 'ButtonClick'\n  end\nend", 3,
                       15, "expected a method name for OnClick but found a string"},
        TLoadErrorCase{"CollectionGetsInteger", "object Form1: TTestForm\n  Items = 3\nend", 2, 11,
                       "expected a collection for Items but found an integer"},
        TLoadErrorCase{"ErrorInsideACollectionItem",
                       "object Form1: TTestForm\n  Items = <\n    item\n      Width = 'wide'\n    end>\nend", 4, 15,
                       "expected an integer value for Width but found a string"},
        TLoadErrorCase{"NestedPersistentGetsValue",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Font = 3\n  end\nend", 3, 12,
                       "Font must be set through its own properties"},
        TLoadErrorCase{"UnresolvedReference",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Buddy = Ghost\n  end\nend", 3, 13,
                       "component Ghost not found"},
        TLoadErrorCase{"ReferenceGetsString",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Buddy = 'B'\n  end\nend", 3, 13,
                       "expected a component name for Buddy but found a string"},
        TLoadErrorCase{"ReferenceOfWrongClass",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Buddy = Combo1\n  end\n"
                       "  object Combo1: TTestCombo\n  end\nend",
                       3, 13, "Buddy cannot refer to Combo1 of class TTestCombo"},
        TLoadErrorCase{"ReferenceToAnotherModule",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Buddy = DataModule2.B\n  end\nend", 3,
                       13, "reference to another module DataModule2.B is not supported"},
        TLoadErrorCase{"DuplicateComponentName",
                       "object Form1: TTestForm\n  object B: TTestControl\n  end\n  object b: TTestControl\n  end\nend",
                       4, 3, "A component named b already exists (first at line 2)"},
        TLoadErrorCase{"FieldOfWrongClass", "object Form1: TTestForm\n  object Combo1: TTestControl\n  end\nend", 2, 3,
                       "field Combo1 is TTestCombo but the object is TTestControl"},
        TLoadErrorCase{"ReadOnlyProperty",
                       "object Form1: TTestForm\n  object B: TTestControl\n    Count = 3\n  end\nend", 3, 5,
                       "property Count is read-only"},
        TLoadErrorCase{"SetterRaises", "object Form1: TTestForm\n  object B: TTestControl\n    Left = -1\n  end\nend",
                       3, 12, "Left must not be negative"},
        TLoadErrorCase{"InheritedComponentMissing",
                       "inherited Form1: TTestForm\n  inherited Ghost: TTestControl\n  end\nend", 2, 3,
                       "inherited component Ghost not found in TTestForm"}),
    [](const ::testing::TestParamInfo<TLoadErrorCase>& info) { return std::string(info.param.Name); });

} // namespace

// One kind of value set on a loaded form, saved into its description and read back.
struct TValueRoundTripCase {
    const char* Name;
    const char* Component; // "" for the root
    const char* Property;  // dotted
    // Receives the loaded form and changes it through ordinary setters, so the value to save comes
    // from live objects, as after an edit.
    std::function<void(TTestForm&)> Set;
    // Where text is given, it includes the indentation and usually the line break, so a value with
    // something left behind it would not match.
    const char* Written; // the saved line, or a part of it; "" when the line goes
};

void PrintTo(const TValueRoundTripCase& c, std::ostream* out) { *out << c.Name; }

// Needs the registered classes as well, because each case loads two forms from text.
class FormValueRoundTrip : public FormLoader, public ::testing::WithParamInterface<TValueRoundTripCase> {};

// Some properties are already written and others are not, so the cases cover replacing a line
// (Options), adding one (Left) and removing one (Button1's Buddy).
const char* const RoundTripForm = R"(object Form1: TTestForm
  Caption = 'Orders'
  object Button1: TTestControl
    Options = [tsRaised]
    Buddy = Button2
  end
  object Button2: TTestControl
  end
end
)";

// The empty name selects the root, matching how the editor is addressed. Any other name has to
// exist, as the result of the search is dereferenced unchecked.
TComponent& Named(TTestForm& form, const std::string& name) {
    return name.empty() ? static_cast<TComponent&>(form) : *form.FindComponent(name);
}

// Converts a live property into the form a description would store. It is used on both forms, so
// the comparison is between stored values. Comparing the properties directly would fail for
// references, whose pointers differ between two forms.
TFormOwnedValue StoredValueOf(TTestForm& form, const TValueRoundTripCase& c) {
    TComponent& component = Named(form, c.Component);
    const std::string path = c.Property;
    const std::size_t dot = path.rfind('.');
    TObject* holder = &component;
    // For "Font.Height" the last dot is at index 4: the part before it yields the font object, and
    // Height is then looked up in the font's class. Without a dot the component itself is the
    // holder.
    if (dot != std::string::npos)
        holder = std::get<TObject*>(GetPropValue(component, path.substr(0, dot)));
    const TPropInfo* prop = holder->ClassType()->FindProperty(path.substr(dot == std::string::npos ? 0 : dot + 1));
    // The form is passed along as the root against which references are named, which is how Link
    // can be written as Form1.
    return FormValueOfProperty(*prop->PropType, prop->Get(*holder), form);
}

TEST_P(FormValueRoundTrip, ReadsBackAsTheValueThatWasSet) {
    const TValueRoundTripCase& c = GetParam();
    TTestForm form(nullptr);
    LoadComponentFromText(form, RoundTripForm, "Unit1.dfm");
    // The change comes after the load, so the editor's text, which is still the original, has to
    // be brought up to date by SetValue.
    c.Set(form);
    const TFormOwnedValue stored = StoredValueOf(form, c);
    TFormTextEditor editor(RoundTripForm, "Unit1.dfm");
    editor.SetValue(c.Component, c.Property, stored);

    // An empty expectation means the opposite check: the property's line must have disappeared, so
    // its name followed by an equals sign may not occur anywhere in the text.
    if (*c.Written != 0)
        EXPECT_NE(editor.Text().find(c.Written), std::string::npos) << editor.Text();
    else
        EXPECT_EQ(editor.Text().find(std::string(c.Property) + " ="), std::string::npos) << editor.Text();
    // A second form, because loading into the changed one could hide a missing line: the value set
    // in memory would still be there.
    TTestForm reread(nullptr);
    LoadComponentFromText(reread, editor.Text(), "Unit1.dfm");
    EXPECT_TRUE(SameFormValue(StoredValueOf(reread, c).Value(), stored)) << "read back differently from\n"
                                                                         << editor.Text();
}

// Shortens the table below. The named control has to exist, which RoundTripForm guarantees for
// Button1 and Button2.
TTestControl& Button(TTestForm& form, const char* name) { return *Control(form, name); }

// Empty values are not all alike: an empty string and a nil reference remove their lines, while an
// empty set is written as []. Special characters show in the String case, where the apostrophe is
// doubled and the line break becomes #13#10. The Color case starts from 255 and ends as clRed.
INSTANTIATE_TEST_SUITE_P(
    Table, FormValueRoundTrip,
    ::testing::Values(
        TValueRoundTripCase{"Integer", "Button1", "Left", [](TTestForm& f) { Button(f, "Button1").SetLeft(42); },
                            "    Left = 42\n"},
        TValueRoundTripCase{"IntegerByIdentifier", "Button1", "Color",
                            [](TTestForm& f) { Button(f, "Button1").SetColor(0xFF); }, "    Color = clRed\n"},
        TValueRoundTripCase{"Boolean", "Button1", "Visible",
                            [](TTestForm& f) { Button(f, "Button1").SetVisible(false); }, "    Visible = False\n"},
        TValueRoundTripCase{"Enumeration", "Button1", "Style",
                            [](TTestForm& f) { Button(f, "Button1").SetStyle(TTestStyle::tsLowered); },
                            "    Style = tsLowered\n"},
        TValueRoundTripCase{"Set", "Button1", "Options",
                            [](TTestForm& f) { Button(f, "Button1").SetOptions(TTestStyles::FromBits(0b101)); },
                            "    Options = [tsFlat, tsLowered]\n"},
        TValueRoundTripCase{"EmptySet", "Button1", "Options",
                            [](TTestForm& f) { Button(f, "Button1").SetOptions(TTestStyles{}); }, "    Options = []\n"},
        TValueRoundTripCase{"Float", "Button1", "Ratio", [](TTestForm& f) { Button(f, "Button1").SetRatio(0.1); },
                            "    Ratio = 0.1\n"},
        TValueRoundTripCase{"String", "", "Caption", [](TTestForm& f) { f.SetCaption("It's\r\ndone"); },
                            "  Caption = 'It''s'#13#10'done'\n"},
        TValueRoundTripCase{"EmptyString", "", "Caption", [](TTestForm& f) { f.SetCaption(""); }, ""},
        TValueRoundTripCase{"Binary", "Button1", "Data",
                            [](TTestForm& f) { Button(f, "Button1").SetData(std::string("\x00\xFF\x41", 3)); },
                            "    Data = {\n      00FF41}\n"},
        TValueRoundTripCase{"Reference", "Button2", "Buddy",
                            [](TTestForm& f) { Button(f, "Button2").SetBuddy(&Button(f, "Button1")); },
                            "    Buddy = Button1\n"},
        TValueRoundTripCase{"NilReference", "Button1", "Buddy",
                            [](TTestForm& f) { Button(f, "Button1").SetBuddy(nullptr); }, ""},
        TValueRoundTripCase{"Event", "Button2", "OnClick",
                            [](TTestForm& f) {
                                TNotifyEvent event;
                                // Captures the form by reference, so the event may be called for
                                // as long as the form lives. The test itself does not call it.
                                event.Code = [&f](TObject* sender) { f.ButtonClick(sender); };
                                // This is the part that gets saved. The callable has no textual
                                // form, so an event needs the name to become "OnClick =
                                // ButtonClick".
                                event.MethodName = "ButtonClick";
                                Button(f, "Button2").SetOnClick(event);
                            },
                            "    OnClick = ButtonClick\n"},
        TValueRoundTripCase{"NestedPersistent", "Button1", "Font.Height",
                            [](TTestForm& f) { Button(f, "Button1").Font()->SetHeight(-13); },
                            "    Font.Height = -13\n"},
        TValueRoundTripCase{"Collection", "", "Items",
                            [](TTestForm& f) {
                                // Three items with different contents: two properties set, one
                                // set, none set. The expected text leaves out what is at its
                                // default, such as the first item's Width of 0, but keeps the
                                // empty third item, since dropping it would change the count.
                                auto* first = static_cast<TTestItem*>(f.Items()->Add());
                                first->SetCaption("Name");
                                first->SetLink(&f);
                                static_cast<TTestItem*>(f.Items()->Add())->SetWidth(120);
                                f.Items()->Add();
                            },
                            "  Items = <\n    item\n      Caption = 'Name'\n      Link = Form1\n    end\n    item\n"
                            "      Width = 120\n    end\n    item\n    end>\n"}),
    [](const ::testing::TestParamInfo<TValueRoundTripCase>& info) { return std::string(info.param.Name); });

// Uses no fixture because no text is loaded and so no class has to be found by name; the
// properties are looked up directly in the class.
TEST(FormValueOfProperty, RaisesForAValueNoDescriptionHolds) {
    TTestForm form(nullptr);
    // Owned by the form, yet without a name, so there is nothing a description could write to
    // refer to it. It is declared after the form and therefore destroyed before it.
    TTestControl unnamed(&form);
    const TPropInfo* buddy = TTestControl::StaticClass()->FindProperty("Buddy");
    const TPropInfo* style = TTestControl::StaticClass()->FindProperty("Style");
    const TPropInfo* font = TTestControl::StaticClass()->FindProperty("Font");
    EXPECT_THROW(FormValueOfProperty(*buddy->PropType, static_cast<TObject*>(&unnamed), form), EConvertError)
        << "a component without a name";
    // TTestStyle has the ordinals 0 to 2, so 7 has no name that could be written.
    EXPECT_THROW(FormValueOfProperty(*style->PropType, std::int64_t{7}, form), EConvertError) << "no such ordinal";
    EXPECT_THROW(FormValueOfProperty(*font->PropType, font->Get(unnamed), form), EConvertError)
        << "a nested persistent is written through its own properties";
    // The property's type and the value's kind disagree: an enumeration is carried as an integer,
    // not as a string.
    EXPECT_THROW(FormValueOfProperty(*style->PropType, std::string("x"), form), EConvertError)
        << "a value of another kind";
}
