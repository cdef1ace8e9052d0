#pragma once
// Describes a class once, in its source file, with BRELT_DEFINE_CLASS (below), which builds
// the metaclass and finishes it (FinishClass) so that its type information refers to it:
//
//   BRELT_DEFINE_CLASS(TLabel, TGraphicControl,
//                      builder.Creatable()
//                          .Property("Caption", &TLabel::Caption, &TLabel::SetCaption))
//
// Getters and setters are member functions; their value type decides the property's type
// (integers, bool, enumerations with a TypeInfoOf specialisation, double, std::string, pointers
// to classes, TNotifyEvent, and sets: TSet of an enumeration, in Set.h). A string's setter may
// take a std::string_view: the loader then hands it the description's bytes, with no string
// made for the call. A nested
// persistent (Font) is a property whose getter returns a pointer and that has no setter: the
// loader sets its own properties (Font.Name).
#include "platform/classes/EventTable.h"
#include "platform/classes/Object.h"
#include "platform/classes/TextTable.h"

#include <atomic>
#include <bit>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The type information of an enumeration, a set or an integer type with identifiers; a
// specialisation accompanies each such type (BRELT_ENUM_TYPEINFO).
template <class T> const TTypeInfo* TypeInfoOf();

#define BRELT_ENUM_TYPEINFO(Type, ...)                                                                                 \
    template <> const TTypeInfo* TypeInfoOf<Type>() {                                                                  \
        static const TTypeInfo info = [] {                                                                             \
            TTypeInfo t;                                                                                               \
            t.Name = #Type;                                                                                            \
            t.Kind = TTypeKind::tkEnumeration;                                                                         \
            t.EnumNames = {__VA_ARGS__};                                                                               \
            return t;                                                                                                  \
        }();                                                                                                           \
        return &info;                                                                                                  \
    }

namespace detail {

template <class V> struct PropertyTraits;

template <> struct PropertyTraits<bool> {
    static const TTypeInfo* Type() { return TypeInfoBoolean(); }
    static TValue To(bool v) { return static_cast<std::int64_t>(v); }
    static bool From(const TValue& v) { return FromOrdinal(std::get<std::int64_t>(v)); }
    static bool FromOrdinal(std::int64_t v) { return v != 0; }
};

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct PropertyTraits<V> {
    static const TTypeInfo* Type() {
        constexpr std::int64_t max =
            static_cast<std::uint64_t>(std::numeric_limits<V>::max()) > static_cast<std::uint64_t>(INT64_MAX)
                ? INT64_MAX
                : static_cast<std::int64_t>(std::numeric_limits<V>::max());
        return TypeInfoIntegerRange(static_cast<std::int64_t>(std::numeric_limits<V>::min()), max);
    }
    static TValue To(V v) { return static_cast<std::int64_t>(v); }
    static V From(const TValue& v) { return FromOrdinal(std::get<std::int64_t>(v)); }
    static V FromOrdinal(std::int64_t v) { return static_cast<V>(v); }
};

template <class V>
requires std::is_enum_v<V>
struct PropertyTraits<V> {
    static const TTypeInfo* Type() { return TypeInfoOf<V>(); }
    static TValue To(V v) { return static_cast<std::int64_t>(v); }
    static V From(const TValue& v) { return FromOrdinal(std::get<std::int64_t>(v)); }
    static V FromOrdinal(std::int64_t v) { return static_cast<V>(v); }
};

template <> struct PropertyTraits<double> {
    static const TTypeInfo* Type() { return TypeInfoFloat(); }
    static TValue To(double v) { return v; }
    static double From(const TValue& v) { return std::get<double>(v); }
};

template <> struct PropertyTraits<std::string> {
    static const TTypeInfo* Type() { return TypeInfoString(); }
    static TValue To(std::string v) { return v; }
    // The value itself, which a setter that takes a reference copies only once.
    static const std::string& From(const TValue& v) { return std::get<std::string>(v); }
    static std::string FromText(std::string_view v) { return std::string(v); }
};

template <> struct PropertyTraits<std::vector<std::string>> {
    static const TTypeInfo* Type() { return TypeInfoStringList(); }
    static TValue To(std::vector<std::string> v) { return v; }
    static const std::vector<std::string>& From(const TValue& v) { return std::get<std::vector<std::string>>(v); }
};

template <> struct PropertyTraits<std::vector<std::int64_t>> {
    static const TTypeInfo* Type() { return TypeInfoIntegerList(); }
    static TValue To(std::vector<std::int64_t> v) { return v; }
    static const std::vector<std::int64_t>& From(const TValue& v) { return std::get<std::vector<std::int64_t>>(v); }
};

template <> struct PropertyTraits<TVariantValue> {
    static const TTypeInfo* Type() { return TypeInfoVariant(); }
    static TValue To(TVariantValue v) { return v; }
    static const TVariantValue& From(const TValue& v) { return std::get<TVariantValue>(v); }
};

template <> struct PropertyTraits<TNotifyEvent> {
    static const TTypeInfo* Type() { return TypeInfoNotifyEvent(); }
    static TValue To(TNotifyEvent v) { return v; }
    static TNotifyEvent From(const TValue& v) { return std::get<TNotifyEvent>(v); }
};

template <class C>
requires std::is_base_of_v<TObject, C>
struct PropertyTraits<C*> {
    static const TTypeInfo* Type() { return &C::StaticClass()->TypeInfo; }
    static TValue To(C* v) { return static_cast<TObject*>(v); }
    static C* From(const TValue& v) { return FromObject(std::get<TObject*>(v)); }
    static C* FromObject(TObject* object) {
        if (object == nullptr)
            return nullptr;
        C* typed = ObjectCast<C>(object);
        if (typed == nullptr)
            throw EPropertyError("Invalid property value: " + object->ClassName() + " is not a " +
                                 C::StaticClass()->ClassName);
        return typed;
    }
};

template <class V> using Plain = std::remove_cvref_t<V>;

} // namespace detail

template <class T> class TClassBuilder {
public:
    TClassBuilder(std::string name, TClass parent) {
        FClass.ClassName = std::move(name);
        FClass.Parent = parent;
    }

    // The class as the environment names it, where the C++ class needs another name (a
    // persistent that publishes a list of strings is the environment's TStrings).
    TClassBuilder& Named(std::string name) {
        FClass.ClassName = std::move(name);
        return *this;
    }

    // Instances can be created by name: components get the owner, persistents ignore it.
    TClassBuilder& Creatable() {
        if constexpr (std::is_constructible_v<T, TComponent*>)
            FClass.Factory = [](TComponent* owner) -> TObject* { return new T(owner); };
        else
            FClass.Factory = [](TComponent*) -> TObject* { return new T(); };
        return *this;
    }

    template <class G, class S>
    TClassBuilder& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S),
                            const TTypeInfo* type = nullptr) {
        using V = detail::Plain<G>;
        static_assert(std::is_same_v<V, detail::Plain<S>> ||
                          (std::is_same_v<V, std::string> && std::is_same_v<detail::Plain<S>, std::string_view>),
                      "getter and setter disagree on the type");
        TPropInfo info;
        info.Name = std::move(name);
        info.PropType = type != nullptr ? type : detail::PropertyTraits<V>::Type();
        info.Get = [getter](TObject& o) { return detail::PropertyTraits<V>::To((Self(o).*getter)()); };
        info.Set = [setter](TObject& o, const TValue& v) { (Self(o).*setter)(detail::PropertyTraits<V>::From(v)); };
        info.Direct = DirectSetters<V>(setter);
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // A property read and written straight from a data member, for plain values (no reference).
    template <class V> TClassBuilder& DataProperty(std::string name, V T::*member, const TTypeInfo* type = nullptr) {
        static_assert(!std::is_pointer_v<V>, "a reference to a component needs a setter that asks to be told when "
                                             "the component goes away (ComponentReference.h)");
        TPropInfo info;
        info.Name = std::move(name);
        info.PropType = type != nullptr ? type : detail::PropertyTraits<V>::Type();
        info.Get = [member](TObject& o) { return detail::PropertyTraits<V>::To(Self(o).*member); };
        info.Set = [member](TObject& o, const TValue& v) { Self(o).*member = detail::PropertyTraits<V>::From(v); };
        info.Direct = DirectMember<V>(member);
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // An event whose handler lives in a table of the object's (TEventTable), as most of a
    // control's dozens of events are never set: type names the handler's type (TKeyEvent).
    TClassBuilder& Event(std::string name, TEventTable T::*table, const char* type = "TNotifyEvent") {
        const std::uint32_t slot = TEventTable::NewSlot();
        TPropInfo info;
        info.Name = std::move(name);
        info.PropType = TypeInfoMethod(type);
        info.Get = [table, slot](TObject& o) -> TValue { return (Self(o).*table).Get(slot); };
        info.Set = [table, slot](TObject& o, const TValue& v) {
            (Self(o).*table).Set(slot, std::get<TNotifyEvent>(v));
        };
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // A string property whose text lives in a table of the object's (TTextTable), as most of
    // an object's rarely set texts are empty. The loader sets it straight from the description.
    TClassBuilder& Text(std::string name, TTextTable T::*table) {
        return Text(std::move(name), table, TTextTable::NewSlot());
    }
    // The same in a slot of the class's own (TTextTable::NewSlot), which its code also reads.
    TClassBuilder& Text(std::string name, TTextTable T::*table, std::uint32_t slot) {
        TPropInfo info;
        info.Name = std::move(name);
        info.PropType = TypeInfoString();
        info.Get = [table, slot](TObject& o) -> TValue { return std::string((Self(o).*table).Get(slot)); };
        info.Set = [table, slot](TObject& o, const TValue& v) { (Self(o).*table).Set(slot, std::get<std::string>(v)); };
        // The table's offset in the object and the slot, in the setter's two words.
        static_assert(sizeof(TTextTable T::*) == sizeof(std::uintptr_t), "a data member pointer takes one word");
        info.Direct.Setter.Words[0] = std::bit_cast<std::uintptr_t>(table);
        info.Direct.Setter.Words[1] = slot;
        info.Direct.Text = [](const TPropInfo& prop, TObject& o, std::string_view v) {
            (Self(o).*std::bit_cast<TTextTable T::*>(prop.Direct.Setter.Words[0]))
                .Set(static_cast<std::uint32_t>(prop.Direct.Setter.Words[1]), v);
        };
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // Publishes again a property that an ancestor describes, as a descendant redeclares it,
    // to give it another default or stored rule (the modifiers below, which apply to the
    // property described last). Raises EPropertyError when no ancestor has the property.
    TClassBuilder& Redeclare(const std::string& name) {
        const TPropInfo* inherited = FClass.Parent != nullptr ? FClass.Parent->FindProperty(name) : nullptr;
        if (inherited == nullptr)
            throw EPropertyError(FClass.ClassName + " redeclares " + name + ", which no ancestor has");
        FClass.Properties.push_back(*inherited);
        return *this;
    }

    // Does not publish a property an ancestor publishes (TPropInfo::Unpublished).
    TClassBuilder& Unpublish(const std::string& name) {
        TPropInfo info;
        info.Name = name;
        info.Unpublished = true;
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // The last property's default: an ordinal's value (an enumeration's, a boolean's, a set's).
    template <class V> TClassBuilder& Default(V value) {
        TPropInfo& prop = Last();
        prop.DefaultRule = TDefaultRule::Ordinal;
        if constexpr (requires { value.Bits(); })
            prop.Default = static_cast<std::int64_t>(value.Bits());
        else
            prop.Default = static_cast<std::int64_t>(value);
        return *this;
    }
    // The last property has no default (nodefault): it is always written.
    TClassBuilder& NoDefault() {
        Last().DefaultRule = TDefaultRule::NoDefault;
        return *this;
    }
    // Its default is not known: written where the module has it, never added.
    TClassBuilder& DefaultUnknown() {
        Last().DefaultRule = TDefaultRule::Unknown;
        return *this;
    }
    // The last property is written only when the object's predicate says so (IsColorStored).
    TClassBuilder& Stored(bool (T::*predicate)() const) {
        Last().Stored = [predicate](const TObject& o) { return (static_cast<const T&>(o).*predicate)(); };
        return *this;
    }
    // Never written (stored False): a value the others give, such as a font's Size.
    TClassBuilder& NotStored() {
        Last().Stored = [](const TObject&) { return false; };
        return *this;
    }
    // The class, with its ancestors, publishes all that the environment's class publishes.
    TClassBuilder& FullyModelled() {
        FClass.FullyModelled = true;
        return *this;
    }
    // Values the class writes of its own that are no property (TMetaClass::DesignData).
    TClassBuilder& DesignData(std::initializer_list<const char*> names) {
        for (const char* name : names)
            FClass.DesignData.emplace_back(name);
        return *this;
    }
    // The last property is the filer's own, not published (TPropInfo::Defined).
    TClassBuilder& Defined() {
        Last().Defined = true;
        return *this;
    }

    // A read-only property, or a nested persistent when G is a pointer to a class.
    template <class G>
    TClassBuilder& ReadOnlyProperty(std::string name, G (T::*getter)() const, const TTypeInfo* type = nullptr) {
        using V = detail::Plain<G>;
        TPropInfo info;
        info.Name = std::move(name);
        info.PropType = type != nullptr ? type : detail::PropertyTraits<V>::Type();
        info.Get = [getter](TObject& o) { return detail::PropertyTraits<V>::To((Self(o).*getter)()); };
        FClass.Properties.push_back(std::move(info));
        return *this;
    }

    // A published field: the loader assigns the child component of the same name to it.
    template <class C> TClassBuilder& Field(std::string name, C* T::*member) {
        TFieldInfo info;
        info.Name = std::move(name);
        info.FieldClass = C::StaticClass();
        info.Assign = [member](TObject& o, TObject* value) {
            Self(o).*member = detail::PropertyTraits<C*>::From(TValue(value));
        };
        info.Read = [member](TObject& o) -> TObject* { return Self(o).*member; };
        FClass.Fields.push_back(std::move(info));
        return *this;
    }

    // A published method with the event handler's signature.
    TClassBuilder& Method(std::string name, void (T::*method)(TObject*)) {
        TMethodInfo info;
        info.Name = std::move(name);
        info.Invoke = [method](TObject& o, TObject* sender) { (Self(o).*method)(sender); };
        FClass.Methods.push_back(std::move(info));
        return *this;
    }

    TMetaClass Build() { return std::move(FClass); }

private:
    static T& Self(TObject& o) { return static_cast<T&>(o); }
    TPropInfo& Last() {
        if (FClass.Properties.empty())
            throw EPropertyError(FClass.ClassName + ": a default or stored rule needs a property before it");
        return FClass.Properties.back();
    }

    // The data member's setters, as DirectSetters gives a setter's: the member's offset in the
    // first word, for the kinds V's traits convert straight from the loader's value.
    template <class V> static TDirectSetters DirectMember(V T::*member) {
        using TMemberPointer = V T::*;
        using Traits = detail::PropertyTraits<V>;
        static_assert(sizeof(TMemberPointer) == sizeof(std::uintptr_t), "a data member pointer takes one word");
        TDirectSetters direct;
        direct.Setter.Words[0] = std::bit_cast<std::uintptr_t>(member);
        if constexpr (requires(std::int64_t v) { Traits::FromOrdinal(v); })
            direct.Ordinal = [](const TPropInfo& prop, TObject& o, std::int64_t v) {
                Self(o).*std::bit_cast<TMemberPointer>(prop.Direct.Setter.Words[0]) = Traits::FromOrdinal(v);
            };
        if constexpr (requires(std::string_view v) { Traits::FromText(v); })
            direct.Text = [](const TPropInfo& prop, TObject& o, std::string_view v) {
                (Self(o).*std::bit_cast<TMemberPointer>(prop.Direct.Setter.Words[0])).assign(v);
            };
        return direct;
    }

    // The setter's member function called with the value converted as Set converts it, for
    // each kind V's traits convert straight from the loader's value.
    template <class V, class S> static TDirectSetters DirectSetters(void (T::*setter)(S)) {
        using TSetter = void (T::*)(S);
        using Traits = detail::PropertyTraits<V>;
        static_assert(sizeof(TSetter) == sizeof(TDirectSetters::TMember), "a member function takes two words");
        TDirectSetters direct;
        direct.Setter = std::bit_cast<TDirectSetters::TMember>(setter);
        if constexpr (requires(std::int64_t v) { Traits::FromOrdinal(v); })
            direct.Ordinal = [](const TPropInfo& prop, TObject& o, std::int64_t v) {
                (Self(o).*std::bit_cast<TSetter>(prop.Direct.Setter))(Traits::FromOrdinal(v));
            };
        if constexpr (requires(std::string_view v) { Traits::FromText(v); })
            direct.Text = [](const TPropInfo& prop, TObject& o, std::string_view v) {
                if constexpr (std::is_same_v<detail::Plain<S>, std::string_view>)
                    (Self(o).*std::bit_cast<TSetter>(prop.Direct.Setter))(v);
                else
                    (Self(o).*std::bit_cast<TSetter>(prop.Direct.Setter))(Traits::FromText(v));
            };
        if constexpr (requires(TObject * v) { Traits::FromObject(v); })
            direct.Object = [](const TPropInfo& prop, TObject& o, TObject* v) {
                (Self(o).*std::bit_cast<TSetter>(prop.Direct.Setter))(Traits::FromObject(v));
            };
        return direct;
    }

    TMetaClass FClass;
};

// Finishes a metaclass that lives in a static: points its type information back at it.
inline const TMetaClass* FinishClass(TMetaClass& cls) {
    cls.TypeInfo.Name = cls.ClassName;
    cls.TypeInfo.Kind = TTypeKind::tkClass;
    cls.TypeInfo.ClassType = &cls;
    return &cls;
}

// Defines T::StaticClass() from a builder expression that names `builder`. The metaclass's
// storage exists before the description runs, and a call made while describing T (a property
// or field of type T*, or of a class that refers back to T) gets its address, which is all
// that a type reference keeps.
#define BRELT_DEFINE_CLASS(T, Parent, ...)                                                                             \
    TClass T::StaticClass() {                                                                                          \
        static_assert(std::is_base_of_v<Parent, T>, "a class's described parent must be one of its bases");            \
        static std::atomic<const TMetaClass*> described{nullptr};                                                      \
        if (const TMetaClass* done = described.load(std::memory_order_acquire))                                        \
            return done;                                                                                               \
        static TMetaClass cls;                                                                                         \
        thread_local bool describing = false;                                                                          \
        if (describing)                                                                                                \
            return &cls;                                                                                               \
        static const TMetaClass* finished = [] {                                                                       \
            struct TDescribing {                                                                                       \
                TDescribing() { describing = true; }                                                                   \
                ~TDescribing() { describing = false; }                                                                 \
            } scope;                                                                                                   \
            TClassBuilder<T> builder(#T, Parent::StaticClass());                                                       \
            __VA_ARGS__;                                                                                               \
            cls = builder.Build();                                                                                     \
            return FinishClass(cls);                                                                                   \
        }();                                                                                                           \
        described.store(finished, std::memory_order_release);                                                          \
        return finished;                                                                                               \
    }

// Declares, in a header, the type information that BRELT_ENUM_TYPEINFO defines in a source.
#define BRELT_DECLARE_TYPEINFO(Type) template <> const TTypeInfo* TypeInfoOf<Type>()
