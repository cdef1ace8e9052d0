#pragma once
// A set of enumeration values (TFontStyles, TMsgDlgButtons), written as the environment writes
// them: TFontStyles{fsBold, fsItalic}, Contains(fsBold), s << fsUnderline. Bit n stands for
// the element of ordinal n, as in TSetValue, so that a set converts to a published value and
// back without a table; ordinals must stay below 64.
#include "platform/classes/ClassBuilder.h"

#include <cstdint>
#include <initializer_list>

template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements) {
        for (E e : elements)
            FBits |= Bit(e);
    }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr TSet& operator<<(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& operator>>(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }

    std::uint64_t FBits = 0;
};

// Published set properties: the getter and setter exchange a TSet, the value is a TSetValue.
namespace detail {
template <class E> struct PropertyTraits<TSet<E>> {
    static const TTypeInfo* Type() { return TypeInfoOf<TSet<E>>(); }
    static TValue To(TSet<E> v) { return TSetValue{v.Bits()}; }
    static TSet<E> From(const TValue& v) { return TSet<E>::FromBits(std::get<TSetValue>(v).Bits); }
};
} // namespace detail

// Defines the type information of a set type whose element type has BRELT_ENUM_TYPEINFO.
#define BRELT_SET_TYPEINFO(SetType, Element)                                                                           \
    template <> const TTypeInfo* TypeInfoOf<SetType>() {                                                               \
        static const TTypeInfo info = [] {                                                                             \
            TTypeInfo t;                                                                                               \
            t.Name = #SetType;                                                                                         \
            t.Kind = TTypeKind::tkSet;                                                                                 \
            t.ElementType = TypeInfoOf<Element>();                                                                     \
            return t;                                                                                                  \
        }();                                                                                                           \
        return &info;                                                                                                  \
    }
