/*
 * Answers questions about described classes by name, hands out the shared built-in type records,
 * and reads, writes and prints property values. Property searches go through a lookup kept per
 * class and built in two stages: the merged list first, then the name table when a name is first
 * searched. Each stage is published through an atomic pointer, so later reads take no lock. The
 * lookup points into the Properties of the class and its ancestors, so those vectors must not
 * change once it is made. GetPropValue and SetPropValue first walk a dotted name to the object
 * holding its last part, then use that object's class.
 */
#include "platform/classes/TypeInfo.h"

#include "platform/classes/Component.h"
#include "platform/classes/Object.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

int TTypeInfo::EnumValue(std::string_view name) const {
    // The sizes first: a type of fifty names (the field types) is searched for each value a
    // module sets, and most names differ in size from the one asked for.
    for (size_t i = 0; i < EnumNames.size(); ++i)
        if (EnumNames[i].size() == name.size() && SameText(EnumNames[i], name))
            return static_cast<int>(i);
    return -1;
}

// Leaves value untouched when no identifier matches, so the result must be tested before value is
// read.
bool TTypeInfo::IdentToInt(std::string_view ident, std::int64_t& value) const {
    for (const auto& [name, v] : IntIdents)
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    return false;
}

// Where two identifiers stand for one number, the earlier in the list is given.
bool TTypeInfo::IntToIdent(std::int64_t value, std::string& ident) const {
    for (const auto& [name, v] : IntIdents)
        if (v == value) {
            ident = name;
            return true;
        }
    return false;
}

// The names are made apart from the list, when a name is first looked up: what walks every
// registered class's properties (the editors' search) looks few of them up by name.
struct TMetaClass::TLookup {
    using TByName = std::unordered_map<std::string_view, const TPropInfo*, TTextHash, TTextEqual>;
    // Root class first; the pointers lead into the Properties of the classes themselves and are
    // not owned.
    std::vector<const TPropInfo*> All;
    std::unique_ptr<const TByName> MadeByName;
    // Null until the table is complete. MadeByName owns what this points at; readers go through
    // this pointer, as it can be read without the lock.
    std::atomic<const TByName*> ByName{nullptr};
};

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
    const TLookup& lookup = Lookup();
    const TLookup::TByName* byName = lookup.ByName.load(std::memory_order_acquire);
    if (byName == nullptr) {
        MakeByName(lookup);
        // Not null now: whichever thread built the table stored the pointer before releasing the
        // mutex that MakeByName takes.
        byName = lookup.ByName.load(std::memory_order_acquire);
    }
    const auto found = byName->find(name);
    return found == byName->end() ? nullptr : found->second;
}

// Scans on every call with no cache. The nearest class wins, so a descendant's field hides an
// ancestor's of the same name.
const TFieldInfo* TMetaClass::FindField(std::string_view name) const {
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const auto& f : c->Fields)
            if (SameText(f.Name, name))
                return &f;
    return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(std::string_view name) const {
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const auto& m : c->Methods)
            if (SameText(m.Name, name))
                return &m;
    return nullptr;
}

namespace {

// Root class first: for C derived from B derived from A it gives A, B, C. Lookup relies on this
// order to let descendants replace what ancestors declared.
std::vector<TClass> Lineage(TClass cls) {
    std::vector<TClass> chain;
    for (TClass c = cls; c != nullptr; c = c->Parent)
        chain.insert(chain.begin(), c);
    return chain;
}

TTypeInfo MakeType(const char* name, TTypeKind kind) {
    TTypeInfo t;
    t.Name = name;
    t.Kind = kind;
    return t;
}

} // namespace

TMetaClass::TLookupSlot::TLookupSlot() = default;
// Copies nothing, because the source's lookup points into the source's own Properties and would
// dangle once that description is destroyed. With no move constructor declared, moving a class
// comes here too.
TMetaClass::TLookupSlot::TLookupSlot(const TLookupSlot&) {}
TMetaClass::TLookupSlot::~TLookupSlot() = default;

// What the class held before is another class's description: its own is made on demand.
TMetaClass::TLookupSlot& TMetaClass::TLookupSlot::operator=(const TLookupSlot&) {
    // Ready is cleared before Made frees the lookup, so it is not left pointing at freed memory.
    // References obtained earlier from AllProperties end here.
    Ready.store(nullptr, std::memory_order_relaxed);
    Made.reset();
    return *this;
}

const TMetaClass::TLookup& TMetaClass::Lookup() const {
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished list behind it.
    if (const TLookup* ready = FLookup.Ready.load(std::memory_order_acquire))
        return *ready;
    // Classes are described once, before they are used, but may be used from several threads.
    static std::mutex guard;
    // One mutex serves all classes. A thread that waited here while another built the same lookup
    // finds Made set and returns it instead of building a second one.
    const std::lock_guard<std::mutex> lock(guard);
    if (FLookup.Made)
        return *FLookup.Made;
    auto lookup = std::make_unique<TLookup>();
    std::vector<const TPropInfo*>& all = lookup->All;
    for (TClass c : Lineage(this))
        for (const auto& p : c->Properties) {
            // A descendant that publishes a property of an ancestor's name replaces it in place.
            auto same =
                std::find_if(all.begin(), all.end(), [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
            // An unpublished name leaves the list for this class and its descendants. If a further
            // descendant publishes it again, it is appended at the end, not put back in its old
            // place.
            if (p.Unpublished) {
                if (same != all.end())
                    all.erase(same);
            } else if (same != all.end()) {
                *same = &p;
            } else {
                all.push_back(&p);
            }
        }
    FLookup.Made = std::move(lookup);
    // Stored last, since from here on other threads read the list without the mutex.
    FLookup.Ready.store(FLookup.Made.get(), std::memory_order_release);
    return *FLookup.Made;
}

// Runs after Lookup has released its own mutex, so the two locks are not nested.
void TMetaClass::MakeByName(const TLookup& made) const {
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    // The lookup is this class's own, made by Lookup; only its names are added here.
    auto& lookup = const_cast<TLookup&>(made);
    if (lookup.MadeByName)
        return;
    // The first of a name as this class and then its ancestors declare it, as a search from
    // this class up finds it; one this class or an ancestor unpublished is none.
    auto byName = std::make_unique<TLookup::TByName>();
    // The keys are views of each TPropInfo's Name, so the table holds no text of its own. If this
    // class and its parent both declare Color, this class's entry goes in first and try_emplace
    // leaves it there.
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const auto& p : c->Properties)
            byName->try_emplace(p.Name, &p);
    // Done after the whole walk, not during it: an unpublished entry must first occupy its name,
    // or try_emplace would let the ancestor's property of that name in.
    std::erase_if(*byName, [](const auto& entry) { return entry.second->Unpublished; });
    lookup.MadeByName = std::move(byName);
    lookup.ByName.store(lookup.MadeByName.get(), std::memory_order_release);
}

const std::vector<const TPropInfo*>& TMetaClass::AllProperties() const { return Lookup().All; }

// Unlike AllProperties, this merges nothing: a field name declared by both an ancestor and a
// descendant appears twice, the ancestor's first. The list is built anew on each call.
std::vector<const TFieldInfo*> TMetaClass::AllFields() const {
    std::vector<const TFieldInfo*> all;
    for (TClass c : Lineage(this))
        for (const auto& f : c->Fields)
            all.push_back(&f);
    return all;
}

bool TMetaClass::WritesDesignData(std::string_view name) const {
    for (TClass c = this; c != nullptr; c = c->Parent)
        for (const std::string& data : c->DesignData)
            if (SameText(data, name))
                return true;
    return false;
}

const TTypeInfo* TypeInfoInteger() { return TypeInfoIntegerRange(INT32_MIN, INT32_MAX); }

const TTypeInfo* TypeInfoIntegerRange(std::int64_t minValue, std::int64_t maxValue) {
    // A handful of bounds exist (one per C++ integer type a property uses); the types live as
    // long as the process, as every other type information does.
    static std::mutex lock;
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<TTypeInfo>> types;
    std::lock_guard<std::mutex> guard(lock);
    // Indexing inserts a null pointer for a new pair of bounds, which marks the first request.
    // Later requests for the same bounds get the same address.
    std::unique_ptr<TTypeInfo>& type = types[{minValue, maxValue}];
    if (type == nullptr) {
        // The name is only a label; the bounds make the type. 0 to 255 gives Byte, while -128 to
        // 127 matches no case and is called Integer, yet keeps its own narrower bounds.
        const char* name = minValue == INT32_MIN && maxValue == INT32_MAX   ? "Integer"
                           : minValue == INT64_MIN && maxValue == INT64_MAX ? "Int64"
                           : minValue == 0 && maxValue == UINT8_MAX         ? "Byte"
                           : minValue == 0 && maxValue == UINT16_MAX        ? "Word"
                           : minValue == INT16_MIN && maxValue == INT16_MAX ? "SmallInt"
                           : minValue == 0 && maxValue == UINT32_MAX        ? "Cardinal"
                                                                            : "Integer";
        type = std::make_unique<TTypeInfo>(MakeType(name, TTypeKind::tkInteger));
        type->MinValue = minValue;
        type->MaxValue = maxValue;
    }
    return type.get();
}

const TTypeInfo* TypeInfoBoolean() {
    static const TTypeInfo t = [] {
        TTypeInfo b = MakeType("Boolean", TTypeKind::tkEnumeration);
        // The order sets the ordinals: False is 0 and True is 1, matching a boolean carried as an
        // int64.
        b.EnumNames = {"False", "True"};
        return b;
    }();
    return &t;
}

const TTypeInfo* TypeInfoFloat() {
    static const TTypeInfo t = MakeType("Double", TTypeKind::tkFloat);
    return &t;
}

const TTypeInfo* TypeInfoString() {
    static const TTypeInfo t = MakeType("string", TTypeKind::tkString);
    return &t;
}

const TTypeInfo* TypeInfoBinary() {
    static const TTypeInfo t = MakeType("TBytes", TTypeKind::tkBinary);
    return &t;
}

const TTypeInfo* TypeInfoNotifyEvent() {
    static const TTypeInfo t = MakeType("TNotifyEvent", TTypeKind::tkMethod);
    return &t;
}

const TTypeInfo* TypeInfoMethod(const std::string& name) {
    // Sent to the shared static, so that this name has one type record whichever function is
    // asked.
    if (name == "TNotifyEvent")
        return TypeInfoNotifyEvent();
    // A few dozen event types exist; like every other type information they live as long as
    // the process.
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<TTypeInfo>, std::less<>> types;
    std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<TTypeInfo>& type = types[name];
    if (type == nullptr)
        type = std::make_unique<TTypeInfo>(MakeType(name.c_str(), TTypeKind::tkMethod));
    return type.get();
}

const TTypeInfo* TypeInfoStringList() {
    static const TTypeInfo t = MakeType("TStrings", TTypeKind::tkStringList);
    return &t;
}

const TTypeInfo* TypeInfoIntegerList() {
    static const TTypeInfo t = MakeType("array of Integer", TTypeKind::tkIntegerList);
    return &t;
}

const TTypeInfo* TypeInfoVariant() {
    static const TTypeInfo t = MakeType("Variant", TTypeKind::tkVariant);
    return &t;
}

bool IsStoredProp(TObject& object, const TPropInfo& prop) {
    // Asked before the getter runs, so a property its stored rule excludes is not read at all.
    if (prop.Stored && !prop.Stored(object))
        return false;
    const TValue value = prop.Get(object);
    switch (prop.PropType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
        // With the Ordinal rule and a default of 0, a value of 0 is skipped and 1 is written.
        // Under NoDefault or Unknown the answer is true whatever the value, so for Unknown the
        // caller must itself see whether the module had the property.
        return prop.DefaultRule != TDefaultRule::Ordinal || std::get<std::int64_t>(value) != prop.Default;
    case TTypeKind::tkSet:
        // Default carries the set's bits in a signed integer; the cast compares them bit for bit,
        // so a default of -1 means all 64 bits set.
        return prop.DefaultRule != TDefaultRule::Ordinal ||
               std::get<TSetValue>(value).Bits != static_cast<std::uint64_t>(prop.Default);
    case TTypeKind::tkFloat:
        // DefaultRule plays no part from here down: floats, strings, lists and the other kinds are
        // judged by their emptiness or kind alone.
        return std::get<double>(value) != 0.0;
    case TTypeKind::tkString:
    case TTypeKind::tkBinary:
        return !std::get<std::string>(value).empty();
    case TTypeKind::tkStringList:
        return !std::get<std::vector<std::string>>(value).empty();
    case TTypeKind::tkIntegerList:
        return !std::get<std::vector<std::int64_t>>(value).empty();
    case TTypeKind::tkMethod:
        // Either half is enough: an event that knows its method's name but has no code bound is
        // still written, so the name is not lost.
        return static_cast<bool>(std::get<TNotifyEvent>(value)) || !std::get<TNotifyEvent>(value).MethodName.empty();
    case TTypeKind::tkVariant:
        // Null counts as a value and is written; only Unassigned is left out.
        return std::get<TVariantValue>(value).Kind != TVariantValue::TKind::Unassigned;
    case TTypeKind::tkClass: {
        const TClass cls = prop.PropType->ClassType;
        // A reference is written when it refers to something; a nested persistent's own
        // properties are written, each by its own rule.
        if (cls != nullptr && cls->InheritsFrom(TComponent::StaticClass()))
            return std::get<TObject*>(value) != nullptr;
        return true;
    }
    case TTypeKind::tkUnknown:
        break;
    }
    return true;
}

namespace {

// Walks a dotted name to the object that holds its last part.
TObject& Resolve(TObject& object, const std::string& path, std::string& last) {
    // For Font.Size the first pass finds the dot at 4, reads the part Font and moves current to
    // that object; the second starts at 5, finds no dot and leaves Size in last. A name without a
    // dot returns the starting object itself. The last part is not checked here; the callers look
    // it up.
    TObject* current = &object;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos) {
            last = path.substr(start);
            return *current;
        }
        std::string part = path.substr(start, dot - start);
        const TPropInfo* prop = current->ClassType()->FindProperty(part);
        // Only an object property can be stepped into, so an integer in the middle of a path is
        // reported as missing too.
        if (prop == nullptr || prop->PropType->Kind != TTypeKind::tkClass)
            throw EPropertyError("Property " + current->ClassName() + "." + part + " does not exist");
        TObject* inner = std::get<TObject*>(prop->Get(*current));
        if (inner == nullptr)
            throw EPropertyError("Property " + current->ClassName() + "." + part + " holds no object");
        current = inner;
        start = dot + 1;
    }
}

} // namespace

TValue GetPropValue(TObject& object, const std::string& name) {
    std::string last;
    TObject& holder = Resolve(object, name, last);
    const TPropInfo* prop = holder.ClassType()->FindProperty(last);
    if (prop == nullptr)
        throw EPropertyError("Property " + holder.ClassName() + "." + last + " does not exist");
    return prop->Get(holder);
}

void SetPropValue(TObject& object, const std::string& name, const TValue& value) {
    std::string last;
    TObject& holder = Resolve(object, name, last);
    const TPropInfo* prop = holder.ClassType()->FindProperty(last);
    if (prop == nullptr)
        throw EPropertyError("Property " + holder.ClassName() + "." + last + " does not exist");
    // Checked before the call because Set is an empty std::function for a read-only property, and
    // calling it would throw std::bad_function_call instead of an error naming the property.
    if (prop->IsReadOnly())
        throw EPropertyError("Property " + holder.ClassName() + "." + last + " is read-only");
    // A setter that reads the value as another type than it holds throws bad_variant_access, which
    // becomes an error naming the class and property. Other exceptions from the setter pass
    // through unchanged.
    try {
        prop->Set(holder, value);
    } catch (const std::bad_variant_access&) {
        throw EPropertyError("Invalid value for property " + holder.ClassName() + "." + last);
    }
}

// The value must hold the alternative that belongs to the type's kind: std::get throws
// bad_variant_access otherwise, and nothing here turns that into an EPropertyError.
std::string ValueToText(const TTypeInfo& type, const TValue& value) {
    switch (type.Kind) {
    case TTypeKind::tkInteger: {
        std::int64_t v = std::get<std::int64_t>(value);
        std::string ident;
        if (type.IntToIdent(v, ident))
            return ident;
        return IntToStr(v);
    }
    case TTypeKind::tkEnumeration: {
        std::int64_t v = std::get<std::int64_t>(value);
        // An ordinal with no name, negative or past the end, is shown as its number. The sign is
        // tested first because the cast would turn a negative into a huge index.
        if (v >= 0 && static_cast<size_t>(v) < type.EnumNames.size())
            return type.EnumNames[static_cast<size_t>(v)];
        return IntToStr(v);
    }
    case TTypeKind::tkSet: {
        std::string text = "[";
        std::uint64_t bits = std::get<TSetValue>(value).Bits;
        bool first = true;
        // Bits of 5 over the elements A, B, C give [A,C]. The loop stops at 64, as shifting a
        // 64-bit value that far is undefined; a set without an element type gives [].
        for (size_t i = 0; type.ElementType != nullptr && i < type.ElementType->EnumNames.size() && i < 64; ++i)
            if (bits & (std::uint64_t{1} << i)) {
                text += first ? "" : ",";
                text += type.ElementType->EnumNames[i];
                first = false;
            }
        return text + "]";
    }
    case TTypeKind::tkFloat: {
        char buf[64];
        // Fifteen significant digits hide binary rounding: 0.1 is shown as 0.1, not
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(value));
        return buf;
    }
    case TTypeKind::tkString:
        return std::get<std::string>(value);
    case TTypeKind::tkClass: {
        TObject* object = std::get<TObject*>(value);
        return object == nullptr ? std::string() : "(" + object->ClassName() + ")";
    }
    case TTypeKind::tkMethod:
        return std::get<TNotifyEvent>(value).MethodName;
    case TTypeKind::tkBinary:
        return "(Binary)";
    case TTypeKind::tkStringList: {
        std::string text;
        // Every line gets a line break, the last one too, so a list holding one empty line differs
        // from an empty list.
        for (const std::string& line : std::get<std::vector<std::string>>(value))
            text += line + "\n";
        return text;
    }
    case TTypeKind::tkIntegerList: {
        std::string text = "(";
        // A size above 1 means a number already follows the bracket, so 10 and 20 give (10 20) and
        // an empty list gives ().
        for (const std::int64_t number : std::get<std::vector<std::int64_t>>(value))
            text += (text.size() > 1 ? " " : "") + IntToStr(number);
        return text + ")";
    }
    case TTypeKind::tkVariant:
        return VariantToText(std::get<TVariantValue>(value));
    case TTypeKind::tkUnknown:
        break;
    }
    return {};
}

std::string VariantToText(const TVariantValue& value) {
    switch (value.Kind) {
    case TVariantValue::TKind::Unassigned:
        return {};
    case TVariantValue::TKind::Null:
        return "Null";
    case TVariantValue::TKind::Integer:
        return IntToStr(value.Integer);
    case TVariantValue::TKind::Float: {
        char buf[64];
        // FloatSuffix is not shown: a date held as 36892 with the suffix d comes out as 36892.
        std::snprintf(buf, sizeof buf, "%.15g", value.Float);
        return buf;
    }
    case TVariantValue::TKind::String:
        return value.Text;
    case TVariantValue::TKind::Boolean:
        // A boolean lives in the Integer member, where any value but 0 reads as True.
        return value.Integer != 0 ? "True" : "False";
    }
    return {};
}
