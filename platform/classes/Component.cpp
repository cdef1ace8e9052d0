#include "platform/classes/Component.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <iterator>

BRELT_DEFINE_CLASS(TComponent, TPersistent,
                   builder.Creatable()
                       .Property("Tag", &TComponent::Tag, &TComponent::SetTag)
                       .Default(0)
                       // Where the designer shows the component: not written at 0, as a menu's
                       // items, an action list's actions and a dataset's fields have none.
                       .Property("Left", &TComponent::DesignLeft, &TComponent::SetDesignLeft)
                       .Default(0)
                       .Property("Top", &TComponent::DesignTop, &TComponent::SetDesignTop)
                       .Default(0))

namespace {

// What each byte may be in an identifier: 1 a first character, 2 a later one. Letters beyond
// ASCII count as letters, as the language's identifiers allow them (AñadirButton): every byte
// of a UTF-8 sequence is 0x80 or above. A table, as each of a module's components is named.
constexpr std::array<unsigned char, 256> IdentBytes = [] {
    std::array<unsigned char, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        bytes[static_cast<std::size_t>(c)] = alpha ? 3 : (c >= '0' && c <= '9') ? 2 : 0;
    }
    return bytes;
}();

unsigned char IdentByte(char c) { return IdentBytes[static_cast<unsigned char>(c)]; }

} // namespace

bool IsValidIdent(const std::string& name) {
    if (name.empty() || (IdentByte(name[0]) & 1) == 0)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return (IdentByte(c) & 2) != 0; });
}

TComponent::TComponent(TComponent* owner) {
    if (owner != nullptr)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Those that refer to this component drop their references first.
    while (FFreeNotifies && !FFreeNotifies->Empty()) {
        TComponent* other = FFreeNotifies->TakeLast();
        if (other->FFreeNotifies)
            other->FFreeNotifies->Remove(this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (FOwned && !FOwned->Components.empty()) {
        TComponent* last = FOwned->Components.back();
        delete last; // its destructor removes it from the owned components
    }
}

void TComponent::IndexOutOfBounds(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty())
        return nullptr;
    return FOwned ? FOwned->Names.Find(name, FOwned->Components) : nullptr;
}

void TComponent::ReserveComponents(std::size_t count) {
    if (!FOwned)
        FOwned = std::make_unique<TOwned>();
    FOwned->Components.reserve(count);
    FOwned->Names.Reserve(count);
}

void TComponent::SetName(std::string name) {
    // The name is hashed once, for the owner's lookup and for its entry.
    const std::uint64_t hash = FOwner != nullptr ? TComponentNames::Hash(name) : 0;
    SetName(std::move(name), hash);
}

void TComponent::SetName(std::string name, std::uint64_t hash) {
    if (name == FName)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (FOwner == nullptr) {
        FName.swap(name);
        return;
    }
    TOwned& owned = *FOwner->FOwned;
    if (!name.empty()) {
        TComponent* other = owned.Names.Find(name, hash, owned.Components);
        if (other != nullptr && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    // What may fail (the copy, which the caller made, and the index's growth) comes before
    // the index changes.
    if (!name.empty())
        owned.Names.Reserve(owned.Names.Size() + 1);
    // From the back: a component is named just after it is made, as the last of its owner's.
    const auto found = std::find(owned.Components.rbegin(), owned.Components.rend(), this);
    const auto place = static_cast<std::size_t>(owned.Components.rend() - found) - 1;
    if (!FName.empty())
        owned.Names.Remove(FName, place);
    FName.swap(name);
    if (!FName.empty())
        owned.Names.Add(place, hash);
}

void TComponent::FreeNotification(TComponent* other) {
    if (other == nullptr || other == this)
        return;
    if (!FFreeNotifies)
        FFreeNotifies = std::make_unique<TComponentSet>();
    if (!other->FFreeNotifies)
        other->FFreeNotifies = std::make_unique<TComponentSet>();
    FFreeNotifies->Add(other);
    other->FFreeNotifies->Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (other == nullptr)
        return;
    if (FFreeNotifies)
        FFreeNotifies->Remove(other);
    if (other->FFreeNotifies)
        other->FFreeNotifies->Remove(this);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::InsertComponent(TComponent* component) {
    if (!FOwned)
        FOwned = std::make_unique<TOwned>();
    FOwned->Components.push_back(component);
    component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    // From the back: an owner frees the last created first, so the search ends at once.
    std::vector<TComponent*>& components = FOwned->Components;
    const auto found = std::find(components.rbegin(), components.rend(), component);
    if (found != components.rend()) {
        const auto place = static_cast<std::size_t>(components.rend() - found) - 1;
        // The names' table says where each component stands: it forgets this one while its
        // place still holds it, then moves those after it down with the list.
        if (!component->FName.empty())
            FOwned->Names.Remove(component->FName, place);
        components.erase(std::next(found).base());
        if (place < components.size())
            FOwned->Names.Removed(place);
    }
    component->FOwner = nullptr;
}
