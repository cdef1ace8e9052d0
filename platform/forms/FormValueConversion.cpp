/*
 * Turns parsed form values into the typed values that properties take, choosing the conversion by
 * the property's type and then checking the kind of value found. A value that does not fit is
 * reported at its span through one of a few routes, depending on whether it is of the wrong type,
 * out of range or something the host cannot represent. The conversions rely on those reports not
 * returning, and go on to read a value only once its kind is established. Events are bound to
 * methods looked up in the class of the root component.
 */
#include "platform/forms/FormValueConversion.h"

#include "platform/rtl/Strings.h"

namespace FormLoad {

namespace {

// Text of up to 40 characters is shown whole; 41 become the first 40 and three dots. Copy counts
// from 1.
std::string Shorten(std::string_view view) {
    constexpr int MaxShown = 40;
    const std::string text(view);
    return Length(text) <= MaxShown ? text : Copy(text, 1, MaxShown) + "...";
}

// What an error message says it found instead of the value it expected.
std::string Describe(const TFormValue& value) {
    switch (value.Kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Float:
        return "a float";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Identifier:
        return "'" + Shorten(value.Text()) + "'";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::List:
        return "a list";
    case TFormValueKind::Collection:
        return "a collection";
    case TFormValueKind::Binary:
        return "binary data";
    }
    return "a value";
}

// The names of an enumeration, shortened when there are many.
std::string NameList(const TTypeInfo& type) {
    constexpr std::size_t MaxNames = 8;
    std::string list;
    for (std::size_t i = 0; i < type.EnumNames.size() && i < MaxNames; ++i)
        list += (i == 0 ? "" : ", ") + type.EnumNames[i];
    // Exactly eight names are listed in full; a ninth is replaced by the dots.
    if (type.EnumNames.size() > MaxNames)
        list += ", ...";
    return list;
}

// What a value that is not of the property's type is not, as those who report a module say it:
// a value of an ordinal, float or set type is not one of that type ("not a value of Boolean");
// of another, not what it would have to be ("not a string", "not a method name").
std::string WhatItIsNot(const TPropInfo& prop, const std::string& expected) {
    switch (prop.PropType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkFloat:
    case TTypeKind::tkSet:
        return "not a value of " + prop.PropType->Name;
    default:
        return "not " + expected;
    }
}

} // namespace

// Callers depend on this not returning: the float case of Value would run on into the string case,
// and VariantOf would end without a result.
void TFormValueConverter::Mismatch(const TPropInfo& prop, const TFormValue& value, const std::string& expected) const {
    NotOfItsType(FTolerant, FPlace, value.Span,
                 "expected " + expected + " for " + prop.Name + " but found " + Describe(value),
                 WhatItIsNot(prop, expected));
}

// Reported as unconvertible rather than as a mismatch, so an identifier whose number is not known
// is kept apart from a value of the wrong type.
void TFormValueConverter::UnknownIdentifier(const TPropInfo& prop, const TFormValue& value) const {
    Unmodelled(FTolerant, FPlace, value.Span, TKeptReason::Unconvertible,
               "expected an integer value for " + prop.Name + " but found " + Describe(value));
}

void TFormValueConverter::MismatchOfEnumeration(const TPropInfo& prop, const TFormValue& value) const {
    Mismatch(prop, value, "one of " + NameList(*prop.PropType));
}

// The value must be an integer, as its number goes into the message. This fails outright, without
// regard to FTolerant.
void TFormValueConverter::OutOfRange(const TPropInfo& prop, const TFormValue& value) const {
    const TTypeInfo& type = *prop.PropType;
    Fail(FPlace, value.Span,
         "value " + IntToStr(value.Integer()) + " is out of range for " + prop.Name + " (" + type.Name + ": " +
             IntToStr(type.MinValue) + " to " + IntToStr(type.MaxValue) + ")");
}

TValue TFormValueConverter::Value(const TPropInfo& prop, const TFormValue& value) const {
    const TTypeInfo& type = *prop.PropType;
    switch (type.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
        return Ordinal(prop, value);
    case TTypeKind::tkFloat:
        if (value.Kind == TFormValueKind::Float)
            return value.Float();
        // A whole number is accepted for a float property, so 3 becomes 3.0; beyond 2^53 a double
        // cannot hold every integer exactly.
        if (value.Kind == TFormValueKind::Integer)
            return static_cast<double>(value.Integer());
        Mismatch(prop, value, "a number");
    case TTypeKind::tkString:
    case TTypeKind::tkBinary:
        return std::string(Text(prop, value));
    case TTypeKind::tkSet:
        return SetOf(prop, value);
    case TTypeKind::tkMethod:
        return MethodOf(prop, value);
    case TTypeKind::tkStringList:
    case TTypeKind::tkIntegerList:
        return ListOf(prop, value);
    case TTypeKind::tkVariant:
        return VariantOf(prop, value);
    // These kinds leave the switch and end in the report below, as does a kind without a case.
    case TTypeKind::tkClass:
    case TTypeKind::tkUnknown:
        break;
    }
    Unmodelled(FTolerant, FPlace, value.Span, TKeptReason::Unconvertible,
               "property " + prop.Name + " has a type that descriptions cannot set");
}

TValue TFormValueConverter::SetOf(const TPropInfo& prop, const TFormValue& value) const {
    const TTypeInfo* element = prop.PropType->ElementType;
    // Checked first because the messages and the lookup below dereference the element type.
    if (element == nullptr)
        Unmodelled(FTolerant, FPlace, value.Span, TKeptReason::Unconvertible,
                   "property " + prop.Name + " has no element type");
    if (value.Kind != TFormValueKind::Set)
        Mismatch(prop, value, "a set of " + NameList(*element));
    TSetValue set;
    for (const std::string_view item : value.SetItems()) {
        // A negative result means the name is not an element. It has to be ruled out before the
        // shift below, which is undefined for negative counts.
        int ordinal = element->EnumValue(item);
        const std::string message =
            "expected a set of " + NameList(*element) + " for " + prop.Name + " but found '" + Shorten(item) + "'";
        if (ordinal < 0)
            NotOfItsType(FTolerant, FPlace, value.Span, message,
                         Shorten(item) + " is not an element of " + prop.PropType->Name);
        // Sets of more than 64 elements are the host's limit, not the module's fault.
        if (ordinal >= 64)
            Unmodelled(FTolerant, FPlace, value.Span, TKeptReason::Unconvertible, message);
        // Each element sets the bit of its ordinal: ordinals 0 and 3 give 1 + 8 = 9, and a
        // repeated element changes nothing. The one is 64 bits wide so that ordinals above 31 can
        // be shifted.
        set.Bits |= std::uint64_t{1} << ordinal;
    }
    return set;
}

TValue TFormValueConverter::ListOf(const TPropInfo& prop, const TFormValue& value) const {
    const bool strings = prop.PropType->Kind == TTypeKind::tkStringList;
    const char* expected = strings ? "a list of strings" : "a list of integers";
    if (value.Kind != TFormValueKind::List)
        Mismatch(prop, value, expected);
    const TFormValueKind itemKind = strings ? TFormValueKind::String : TFormValueKind::Integer;
    // All items are checked before any is converted, so the loops below can read them without
    // looking at the kind. The mismatch is given the item, not the list, so the report points at
    // the offending entry. An empty list passes and gives an empty result.
    for (const TFormValue& item : value.Items())
        if (item.Kind != itemKind)
            Mismatch(prop, item, expected);
    if (!strings) {
        std::vector<std::int64_t> numbers;
        numbers.reserve(value.Items().size());
        for (const TFormValue& item : value.Items())
            numbers.push_back(item.Integer());
        return numbers;
    }
    std::vector<std::string> lines;
    lines.reserve(value.Items().size());
    for (const TFormValue& item : value.Items())
        lines.emplace_back(item.Text());
    return lines;
}

// A variant holds what a description writes of one: a number, a string, a boolean, Null,
// and nil for none at all.
TValue TFormValueConverter::VariantOf(const TPropInfo& prop, const TFormValue& value) const {
    // Returned untouched for nil, so a default-constructed variant has to stand for no value at
    // all.
    TVariantValue variant;
    switch (value.Kind) {
    case TFormValueKind::Integer:
        variant.Kind = TVariantValue::TKind::Integer;
        variant.Integer = value.Integer();
        return variant;
    case TFormValueKind::Float:
        variant.Kind = TVariantValue::TKind::Float;
        variant.Float = value.Float();
        variant.FloatSuffix = value.FloatSuffix;
        return variant;
    case TFormValueKind::String:
        variant.Kind = TVariantValue::TKind::String;
        variant.Text = value.Text();
        return variant;
    case TFormValueKind::Identifier:
        if (SameText(value.Text(), "Null")) {
            variant.Kind = TVariantValue::TKind::Null;
            return variant;
        }
        if (SameText(value.Text(), "nil"))
            return variant;
        if (SameText(value.Text(), "True") || SameText(value.Text(), "False")) {
            variant.Kind = TVariantValue::TKind::Boolean;
            // A boolean is stored in the integer field as 1 or 0, and Kind is what tells it from a
            // number.
            variant.Integer = SameText(value.Text(), "True") ? 1 : 0;
            return variant;
        }
        // Any other identifier, such as the name of a constant, is a mismatch like the kinds
        // without a case.
        break;
    default:
        break;
    }
    Mismatch(prop, value, "a number, a string, a boolean or Null");
}

TValue TFormValueConverter::MethodOf(const TPropInfo& prop, const TFormValue& value) const {
    if (value.Kind != TFormValueKind::Identifier)
        Mismatch(prop, value, "a method name");
    // Tested before the lookup, so that nil clears the event instead of being sought as a method
    // name.
    if (IsNil(value))
        return TNotifyEvent{};
    // Methods are sought in the class of the root, not in that of the component whose event is
    // being set.
    const TMethodInfo* method = FRoot.ClassType()->FindMethod(value.Text());
    if (method == nullptr) {
        if (!FTolerant)
            Fail(FPlace, value.Span, "method " + std::string(value.Text()) + " not found in " + FRoot.ClassName());
        // The method is the user's unit's: the event keeps its name, and the report says so.
        TNotifyEvent named;
        named.MethodName = value.Text();
        // Records that at least one event has a name but no code to call. Nothing here clears it,
        // so it stays set over later conversions.
        FBoundByName = true;
        return named;
    }
    TNotifyEvent event;
    TComponent* root = &FRoot;
    // The two pointers are captured by value, so the event does not need the converter any more,
    // but the root and the method description must outlive it.
    event.Code = [root, method](TObject* sender) { method->Invoke(*root, sender); };
    // The name comes from the method found, not from the value's text, so the event carries the
    // spelling of the class.
    event.MethodName = method->Name;
    return event;
}

} // namespace FormLoad
