#pragma once
// Type information: what a class publishes, so that the form loader, the editor registry, the
// inspector and the designer can work with objects by name. Each class describes itself once
// (see ClassBuilder.h): its name, its parent, a factory, its published properties with getter
// and setter, its published fields (component references the loader fills) and its published
// methods (event handlers, bound by name). Names compare without regard to the case of A to Z,
// as the environment's do (SameText).
#include "platform/rtl/Strings.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class TObject;
class TComponent;
class TMetaClass;
using TClass = const TMetaClass*;

// tkStringList and tkIntegerList are lists a description writes in parentheses (a list's
// Items.Strings, a grid's ColWidths), which the environment's filer reads and writes itself.
enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkFloat,
    tkEnumeration,
    tkSet,
    tkString,
    tkClass,
    tkMethod,
    tkBinary,
    tkStringList,
    tkIntegerList,
    tkVariant
};

struct TTypeInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::tkUnknown;
    std::vector<std::string> EnumNames;                          // tkEnumeration, by ordinal
    const TTypeInfo* ElementType = nullptr;                      // tkSet
    std::vector<std::pair<std::string, std::int64_t>> IntIdents; // tkInteger: clRed, DEFAULT_CHARSET
    // Whether a module writes such an integer by its identifier (Color = clRed) or as a number
    // whose identifier only the inspector shows (ModalResult = 1).
    bool IdentsWritten = true;
    // tkInteger: the values the property's type holds; a description's value outside them is
    // an error, never narrowed into another number.
    std::int64_t MinValue = INT64_MIN;
    std::int64_t MaxValue = INT64_MAX;
    TClass ClassType = nullptr; // tkClass

    // The ordinal of an enumeration name, or -1.
    int EnumValue(std::string_view name) const;
    // The integer an identifier stands for, when this integer type has one of that name.
    bool IdentToInt(std::string_view ident, std::int64_t& value) const;
    bool IntToIdent(std::int64_t value, std::string& ident) const;
};

// A handler bound to an event: the code to run and the name of the method it came from, so
// that the designer and the writer can show which method an event calls.
struct TNotifyEvent {
    std::function<void(TObject* sender)> Code;
    std::string MethodName;

    explicit operator bool() const { return static_cast<bool>(Code); }
    void operator()(TObject* sender) const {
        if (Code)
            Code(sender);
    }
};

// A set value: bit n stands for the element of ordinal n.
struct TSetValue {
    std::uint64_t Bits = 0;
    bool operator==(const TSetValue&) const = default;
};

// A Variant's value, as a description writes one (a parameter's Value = 59721, 'abc', 36892d,
// Null): nothing at all (Unassigned), Null, an integer, a float with the suffix of its kind
// (0, 's', 'c', 'd' for a date), a string or a boolean (in Integer).
struct TVariantValue {
    enum class TKind : std::uint8_t { Unassigned, Null, Integer, Float, String, Boolean };
    TKind Kind = TKind::Unassigned;
    char FloatSuffix = 0;
    std::int64_t Integer = 0;
    double Float = 0;
    std::string Text;
    bool operator==(const TVariantValue&) const = default;
};

// A published property's value: integers, enumerations and booleans as int64, floats, strings
// (also binary data), object references, sets, events, lists of strings or integers, and
// variants.
using TValue = std::variant<std::monostate, std::int64_t, double, std::string, TObject*, TSetValue, TNotifyEvent,
                            std::vector<std::string>, std::vector<std::int64_t>, TVariantValue>;

struct TPropInfo;

// Of the kinds a description sets most, the property's setter called with the value as it is:
// integers, enumerations and booleans by their ordinal, strings, objects. A loader sets
// hundreds of thousands of values, and making, reading and destroying a TValue and calling a
// std::function cost several times what most setters do. Each does what Set does with the
// same value, through the same member function (kept in Setter); those the class's setter
// does not take are null, and Set stands for them.
struct TDirectSetters {
    void (*Ordinal)(const TPropInfo& prop, TObject& object, std::int64_t value) = nullptr;
    void (*Text)(const TPropInfo& prop, TObject& object, std::string_view value) = nullptr;
    void (*Object)(const TPropInfo& prop, TObject& object, TObject* value) = nullptr;
    // The member function, as its bytes: each function above knows its class and type.
    struct TMember {
        std::uintptr_t Words[2] = {0, 0};
    } Setter;
};

// What a property's declaration says of its default, which decides whether the environment
// writes its value: an ordinal (integer, enumeration, boolean, set) equal to its default is
// not written; one without a default (nodefault, as Left) always is. Where the default is not
// known, a value is written where the module has it and never added where it has not.
enum class TDefaultRule : std::uint8_t { NoDefault, Ordinal, Unknown };

struct TPropInfo {
    std::string Name;
    const TTypeInfo* PropType = nullptr;
    std::function<TValue(TObject&)> Get;
    std::function<void(TObject&, const TValue&)> Set; // empty for a read-only property
    TDirectSetters Direct;                            // each one empty for a read-only property
    // The declaration's `default` (for an ordinal; a set's bits) and `stored` rule: a property
    // whose Stored says false (a control's Font while it takes its parent's) is not written.
    TDefaultRule DefaultRule = TDefaultRule::NoDefault;
    std::int64_t Default = 0;
    std::function<bool(const TObject&)> Stored; // empty: always
    // Read and written by the environment's filer but not published (a list's Strings, a
    // picture's Data, a form's TextHeight): the loader sets it, the inspector does not show it.
    bool Defined = false;
    // A descendant that does not publish what its ancestor does (a form has no TabOrder):
    // the name stands for no property of that class.
    bool Unpublished = false;

    bool IsReadOnly() const { return !Set; }
};

// A published field: a component reference that the loader assigns when it creates a child
// of the same name.
struct TFieldInfo {
    std::string Name;
    TClass FieldClass = nullptr;
    std::function<void(TObject& owner, TObject* value)> Assign; // raises EPropertyError for a wrong class
    std::function<TObject*(TObject& owner)> Read;
};

// A published method: an event handler that an event property can be bound to by name.
struct TMethodInfo {
    std::string Name;
    std::function<void(TObject& self, TObject* sender)> Invoke;
};

class TMetaClass {
public:
    std::string ClassName;
    TClass Parent = nullptr;
    // Creates an instance owned by owner (persistents ignore it); empty for an abstract class.
    std::function<TObject*(TComponent* owner)> Factory;
    std::vector<TPropInfo> Properties; // declared by this class only
    std::vector<TFieldInfo> Fields;
    std::vector<TMethodInfo> Methods;
    TTypeInfo TypeInfo; // tkClass, pointing back here
    // Whether the class, with its ancestors, publishes all that the environment's class of its
    // name publishes: a name it lacks is then no property of it at all.
    bool FullyModelled = false;
    // The values this class writes into a module of its own that the host keeps as written:
    // what the environment's designer keeps of it (ExplicitLeft, DesignSize).
    std::vector<std::string> DesignData;

    bool InheritsFrom(TClass ancestor) const {
        for (TClass c = this; c != nullptr; c = c->Parent)
            if (c == ancestor)
                return true;
        return false;
    }
    // Searches this class and then its ancestors.
    const TPropInfo* FindProperty(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    // Every published property, the root class's first, in declaration order; one that a
    // descendant publishes again under the same name stands once, as the descendant's. Made
    // once per class, on the first call after the class is described.
    const std::vector<const TPropInfo*>& AllProperties() const;
    std::vector<const TFieldInfo*> AllFields() const;
    // Whether this class or an ancestor writes a value of that name as its design data.
    bool WritesDesignData(std::string_view name) const;

private:
    // What AllProperties and FindProperty read, made once: a loader looks up each property of
    // a module of thousands of components, so that once it is made it is read with no lock.
    // A copy of a class (as a description is built and moved into its static) makes its own.
    struct TLookup;
    struct TLookupSlot {
        std::unique_ptr<const TLookup> Made;
        std::atomic<const TLookup*> Ready{nullptr};
        TLookupSlot();
        TLookupSlot(const TLookupSlot&);
        TLookupSlot& operator=(const TLookupSlot&);
        ~TLookupSlot();
    };
    const TLookup& Lookup() const;
    // Makes the lookup's table of names, once.
    void MakeByName(const TLookup& lookup) const;
    mutable TLookupSlot FLookup;
};

// The built-in types. TypeInfoInteger is the 32-bit Integer; TypeInfoIntegerRange gives the
// integer type of other bounds (Byte, Word, Int64), one per pair of bounds.
const TTypeInfo* TypeInfoInteger();
const TTypeInfo* TypeInfoIntegerRange(std::int64_t minValue, std::int64_t maxValue);
const TTypeInfo* TypeInfoBoolean();
const TTypeInfo* TypeInfoFloat();
const TTypeInfo* TypeInfoString();
const TTypeInfo* TypeInfoBinary();
const TTypeInfo* TypeInfoNotifyEvent();
// An event type of another name (TKeyEvent, TCloseQueryEvent): bound by method name as a
// TNotifyEvent is; one type per name, living as long as the process.
const TTypeInfo* TypeInfoMethod(const std::string& name);
const TTypeInfo* TypeInfoStringList();
const TTypeInfo* TypeInfoVariant();
const TTypeInfo* TypeInfoIntegerList();

// Whether the environment writes the property's value of that object into a module: its
// stored rule holds, and the value is not its default (an ordinal equal to its default, an
// empty string, list or binary value, a float of 0, a nil reference or event are not
// written). A nested persistent's own properties decide for it; its value counts as written.
bool IsStoredProp(TObject& object, const TPropInfo& prop);

// Reading and writing a published property by name; these raise EPropertyError (with the class
// and property name) for an unknown or read-only property or a value of the wrong kind.
TValue GetPropValue(TObject& object, const std::string& name);
void SetPropValue(TObject& object, const std::string& name, const TValue& value);
// The text the inspector shows for a value of that type.
std::string ValueToText(const TTypeInfo& type, const TValue& value);
// A variant's value as the inspector shows it: Null, 59721, abc; nothing when Unassigned.
std::string VariantToText(const TVariantValue& value);
