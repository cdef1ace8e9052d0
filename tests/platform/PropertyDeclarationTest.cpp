// What a property's declaration says beyond its type: its default and stored rule, which
// decide whether the environment writes its value; a descendant's redeclaration of it; events
// kept in a table; a list of strings and of integers, as the filer reads and writes them.
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/Set.h"
#include "platform/classes/StringsPersistent.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormValueOfProperty.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/ParserError.h"

#include <gtest/gtest.h>

namespace {

// Declares properties of many kinds on a test component, then asks which values would be written,
// how a redeclared default behaves, where event handlers are kept, and how lists pass through form
// text. The fields start out mostly at their declared defaults, so a test changes one and watches
// the answer turn. The class definitions tie property names to fields and accessors, and the tests
// reach them through the class's property table. Loading from text also needs the classes
// registered first, which the loading tests do themselves.
enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>;

} // namespace

BRELT_ENUM_TYPEINFO(TSide, "sdLeft", "sdTop", "sdRight", "sdBottom")
BRELT_SET_TYPEINFO(TSides, TSide)

namespace {

// The starting values of the fields matter as much as the declarations: a field that starts at its
// declared default is not written until a test changes it. Change a default here and in the class
// definition together.
class TDeclared : public TComponent {
    BRELT_CLASS(TDeclared)
    using TComponent::TComponent;

    int Width = 0;     // nodefault: always written
    int Margin = 3;    // default 3
    int Guess = 0;     // a default not known
    bool Shown = true; // default True
    TSides Sides{sdLeft, sdTop};
    bool Following = true;
    int Shade = 6; // stored while not Following (and not at its default of 5)
    double Ratio = 0;
    std::string Caption;
    std::string Bytes;
    std::vector<std::int64_t> Widths;
    TEventTable Events;
    TStringsPersistent* Lines() const { return &FLines; }
    // Shade starts at 6, away from its default of 5, so this rule alone keeps it from being
    // written while Following is true.
    bool IsShadeStored() const { return !Following; }

    TSides GetSides() const { return Sides; }
    void SetSides(TSides sides) { Sides = sides; }

private:
    // Mutable because Lines() is const, as a getter used for a read-only property, yet hands out a
    // pointer through which the strings can be changed.
    mutable TStringsPersistent FLines;
};

// The constructor sets Margin to 0 to match the default redeclared below. Were it left at the
// inherited 3, a fresh object would count as changed and its Margin would be written.
class TDescendant : public TDeclared {
    BRELT_CLASS(TDescendant)
    explicit TDescendant(TComponent* owner) : TDeclared(owner) { Margin = 0; }
};

} // namespace

// The calls form a chain in which Default, DefaultUnknown, Stored and Defined apply to the
// property named just before them, so moving one of them changes which property it qualifies. Both
// events share one table and are told apart by name.
BRELT_DEFINE_CLASS(TDeclared, TComponent,
                   builder.Creatable()
                       .DataProperty("Width", &TDeclared::Width)
                       .DataProperty("Margin", &TDeclared::Margin)
                       .Default(3)
                       .DataProperty("Guess", &TDeclared::Guess)
                       .DefaultUnknown()
                       .DataProperty("Shown", &TDeclared::Shown)
                       .Default(true)
                       .Property("Sides", &TDeclared::GetSides, &TDeclared::SetSides)
                       .Default(TSides{sdLeft, sdTop})
                       .DataProperty("Following", &TDeclared::Following)
                       .Default(true)
                       .DataProperty("Shade", &TDeclared::Shade)
                       .Default(5)
                       .Stored(&TDeclared::IsShadeStored)
                       .DataProperty("Ratio", &TDeclared::Ratio)
                       .DataProperty("Caption", &TDeclared::Caption)
                       .DataProperty("Bytes", &TDeclared::Bytes, TypeInfoBinary())
                       .DataProperty("Widths", &TDeclared::Widths)
                       .Defined()
                       .ReadOnlyProperty("Lines", &TDeclared::Lines)
                       .Event("OnClick", &TDeclared::Events)
                       .Event("OnKeyDown", &TDeclared::Events, "TKeyEvent"))

BRELT_DEFINE_CLASS(TDescendant, TDeclared, builder.Creatable().Redeclare("Margin").Default(0))

namespace {

// EXPECT_NE records a failure but lets the function go on, so the null check is still needed
// before the property is dereferenced. An unknown name therefore fails the test and reads as not
// written.
bool Written(TObject& object, const char* name) {
    const TPropInfo* prop = object.ClassType()->FindProperty(name);
    EXPECT_NE(prop, nullptr) << name;
    return prop != nullptr && IsStoredProp(object, *prop);
}

// Each kind of value, at its default and away from it: only what the environment writes is
// written.
TEST(PropertyDeclaration, AValueIsWrittenUnlessAtItsDefaultOrDroppedByItsStoredRule) {
    // One object serves the whole table, and changes stay in place from case to case. That works
    // because each change affects the outcome of its own property: the Shade case flips Following,
    // which has no case of its own.
    TDeclared object(nullptr);
    struct TCase {
        const char* Property;
        bool Before;
        std::function<void(TDeclared&)> Change;
        bool After;
    } cases[] = {
        {"Width", true, [](TDeclared& o) { o.Width = 7; }, true}, // nodefault: always written
        {"Margin", false, [](TDeclared& o) { o.Margin = 0; }, true},
        {"Guess", true, [](TDeclared& o) { o.Guess = 0; }, true}, // not known: written where the module has it
        {"Shown", false, [](TDeclared& o) { o.Shown = false; }, true},
        {"Sides", false, [](TDeclared& o) { o.Sides = TSides{sdLeft}; }, true},
        {"Shade", false, [](TDeclared& o) { o.Following = false; }, true},
        {"Ratio", false, [](TDeclared& o) { o.Ratio = 0.5; }, true},
        {"Caption", false, [](TDeclared& o) { o.Caption = "x"; }, true},
        {"Bytes", false, [](TDeclared& o) { o.Bytes = std::string(1, '\0'); }, true},
        {"Widths", false, [](TDeclared& o) { o.Widths = {64}; }, true},
        {"OnClick", false,
         [](TDeclared& o) {
             // The handler has a name but no code. It must still count as set, since the name is
             // what the form text holds.
             TNotifyEvent named;
             named.MethodName = "Button1Click"; // the user's unit's, bound by its name only
             SetPropValue(o, "OnClick", named);
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Property);
        EXPECT_EQ(Written(object, c.Property), c.Before);
        c.Change(object);
        EXPECT_EQ(Written(object, c.Property), c.After);
    }
    // The loop has left Following false, so the stored rule now allows Shade. Setting it to 5
    // shows that both conditions must hold: allowed by the rule and away from the default.
    object.Shade = 5;
    EXPECT_FALSE(Written(object, "Shade")) << "stored, but at its default";
    EXPECT_TRUE(Written(object, "Lines")) << "a persistent's own values decide for it";
    const TPropInfo* guess = object.ClassType()->FindProperty("Guess");
    EXPECT_EQ(guess->DefaultRule, TDefaultRule::Unknown);
}

TEST(PropertyDeclaration, ADescendantRedeclaresAPropertyWithItsOwnDefault) {
    TDescendant object(nullptr);
    EXPECT_FALSE(Written(object, "Margin")) << "0 is the descendant's default";
    object.Margin = 3;
    EXPECT_TRUE(Written(object, "Margin"));
    TDeclared base(nullptr);
    EXPECT_FALSE(Written(base, "Margin")) << "the ancestor keeps its own";
    // Equal counts show that redeclaring replaces the inherited entry in the descendant's list
    // instead of adding a second Margin.
    EXPECT_EQ(TDescendant::StaticClass()->AllProperties().size(), TDeclared::StaticClass()->AllProperties().size())
        << "the redeclared property stands once";
    SetPropValue(object, "Margin", std::int64_t{9});
    EXPECT_EQ(object.Margin, 9) << "through the ancestor's own accessors";

    // Builds on the ancestor's class directly, so Redeclare has inherited properties to search and
    // fails because the name is not among them, not because there are none.
    TClassBuilder<TDescendant> builder("TOther", TDeclared::StaticClass());
    EXPECT_THROW(builder.Redeclare("NoSuchProperty"), EPropertyError);
    EXPECT_THROW(TClassBuilder<TDescendant>("TEmpty", TDeclared::StaticClass()).Default(1), EPropertyError)
        << "a default needs a property to apply to";
}

TEST(PropertyDeclaration, EventsLiveInTheTableOfTheObjectThatSetsThem) {
    TDeclared object(nullptr);
    EXPECT_TRUE(object.Events.Empty());
    int clicks = 0;
    TNotifyEvent handler;
    // The lambda captures clicks by reference, so the count rises when the handler read back from
    // the property is called, which proves that the code was kept along with the name.
    handler.Code = [&](TObject*) { ++clicks; };
    handler.MethodName = "Clicked";
    SetPropValue(object, "OnClick", handler);
    EXPECT_EQ(std::get<TNotifyEvent>(GetPropValue(object, "OnClick")).MethodName, "Clicked");
    EXPECT_EQ(std::get<TNotifyEvent>(GetPropValue(object, "OnKeyDown")).MethodName, "") << "a slot of its own";
    std::get<TNotifyEvent>(GetPropValue(object, "OnClick"))(&object);
    EXPECT_EQ(clicks, 1);
    // The third argument of Event names the handler type. It shows in the type's name, while its
    // kind is a method and its value is still read as a TNotifyEvent.
    EXPECT_EQ(object.ClassType()->FindProperty("OnKeyDown")->PropType->Name, "TKeyEvent");
    EXPECT_EQ(object.ClassType()->FindProperty("OnKeyDown")->PropType->Kind, TTypeKind::tkMethod);
    SetPropValue(object, "OnClick", TNotifyEvent{});
    EXPECT_TRUE(object.Events.Empty()) << "an empty handler takes the entry away";
}

// The root object of the form texts below. It has no properties of its own, so whatever these
// loads read or refuse belongs to the TDeclared inside it.
class TDeclaredForm : public TComponent {
    BRELT_CLASS(TDeclaredForm)
    using TComponent::TComponent;
};

} // namespace

BRELT_DEFINE_CLASS(TDeclaredForm, TComponent, builder.Creatable())

namespace {

void Register() {
    // Initialising a local static runs the registration once, however many tests call this
    // function, so a class is not registered twice in one process.
    static const bool done = [] {
        RegisterClasses({TDeclared::StaticClass(), TDeclaredForm::StaticClass()});
        return true;
    }();
    (void)done;
}

// Lines and widths as the filer reads them, and written back as the description holds them.
TEST(PropertyDeclaration, ListsOfStringsAndIntegersLoadAndWriteAsTheDescriptionHoldsThem) {
    Register();
    TDeclaredForm form(nullptr);
    // In form text a doubled quote stands for one, so 'It''s' loads as It's. The empty last string
    // has to survive as an item, and -1 shows that the integers are signed.
    LoadComponentFromText(form,
                          "object Form1: TDeclaredForm\n  object D1: TDeclared\n"
                          "    Lines.Strings = (\n      'first'\n      'It''s'\n      '')\n"
                          "    Widths = (\n      64\n      -1)\n  end\nend\n",
                          "Unit1.dfm");
    auto& d1 = dynamic_cast<TDeclared&>(*form.FindComponent("D1"));
    EXPECT_EQ(d1.Lines()->Strings(), (std::vector<std::string>{"first", "It's", ""}));
    EXPECT_EQ(d1.Widths, (std::vector<std::int64_t>{64, -1}));
    EXPECT_EQ(d1.Lines()->ClassName(), "TStrings") << "as the environment names it";

    // Strings is a property of the persistent's class, not of TDeclared, so it is looked up there
    // and read from the object that Lines() returns.
    const TPropInfo& strings = *TStringsPersistent::StaticClass()->FindProperty("Strings");
    EXPECT_TRUE(strings.Defined) << "read and written by the filer, shown by no inspector";
    EXPECT_EQ(WriteFormValueText(FormValueOfProperty(*strings.PropType, strings.Get(*d1.Lines()), form).Value()),
              "(\n  'first'\n  'It''s'\n  '')");
    const TPropInfo& widths = *TDeclared::StaticClass()->FindProperty("Widths");
    EXPECT_EQ(WriteFormValueText(FormValueOfProperty(*widths.PropType, widths.Get(d1), form).Value()),
              "(\n  64\n  -1)");
}

TEST(PropertyDeclaration, AListOfAnotherKindIsAnErrorOrKeptAsWritten) {
    Register();
    // The three texts fail in different ways: a list with items of the wrong type, a single string
    // where a list is needed, and strings where integers are needed.
    for (const char* wrong : {"Lines.Strings = (\n  1\n  2)", "Lines.Strings = 'one'", "Widths = (\n  'a')"}) {
        SCOPED_TRACE(wrong);
        const std::string text =
            std::string("object Form1: TDeclaredForm\n  object D1: TDeclared\n    ") + wrong + "\n  end\nend\n";
        // Without a report, the first value of a wrong type ends the load with an exception. The
        // tolerant load below uses a new form, so nothing left by this attempt can affect it.
        TDeclaredForm strict(nullptr);
        EXPECT_THROW(LoadComponentFromText(strict, text, "Unit1.dfm"), EParserError);

        TDeclaredForm tolerant(nullptr);
        TLoadReport report;
        TLoadOptions options;
        options.Report = &report;
        LoadComponentFromText(tolerant, text, "Unit1.dfm", options);
        // Objects are numbered in the order of the text: the form is 0 and D1 is 1. These two
        // checks are ASSERTs because the lines after them index into the results.
        ASSERT_EQ(report.Objects.size(), 2u);
        ASSERT_EQ(report.KeptOf(1).size(), 1u);
        // Not of its type: the environment would not open the module, which check reports.
        EXPECT_EQ(report.KeptOf(1)[0].Reason, TKeptReason::Invalid);
        // The first letter of the text tells which property is under test: L for Lines, otherwise
        // Widths.
        EXPECT_EQ(report.KeptOf(1)[0].Why, wrong[0] == 'L' ? "not a list of strings" : "not a list of integers");
    }
}

} // namespace
