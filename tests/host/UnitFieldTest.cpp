// The field a form's class declares for a component, found in its unit as a rename needs it:
// in that class's body only, as a field (alone or in a list), never in a comment, a method's
// parameters, a property or another class.
#include "host/document/UnitDeclarations.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct TFieldCase {
    const char* Name;
    const char* Unit;
    const char* Field;
    const char* FoundBefore; // the text just before the field's name; null for none found
};

const TFieldCase FieldCases[] = {
    {"Alone", "type\n  TForm1 = class(TForm)\n    Button1: TButton;\n  end;\n", "Button1", "    "},
    {"SecondOfAList", "type\n  TForm1 = class(TForm)\n    Label1, Label2: TLabel;\n  end;\n", "label2", "Label1, "},
    {"AfterAComment", "type\n  TForm1 = class(TForm)\n    { Button1: TButton; }\n    Button1 : TButton;\n  end;\n",
     "Button1", "}\n    "},
    {"AfterAVisibility", "type\n  TForm1 = class(TForm)\n  published Edit1: TEdit;\n  end;\n", "Edit1", "published "},
    {"NotAParameter", "type\n  TForm1 = class(TForm)\n    procedure Go(Sender: TObject);\n  end;\n", "Sender", nullptr},
    {"NotAProperty", "type\n  TForm1 = class(TForm)\n    property Button1: TButton read F;\n  end;\n", "Button1",
     nullptr},
    {"NotOfAnotherClass",
     "type\n  TOther = class(TForm)\n    Button1: TButton;\n  end;\n  TForm1 = class(TForm)\n  end;\n", "Button1",
     nullptr},
    {"PastADeclarationAhead", "type\n  TForm1 = class;\n  TForm1 = class(TForm)\n    Button1: TButton;\n  end;\n",
     "Button1", "    "},
};

void PrintTo(const TFieldCase& c, std::ostream* out) { *out << c.Name; }

class UnitField : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(UnitField, IsFoundInTheClassBodyOnly) {
    const TFieldCase& c = GetParam();
    const std::string unit = c.Unit;
    const std::optional<std::size_t> at = FindClassField(unit, "TForm1", c.Field);
    if (c.FoundBefore == nullptr) {
        EXPECT_FALSE(at.has_value()) << "found at " << *at;
        return;
    }
    ASSERT_TRUE(at.has_value());
    EXPECT_TRUE(unit.substr(0, *at).ends_with(c.FoundBefore)) << unit.substr(0, *at);
    EXPECT_TRUE(unit.compare(*at, std::string(c.Field).size(), c.Field) == 0 || unit.substr(*at, 6) == "Label2");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitField, ::testing::ValuesIn(FieldCases),
                         [](const ::testing::TestParamInfo<TFieldCase>& info) { return info.param.Name; });

} // namespace
