/*
 * Converts a live property value into the form-tree value a description would hold.
 * FormValueOfProperty hands ValueOfProperty the arena of the value it returns, and what is built
 * on the way is kept there, so the result stays valid after the locals are gone. ValueOfProperty
 * chooses by the type's kind. A collection goes on to CollectionValue and AppendItemProperties,
 * which come back to ValueOfProperty for the items' own properties. root is passed all the way
 * down because a component's written name depends on whose description is being written.
 */
#include "platform/forms/FormValueOfProperty.h"

#include "platform/classes/Collection.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The value of the alternative that type's kind holds; another one is a value that does not
// fit the type, which no description can hold either.
template <class T> const T& ValueOfKind(const TTypeInfo& type, const TValue& value) {
    // The reference returned points into value, so value has to outlive its use; the loops over
    // lists below rely on that.
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw EConvertError("a value that does not fit type " + type.Name);
}

// With a root that owns Button1, the result is Button1; a Query1 owned by another module
// DataModule2 becomes DataModule2.Query1.
TFormValue ComponentReference(const TComponent* component, const TComponent& root, TFormArena& arena) {
    if (component == nullptr)
        return TFormValue::OfIdentifier("nil");
    // Tested before the owner is looked at, so an unnamed root is refused as well.
    if (component->Name().empty())
        throw EConvertError("a component of class " + component->ClassName() + " without a name cannot be referred to");
    // A component without an owner has no module name to put in front, so it goes by its own name
    // like the root's.
    if (component == &root || component->Owner() == &root || component->Owner() == nullptr)
        return TFormValue::OfIdentifier(arena.Keep(component->Name()));
    return TFormValue::OfIdentifier(arena.Keep(component->Owner()->Name() + "." + component->Name()));
}

// Declared ahead because the recursion is mutual: items convert their properties with it, and it
// converts collections through their items.
TFormValue ValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root, TFormArena& arena);

bool IsNestedPersistent(const TPropInfo& prop) {
    // A class property whose type names no class counts as a nested persistent too. Components and
    // collections do not, as they have a written form of their own: a reference and an item list.
    TClass cls = prop.PropType->ClassType;
    return prop.PropType->Kind == TTypeKind::tkClass &&
           (cls == nullptr ||
            !(cls->InheritsFrom(TComponent::StaticClass()) || cls->InheritsFrom(TCollection::StaticClass())));
}

// The properties of item that the environment writes, where its class publishes all it does
// (IsStoredProp); else those the loader would have to set on a new item (fresh, of the same
// class) to make it equal: those whose written value differs, nested persistents as dotted
// names. Without a new item to compare with, every value but an empty one.
void AppendItemProperties(TObject& item, TObject* fresh, const std::string& prefix, const TComponent& root,
                          std::vector<TFormProperty>& out, int depth, TFormArena& arena) {
    // Persistents do not nest this deep in any module; the bound keeps a cycle finite.
    if (depth > 16)
        return;
    for (const TPropInfo* prop : item.ClassType()->AllProperties()) {
        if (prop->PropType == nullptr)
            continue;
        // Handled before the read-only test below, so a nested object without a setter is still
        // walked. The prefix grows by a level each time: Color within Font comes out as
        // Font.Color.
        if (IsNestedPersistent(*prop)) {
            auto* inner = std::get<TObject*>(prop->Get(item));
            // Where the new item has no such object, the nested level has nothing to compare with
            // and falls back to leaving out empty values.
            TObject* freshInner = fresh != nullptr ? std::get<TObject*>(prop->Get(*fresh)) : nullptr;
            if (inner != nullptr)
                AppendItemProperties(*inner, freshInner, prefix + prop->Name + ".", root, out, depth + 1, arena);
            continue;
        }
        // The loader fills a collection through its getter; anything else it sets.
        const bool collection = prop->PropType->Kind == TTypeKind::tkClass && prop->PropType->ClassType != nullptr &&
                                prop->PropType->ClassType->InheritsFrom(TCollection::StaticClass());
        if (prop->IsReadOnly() && !collection)
            continue;
        // An item of a class that says all it publishes is written as the environment writes
        // it, by each property's default and stored rule (a parameter's DataType = ftUnknown
        // too); another, by what differs from a new item.
        const bool declared = item.ClassType()->FullyModelled;
        // The class asked is that of the object at this level, so a nested persistent follows its
        // own class's rule, whatever the item's class does.
        if (declared && !IsStoredProp(item, *prop))
            continue;
        // Converted before it is compared, so a value no description can hold raises here even if
        // a new item has the same one.
        TFormValue value = ValueOfProperty(*prop->PropType, prop->Get(item), root, arena);
        if (!declared && fresh != nullptr) {
            // The new item's value is needed for this comparison alone, so its texts go to an
            // arena that ends with the iteration instead of filling the caller's.
            TFormArena scratch;
            if (SameFormValue(value, ValueOfProperty(*prop->PropType, prop->Get(*fresh), root, scratch)))
                continue;
        } else if (!declared && (IsNil(value) || (value.Kind == TFormValueKind::String && value.Text().empty()) ||
                                 (value.Kind == TFormValueKind::Collection && value.CollectionItems().empty()))) {
            // Without a new item, a 0 or a False is still written: nothing here tells whether it
            // is what the class starts with.
            continue;
        }
        TFormProperty property;
        // The joined name is a temporary; the arena's copy is the one that lasts as long as the
        // property.
        property.Name = arena.Keep(prefix + prop->Name);
        property.Value = value;
        out.push_back(property);
    }
}

TFormValue CollectionValue(const TCollection& collection, const TComponent& root, TFormArena& arena) {
    // One new item of each class met, to compare the items with.
    std::vector<std::pair<TClass, std::unique_ptr<TObject>>> fresh;
    std::vector<TFormCollectionItem> items;
    for (int i = 0; i < collection.Count(); ++i) {
        TCollectionItem* item = collection.Items(i);
        TClass cls = item->ClassType();
        auto known = std::find_if(fresh.begin(), fresh.end(), [&](const auto& entry) { return entry.first == cls; });
        // A class without a factory is remembered with a null item, and its items are then written
        // by the rule for no new item. The others get one new item per class, freed when the
        // collection is done.
        if (known == fresh.end())
            known = fresh.emplace(fresh.end(), cls,
                                  cls->Factory ? std::unique_ptr<TObject>(cls->Factory(nullptr)) : nullptr);
        std::vector<TFormProperty> properties;
        AppendItemProperties(*item, known->second.get(), "", root, properties, 0, arena);
        TFormCollectionItem written;
        // The vector dies with this iteration, so the item has to refer to a copy in the arena.
        // Order is left unset, which the writer prints as a plain "item".
        written.Properties = arena.Copy(properties);
        items.push_back(written);
    }
    return TFormValue::OfCollection(arena.Copy(items));
}

// Computed texts go through arena.Keep and arrays through arena.Copy before a value refers to
// them; literals such as "nil" need neither, as they last for the whole program.
TFormValue ValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root, TFormArena& arena) {
    switch (type.Kind) {
    case TTypeKind::tkInteger: {
        const std::int64_t number = ValueOfKind<std::int64_t>(type, value);
        std::string ident;
        // A number the type has no identifier for, or a type whose identifiers are not to be
        // written, falls through to the plain integer.
        if (type.IdentsWritten && type.IntToIdent(number, ident))
            return TFormValue::OfIdentifier(arena.Keep(ident));
        return TFormValue::OfInteger(number);
    }
    case TTypeKind::tkEnumeration: {
        const std::int64_t ordinal = ValueOfKind<std::int64_t>(type, value);
        // With three names, ordinals 0 to 2 pass and 3 raises. The test also guards the index into
        // EnumNames below.
        if (ordinal < 0 || static_cast<std::uint64_t>(ordinal) >= type.EnumNames.size())
            throw EConvertError(std::to_string(ordinal) + " is not a value of " + type.Name);
        return TFormValue::OfIdentifier(arena.Keep(type.EnumNames[static_cast<std::size_t>(ordinal)]));
    }
    case TTypeKind::tkFloat:
        return TFormValue::OfFloat(ValueOfKind<double>(type, value));
    case TTypeKind::tkString:
        return TFormValue::OfString(arena.Keep(ValueOfKind<std::string>(type, value)));
    case TTypeKind::tkBinary:
        return TFormValue::OfBinary(arena.Keep(ValueOfKind<std::string>(type, value)));
    case TTypeKind::tkSet: {
        const std::uint64_t bits = ValueOfKind<TSetValue>(type, value).Bits;
        std::vector<std::string_view> items;
        // A set type without an element type has no names, so its empty set converts and the first
        // bit found raises before ElementType is used.
        const std::size_t names = type.ElementType != nullptr ? type.ElementType->EnumNames.size() : 0;
        // Bit i stands for the element of ordinal i: bits 5 (binary 101) gives the names 0 and 2.
        // The one shifted is 64 bits wide, as an int could not be shifted this far.
        for (std::size_t i = 0; i < 64; ++i) {
            if ((bits & (std::uint64_t{1} << i)) == 0)
                continue;
            if (i >= names)
                throw EConvertError("element " + std::to_string(i) + " is not a value of the elements of " + type.Name);
            items.push_back(arena.Keep(type.ElementType->EnumNames[i]));
        }
        return TFormValue::OfSet(arena.Copy(items));
    }
    case TTypeKind::tkStringList: {
        std::vector<TFormValue> items;
        for (const std::string& line : ValueOfKind<std::vector<std::string>>(type, value))
            items.push_back(TFormValue::OfString(arena.Keep(line)));
        return TFormValue::OfList(arena.Copy(items));
    }
    case TTypeKind::tkIntegerList: {
        std::vector<TFormValue> items;
        for (const std::int64_t number : ValueOfKind<std::vector<std::int64_t>>(type, value))
            items.push_back(TFormValue::OfInteger(number));
        return TFormValue::OfList(arena.Copy(items));
    }
    case TTypeKind::tkVariant: {
        const TVariantValue& variant = ValueOfKind<TVariantValue>(type, value);
        // A variant is written by what it holds at the moment, not by a declared type. A kind
        // outside these cases leaves the switch and ends in the error at the bottom.
        switch (variant.Kind) {
        case TVariantValue::TKind::Unassigned:
            return TFormValue::OfIdentifier("nil");
        case TVariantValue::TKind::Null:
            return TFormValue::OfIdentifier("Null");
        case TVariantValue::TKind::Integer:
            return TFormValue::OfInteger(variant.Integer);
        case TVariantValue::TKind::Float:
            return TFormValue::OfFloat(variant.Float, variant.FloatSuffix);
        case TVariantValue::TKind::String:
            return TFormValue::OfString(arena.Keep(variant.Text));
        case TVariantValue::TKind::Boolean:
            // A boolean variant keeps its state in Integer, any value but 0 being True.
            return TFormValue::OfIdentifier(variant.Integer != 0 ? "True" : "False");
        }
        break;
    }
    case TTypeKind::tkMethod: {
        const TNotifyEvent& event = ValueOfKind<TNotifyEvent>(type, value);
        // An unbound event is nil, whereas one bound to code without a method name raises, as a
        // description has only the name to refer to it by.
        if (!event)
            return TFormValue::OfIdentifier("nil");
        if (event.MethodName.empty())
            throw EConvertError("an event bound to code without a method name");
        return TFormValue::OfIdentifier(arena.Keep(event.MethodName));
    }
    case TTypeKind::tkClass: {
        // The object's actual class decides here, not the property's declared one.
        TObject* object = ValueOfKind<TObject*>(type, value);
        if (object == nullptr)
            return TFormValue::OfIdentifier("nil");
        if (auto* component = dynamic_cast<TComponent*>(object))
            return ComponentReference(component, root, arena);
        if (auto* collection = dynamic_cast<TCollection*>(object))
            return CollectionValue(*collection, root, arena);
        throw EConvertError("an object of class " + object->ClassName() + " is written through its own properties");
    }
    case TTypeKind::tkUnknown:
        break;
    }
    throw EConvertError("a value of type " + type.Name + ", which descriptions cannot hold");
}

} // namespace

TFormOwnedValue FormValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root) {
    TFormOwnedValue owned;
    // The value is built in the arena of the very object that receives it, so both leave together
    // and the caller has no separate lifetime to mind.
    owned.Set(ValueOfProperty(type, value, root, owned.Arena()));
    return owned;
}
