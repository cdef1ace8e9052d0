/*
 * Turns the text typed into an inspector row into a value of the property's kind and writes it to
 * the edited instances. A SetValue first parses and checks the text, throwing EPropertyError
 * before anything is written, then mostly hands the value to SetAll, which writes it and tells the
 * designer. Sets take another path: TSetProperty has no text to type, but hands out a
 * TSetElementProperty per element, and that editor changes one bit in each instance's own set,
 * since the instances may differ in their other elements.
 */
#include "platform/designide/StandardPropertyEditors.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

// The last argument uses nothing of the builder: these editor classes add nothing to their class
// description here.
BRELT_DEFINE_CLASS(TIntegerProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TFloatProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TVariantProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TEnumProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TSetProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TSetElementProperty, TPropertyEditor, (void)builder)
BRELT_DEFINE_CLASS(TComponentProperty, TPropertyEditor, (void)builder)

namespace {

// Sets every instance's property, all or none: a setter that refuses the value for one
// instance leaves those before it as they were.
void SetAll(TPropertyEditor& editor, const TValue& value) {
    // The old values are all read before the first write, so that the way back is complete
    // whichever setter throws.
    std::vector<TValue> old;
    for (int i = 0; i < editor.PropCount(); ++i) {
        TPersistent& instance = *editor.GetComponent(i);
        old.push_back(editor.GetPropInfo()->Get(instance));
    }
    // Declared outside the try block because the handler needs it: it counts the instances already
    // written. With three instances and a setter that throws for the third, done is 2 and
    // instances 0 and 1 get their old values back.
    int done = 0;
    try {
        for (; done < editor.PropCount(); ++done)
            editor.GetPropInfo()->Set(*editor.GetComponent(done), value);
    } catch (...) {
        for (int i = 0; i < done; ++i)
            editor.GetPropInfo()->Set(*editor.GetComponent(i), old[static_cast<std::size_t>(i)]);
        throw;
    }
    // Reached only when every setter took the value, so a refused edit is not reported to the
    // designer as a change.
    editor.Modified();
}

[[noreturn]] void Invalid(const std::string& text) { throw EPropertyError("'" + text + "' is not a valid value"); }

} // namespace

// The range the type declares (a character set is a byte), within an Integer's: a value beyond
// it would be written to the module, which then no longer loads.
std::int64_t IntegerMinValue(const TTypeInfo& type) {
    // The narrower of the two bounds wins. For a type declared 0 to 255 the bounds stay 0 and 255;
    // for one that reaches up to 4294967295 the upper bound becomes 2147483647.
    return std::max<std::int64_t>(type.MinValue, std::numeric_limits<std::int32_t>::min());
}
std::int64_t IntegerMaxValue(const TTypeInfo& type) {
    return std::min<std::int64_t>(type.MaxValue, std::numeric_limits<std::int32_t>::max());
}

void TIntegerProperty::SetValue(const std::string& value) {
    const TTypeInfo& type = *GetPropInfo()->PropType;
    const std::string text = Trim(value);
    std::int64_t number = 0;
    // Identifiers of the type are tried first, and only a text that is none is parsed as a decimal
    // number. The whole text must be used up: "12a" stops at the "a" and is refused.
    if (!type.IdentToInt(text, number)) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            throw EPropertyError("'" + text + "' is not a valid integer value");
    }
    // The range check also covers a number that came from an identifier. For a type of 0 to 255,
    // typing 300 raises the error that names 0 and 255.
    const std::int64_t low = IntegerMinValue(type);
    const std::int64_t high = IntegerMaxValue(type);
    if (number < low || number > high)
        throw EPropertyError("Value must be between " + std::to_string(low) + " and " + std::to_string(high));
    SetAll(*this, number);
}

void TFloatProperty::SetValue(const std::string& value) {
    const std::string text = Trim(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so an end short of the text's end means
    // trailing characters, as in "1.5x".
    if (text.empty() || end != text.c_str() + text.size())
        throw EPropertyError("'" + text + "' is not a valid floating point value");
    SetAll(*this, number);
}

void TVariantProperty::SetValue(const std::string& value) {
    using TKind = TVariantValue::TKind;
    // The current kind decides how digits are read: "12" stays an integer in an integer variant,
    // becomes a float in a float one and a string in a string one.
    const TVariantValue current = std::get<TVariantValue>(GetPropValue());
    TVariantValue variant;
    const std::string text = Trim(value);
    char* end = nullptr;
    // Tests the untrimmed text: blanks alone are no empty value but end up as a string of blanks.
    if (value.empty()) {
        variant.Kind = TKind::Unassigned;
    } else if (SameText(text, "Null")) {
        variant.Kind = TKind::Null;
    } else if (SameText(text, "True") || SameText(text, "False")) {
        variant.Kind = TKind::Boolean;
        variant.Integer = SameText(text, "True") ? 1 : 0;
    } else if (const long long number = std::strtoll(text.c_str(), &end, 10);
               current.Kind == TKind::Integer && !text.empty() && end == text.c_str() + text.size()) {
        variant.Kind = TKind::Integer;
        variant.Integer = number;
    } else if (const double real = std::strtod(text.c_str(), &end);
               current.Kind == TKind::Float && !text.empty() && end == text.c_str() + text.size()) {
        variant.Kind = TKind::Float;
        variant.Float = real;
        // The suffix is no part of the typed number, so it is carried over from the old value.
        variant.FloatSuffix = current.FloatSuffix;
    } else {
        // The string keeps the text as typed, outer blanks included. "1.5" typed into an integer
        // variant also lands here, because strtoll stops at the point.
        variant.Kind = TKind::String;
        variant.Text = value;
    }
    SetAll(*this, variant);
}

TPropertyAttributes TEnumProperty::GetAttributes() {
    return TPropertyAttributes{paMultiSelect, paValueList, paRevertable};
}

void TEnumProperty::SetValue(const std::string& value) {
    const int ordinal = GetPropInfo()->PropType->EnumValue(Trim(value));
    if (ordinal < 0)
        Invalid(value);
    SetAll(*this, std::int64_t{ordinal});
}

TPropertyAttributes TSetProperty::GetAttributes() {
    // Read-only as text, because the value is changed through the element rows that GetProperties
    // hands out.
    return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly, paRevertable};
}

void TSetProperty::GetProperties(const TGetPropProc& proc) {
    const TTypeInfo* element = GetPropInfo()->PropType->ElementType;
    if (element == nullptr)
        return;
    // A set value keeps its elements as bits of a 64-bit number, so elements from ordinal 64 on
    // have no bit and get no row.
    for (std::size_t i = 0; i < element->EnumNames.size() && i < 64; ++i)
        proc(std::make_shared<TSetElementProperty>(*this, static_cast<int>(i)));
}

// Copies the designer and all property entries from the set's editor, so it edits the same
// instances through the same property and keeps no reference to that editor.
TSetElementProperty::TSetElementProperty(TPropertyEditor& set, int element)
    : TPropertyEditor(set.Designer(), set.PropCount()), FElement(element) {
    for (int i = 0; i < set.PropCount(); ++i)
        SetPropEntry(i, set.GetComponent(i), set.GetPropInfo());
}

TPropertyAttributes TSetElementProperty::GetAttributes() {
    return TPropertyAttributes{paMultiSelect, paValueList, paRevertable};
}

// Compares just this element's bit: sets that differ in other elements still count as equal for
// this row.
bool TSetElementProperty::AllEqual() {
    const std::uint64_t bit = std::uint64_t{1} << FElement;
    const bool first = (std::get<TSetValue>(GetPropValue()).Bits & bit) != 0;
    for (int i = 1; i < PropCount(); ++i)
        if (((std::get<TSetValue>(GetPropInfo()->Get(*GetComponent(i))).Bits & bit) != 0) != first)
            return false;
    return true;
}

std::string TSetElementProperty::GetName() {
    return GetPropInfo()->PropType->ElementType->EnumNames.at(static_cast<std::size_t>(FElement));
}

std::string TSetElementProperty::GetValue() {
    return (std::get<TSetValue>(GetPropValue()).Bits & (std::uint64_t{1} << FElement)) != 0 ? "True" : "False";
}

void TSetElementProperty::GetValues(const TGetStrProc& proc) {
    proc("False");
    proc("True");
}

void TSetElementProperty::SetValue(const std::string& value) {
    const std::string text = Trim(value);
    const bool on = SameText(text, "True");
    if (!on && !SameText(text, "False"))
        Invalid(value);
    const std::uint64_t bit = std::uint64_t{1} << FElement;
    // Each instance keeps its other elements.
    std::vector<TSetValue> old;
    for (int i = 0; i < PropCount(); ++i)
        old.push_back(std::get<TSetValue>(GetPropInfo()->Get(*GetComponent(i))));
    for (int i = 0; i < PropCount(); ++i) {
        TSetValue set = old[static_cast<std::size_t>(i)];
        // With Bits 5 (elements 0 and 2), turning element 1 on gives 7, and turning element 0 off
        // gives 4.
        set.Bits = on ? (set.Bits | bit) : (set.Bits & ~bit);
        GetPropInfo()->Set(*GetComponent(i), set);
    }
    Modified();
}

TPropertyAttributes TComponentProperty::GetAttributes() {
    return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}

std::string TComponentProperty::GetValue() {
    auto* component = dynamic_cast<TComponent*>(std::get<TObject*>(GetPropValue()));
    // A null reference, an object that is no component and an editor without a designer all show
    // as empty text.
    return component != nullptr && Designer() ? Designer()->GetComponentName(component) : std::string();
}

void TComponentProperty::GetValues(const TGetStrProc& proc) {
    if (Designer())
        Designer()->GetComponentNames(GetPropInfo()->PropType, proc);
}

void TComponentProperty::SetValue(const std::string& value) {
    const std::string name = Trim(value);
    TComponent* component = nullptr;
    if (!name.empty()) {
        component = Designer() ? Designer()->GetComponent(name) : nullptr;
        TClass wanted = GetPropInfo()->PropType->ClassType;
        // A name the designer does not know and a component of an unfitting class are refused
        // alike; a property type without a class takes any component.
        if (component == nullptr || (wanted != nullptr && !component->InheritsFrom(wanted)))
            Invalid(value);
    }
    SetAll(*this, static_cast<TObject*>(component));
}
