#pragma once
// The conversion of a description's value into a value of its property's type: integers (a
// number, or an identifier of the type: clRed), enumerations and booleans by name, floats,
// strings and binary data, sets by their elements' names, events by the name of a method of
// the root. A value of another kind is an error that says what was expected, or what a
// tolerant load keeps as written.
//
// The ordinals and texts are converted as the loader's typed setters take them, in the
// loader's loop over a module's hundreds of thousands of values: they are written here to
// be inlined there.
#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormLoadErrors.h"
#include "platform/forms/FormLoadNames.h"
#include "platform/forms/FormTree.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace FormLoad {

class TFormValueConverter {
public:
    // place is the load's: the description being read when a value is converted.
    TFormValueConverter(TComponent& root, bool tolerant, const TPlace& place)
        : FRoot(root), FTolerant(tolerant), FPlace(place) {}

    // The ordinal of an integer's or an enumeration's value (a boolean's too).
    [[gnu::always_inline]] std::int64_t Ordinal(const TPropInfo& prop, const TFormValue& value) const {
        const TTypeInfo& type = *prop.PropType;
        if (type.Kind == TTypeKind::tkInteger) {
            if (value.Kind == TFormValueKind::Integer) {
                // Never narrowed into another number: a value its type cannot hold is an error,
                // in a user's module too, for what it means cannot be kept in the component.
                if (value.Integer() < type.MinValue || value.Integer() > type.MaxValue)
                    OutOfRange(prop, value);
                return value.Integer();
            }
            std::int64_t number = 0;
            if (value.Kind == TFormValueKind::Identifier && type.IdentToInt(value.Text(), number))
                return number;
            if (value.Kind == TFormValueKind::Identifier && !type.IntIdents.empty())
                UnknownIdentifier(prop, value);
            Mismatch(prop, value, "an integer value");
        }
        const int ordinal = value.Kind == TFormValueKind::Identifier ? EnumOrdinal(type, value.Text()) : -1;
        if (ordinal < 0)
            MismatchOfEnumeration(prop, value);
        return ordinal;
    }

    // The bytes of a string's or binary data's value, as the description holds them.
    std::string_view Text(const TPropInfo& prop, const TFormValue& value) const {
        if (prop.PropType->Kind == TTypeKind::tkString) {
            if (value.Kind != TFormValueKind::String)
                Mismatch(prop, value, "a string");
            return value.Text();
        }
        if (value.Kind != TFormValueKind::Binary)
            Mismatch(prop, value, "binary data");
        return value.Bytes();
    }

    // The value of any type a description sets but objects, as TPropInfo::Set takes it.
    TValue Value(const TPropInfo& prop, const TFormValue& value) const;

    // A value of another kind, or an identifier its type does not have: expected says what
    // would be (strict), and a tolerant load keeps it as not of its type (TKeptReason::Invalid).
    [[noreturn]] void Mismatch(const TPropInfo& prop, const TFormValue& value, const std::string& expected) const;

    // Whether the last event converted since Forget is bound by its method's name only: the
    // method is the user's unit's, which no class here has, and a tolerant load reports it.
    bool BoundByName() const { return FBoundByName; }
    void Forget() { FBoundByName = false; }

private:
    // The ordinal of an enumeration's name, as TTypeInfo::EnumValue finds it; a name spelt as
    // the type spells it is remembered, as a module sets the same few values thousands of
    // times and the type may have fifty names (the field types).
    int EnumOrdinal(const TTypeInfo& type, std::string_view name) const {
        const std::size_t slot = NameSlot(name, reinterpret_cast<std::uintptr_t>(&type));
        if (const TFoundOrdinal* found = FFoundOrdinals.Find(slot, [&](const TFoundOrdinal& f) {
                return f.Type == &type && SameBytes(type.EnumNames[static_cast<std::size_t>(f.Ordinal)], name);
            }))
            return found->Ordinal;
        const int ordinal = type.EnumValue(name);
        if (ordinal >= 0 && type.EnumNames[static_cast<std::size_t>(ordinal)] == name)
            FFoundOrdinals.Keep(slot, {&type, ordinal});
        return ordinal;
    }

    // Apart from where the value is converted, which runs for each of a module's integers.
    [[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(const TPropInfo& prop, const TFormValue& value) const;
    // An identifier that an integer type with identifiers (a colour) does not have here: the
    // module's own units may give the type more of them, as colour libraries do, so that a
    // tolerant load keeps it as one it cannot convert, not as an error.
    [[noreturn, gnu::cold, gnu::noinline]] void UnknownIdentifier(const TPropInfo& prop, const TFormValue& value) const;
    [[noreturn, gnu::cold, gnu::noinline]] void MismatchOfEnumeration(const TPropInfo& prop,
                                                                      const TFormValue& value) const;
    TValue SetOf(const TPropInfo& prop, const TFormValue& value) const;
    TValue MethodOf(const TPropInfo& prop, const TFormValue& value) const;
    TValue VariantOf(const TPropInfo& prop, const TFormValue& value) const;
    TValue ListOf(const TPropInfo& prop, const TFormValue& value) const;

    struct TFoundOrdinal {
        const TTypeInfo* Type = nullptr;
        int Ordinal = 0;
        bool operator==(const TFoundOrdinal&) const = default;
    };
    mutable TNameCache<TFoundOrdinal> FFoundOrdinals;
    TComponent& FRoot;
    bool FTolerant;
    const TPlace& FPlace;
    mutable bool FBoundByName = false;
};

} // namespace FormLoad
