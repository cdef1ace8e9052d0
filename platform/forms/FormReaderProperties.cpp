// The reader's properties: each value of an object or a collection item, its name looked up
// (dotted names reach nested persistents: Font.Name) and its value converted and set; a
// collection's items made and filled, a component reference left for the end of the load.
#include "platform/forms/FormReader.h"

#include "platform/classes/Collection.h"

#include <algorithm>

namespace FormLoad {

namespace {

std::vector<std::string_view> SplitDotted(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

// entry is the report's entry of the component the properties belong to (npos for a strict
// load); a stand-in applies only what it models and keeps the rest. Written into ReadProperties
// and the loop over a collection's items, which runs for each of a module's thousands.
void TFormReader::ReadEach(TObject& object, const TFormRange<TFormProperty>& properties, std::size_t entry,
                           const IStandIn* standIn) {
    for (const TFormProperty& property : properties) {
        if (!Tolerant()) {
            ReadProperty(object, property);
            continue;
        }
        if (standIn != nullptr &&
            !standIn->ModelsProperty(std::string(property.Name.substr(0, property.Name.find('.'))))) {
            Keep(entry, property, TKeptReason::UnknownClass, object.ClassType());
            continue;
        }
        FEntry = entry;
        FConvert.Forget();
        try {
            if (!ReadProperty(object, property)) {
                Keep(entry, property, FMissing.Reason, FMissing.Class != nullptr ? FMissing.Class : object.ClassType());
                continue;
            }
        } catch (TKeptAsWritten& kept) {
            Keep(entry, property, kept.Reason, kept.Class != nullptr ? kept.Class : object.ClassType(),
                 std::move(kept.Why));
            continue;
        }
        if (FConvert.BoundByName())
            Keep(entry, property, TKeptReason::Event, nullptr);
    }
}

void TFormReader::ReadProperties(TObject& object, const TFormRange<TFormProperty>& properties, std::size_t entry,
                                 const IStandIn* standIn) {
    ReadEach(object, properties, entry, standIn);
}

bool TFormReader::ReadProperty(TObject& object, const TFormProperty& property) {
    TObject* holder = &object;
    // Most names are of a property of the object's class that was found before under the
    // same spelling; a property's name has no dot, so such a name needs no search for one.
    const TPropInfo* prop = FoundProperty(object.ClassType(), property.Name);
    if (prop == nullptr && (prop = LookUpProperty(holder, property)) == nullptr)
        return false;
    const TTypeInfo& type = *prop->PropType;
    if (type.Kind == TTypeKind::tkClass) {
        ReadObjectProperty(*holder, *prop, property);
        return true;
    }
    if (prop->IsReadOnly())
        ReadOnly(*prop, property);
    const TFormValue& value = property.Value;
    switch (type.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
        if (const auto set = prop->Direct.Ordinal) {
            const std::int64_t ordinal = FConvert.Ordinal(*prop, value);
            Apply(*prop, value.Span, [&] { set(*prop, *holder, ordinal); });
            return true;
        }
        break;
    case TTypeKind::tkString:
    case TTypeKind::tkBinary:
        if (const auto set = prop->Direct.Text) {
            const std::string_view text = FConvert.Text(*prop, value);
            Apply(*prop, value.Span, [&] { set(*prop, *holder, text); });
            return true;
        }
        break;
    default:
        break;
    }
    SetValue(Tolerant(), FPlace, *holder, *prop, value.Span, FConvert.Value(*prop, value));
    return true;
}

// The property a name met the first time names, dotted or not, and in holder the object
// that has it; null when a tolerant load keeps the value (FMissing says why). Apart from
// ReadProperty, which runs for each of a module's values.
const TPropInfo* TFormReader::LookUpProperty(TObject*& holder, const TFormProperty& property) {
    // Most names have no dot either: they are looked up as they stand, with no parts made.
    std::vector<std::string_view> parts;
    if (std::find(property.Name.begin(), property.Name.end(), '.') != property.Name.end())
        parts = SplitDotted(property.Name);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo* outer = FindProperty(*holder, parts[i], property);
        if (outer == nullptr)
            return nullptr;
        if (outer->PropType->Kind != TTypeKind::tkClass)
            Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Unconvertible,
                       "property " + outer->Name + " of " + holder->ClassName() + " is not an object");
        TObject* inner = GetObject(*holder, *outer, FPlace.Tree->NameSpan(property));
        if (inner == nullptr)
            Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Unconvertible,
                       "property " + outer->Name + " of " + holder->ClassName() + " holds no object");
        holder = inner;
    }
    return FindProperty(*holder, parts.empty() ? property.Name : parts.back(), property);
}

void TFormReader::ReadOnly(const TPropInfo& prop, const TFormProperty& property) const {
    Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Rejected, "property " + prop.Name + " is read-only");
}

// What FindProperty found last for a name of cls spelt as name is, or null.
const TPropInfo* TFormReader::FoundProperty(TClass cls, std::string_view name) const {
    const TFoundProperty* found =
        FFoundProperties.Find(NameSlot(name, reinterpret_cast<std::uintptr_t>(cls)),
                              [&](const TFoundProperty& f) { return f.Class == cls && SameBytes(f.Prop->Name, name); });
    return found != nullptr ? found->Prop : nullptr;
}

const TPropInfo* TFormReader::FindProperty(TObject& holder, std::string_view name,
                                           const TFormProperty& property) const {
    TClass cls = holder.ClassType();
    // A module names the same few properties of the same few classes over and over, spelt
    // as the class spells them: such a name is compared with the property found last for
    // its class and spelling, byte for byte, before the class's table is asked.
    const std::size_t slot = NameSlot(name, reinterpret_cast<std::uintptr_t>(cls));
    if (const TFoundProperty* found = FFoundProperties.Find(
            slot, [&](const TFoundProperty& f) { return f.Class == cls && SameBytes(f.Prop->Name, name); }))
        return found->Prop;
    const TPropInfo* prop = cls->FindProperty(name);
    // A user's module names thousands of properties that the host does not model: a tolerant
    // load keeps each without the cost of an exception.
    if (prop == nullptr && Tolerant()) {
        FMissing = {cls->FullyModelled ? TKeptReason::NotAProperty : TKeptReason::NotPublished, cls, {}};
        return nullptr;
    }
    if (prop == nullptr)
        Unmodelled(FPlace.Tree->NameSpan(property),
                   cls->FullyModelled ? TKeptReason::NotAProperty : TKeptReason::NotPublished,
                   "property " + std::string(name) + " does not exist in " + holder.ClassName(), cls);
    if (prop->PropType == nullptr)
        Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::NotPublished,
                   "property " + prop->Name + " of " + holder.ClassName() + " has no type information");
    FFoundProperties.Keep(slot, {cls, prop});
    return prop;
}

TObject* TFormReader::GetObject(TObject& holder, const TPropInfo& prop, TFormSpan span) const {
    TObject* inner = nullptr;
    AtPlace(span, [&] {
        TValue value = prop.Get(holder);
        if (auto* object = std::get_if<TObject*>(&value))
            inner = *object;
    });
    return inner;
}

void TFormReader::ReadObjectProperty(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
    TClass cls = prop.PropType->ClassType;
    const TFormValue& value = property.Value;
    if (cls != nullptr && cls->InheritsFrom(TCollection::StaticClass())) {
        ReadCollection(holder, prop, property);
    } else if (cls != nullptr && cls->InheritsFrom(TComponent::StaticClass())) {
        if (prop.IsReadOnly())
            ReadOnly(prop, property);
        if (value.Kind != TFormValueKind::Identifier)
            FConvert.Mismatch(prop, value, "a component name");
        if (IsNil(value))
            SetObject(Tolerant(), FPlace, holder, prop, value.Span, nullptr);
        else if (value.Text().find('.') != std::string_view::npos && !Tolerant())
            Fail(value.Span, "reference to another module " + std::string(value.Text()) + " is not supported");
        else
            AddFixup(holder, prop, property);
    } else {
        Unmodelled(value.Span, TKeptReason::Unconvertible, prop.Name + " must be set through its own properties");
    }
}

void TFormReader::ReadCollection(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
    const TFormValue& value = property.Value;
    if (value.Kind != TFormValueKind::Collection)
        FConvert.Mismatch(prop, value, "a collection");
    auto* collection = ObjectCast<TCollection>(GetObject(holder, prop, value.Span));
    if (collection == nullptr)
        Unmodelled(value.Span, TKeptReason::Unconvertible,
                   "property " + prop.Name + " of " + holder.ClassName() + " holds no collection");
    FFixups.DropInto(*collection);
    AtPlace(value.Span, [&] { collection->Clear(); });
    const std::size_t entry = FEntry;
    const auto items = value.CollectionItems();
    collection->Reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TFormCollectionItem& source = items[i];
        TCollectionItem* item = nullptr;
        AtPlace(source.Span, [&] { item = collection->Add(); });
        FItemScope.push_back(item);
        FItemPlaces.push_back({property.Name, i});
        ReadEach(*item, source.Properties, entry, nullptr);
        FItemPlaces.pop_back();
        FEntry = entry;
        FItemScope.pop_back();
    }
}

} // namespace FormLoad
