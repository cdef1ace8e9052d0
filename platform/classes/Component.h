#pragma once
// A named, owned object. An owner frees what it owns, in reverse order of creation; a
// component that refers to another asks for a free notification, so that the reference is
// dropped before the other one goes away. Names are identifiers, unique (without regard to the
// case of A to Z) among the components of one owner.
#include "platform/classes/ComponentNames.h"
#include "platform/classes/ComponentSet.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/Strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TOperation { opInsert, opRemove };

class EComponentError : public Exception {
public:
    using Exception::Exception;
};

class TComponent : public TPersistent {
    BRELT_CLASS(TComponent)

    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that the owner holds.
    // Taken by value: a loader hands over the name it has just made.
    void SetName(std::string name);
    // The same with the name's TComponentNames::Hash, which PrefetchName gave.
    void SetName(std::string name, std::uint64_t hash);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }
    // Where the designer shows a component that is not a control: descriptions store it as
    // Left and Top; a control's own Left and Top take their place.
    int DesignLeft() const { return FDesignLeft; }
    void SetDesignLeft(int left) { FDesignLeft = left; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignTop(int top) { FDesignTop = top; }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return FOwned ? static_cast<int>(FOwned->Components.size()) : 0; }
    // Raises EListError for an index out of range.
    TComponent* Components(int index) const {
        if (index < 0 || index >= ComponentCount())
            IndexOutOfBounds(index);
        return FOwned->Components[static_cast<std::size_t>(index)];
    }
    // The owned component of that name, or null.
    TComponent* FindComponent(const std::string& name) const;
    // The same with the name's TComponentNames::Hash, for a loader that has it.
    TComponent* FindComponent(std::string_view name, std::uint64_t hash) const {
        return FOwned && !name.empty() ? FOwned->Names.Find(name, hash, FOwned->Components) : nullptr;
    }
    // For a loader about to make and name an owned component: asks for where the name will be
    // looked up to be read from memory meanwhile (TComponentNames::Prefetch), and gives the
    // name's hash for SetName.
    std::uint64_t PrefetchName(std::string_view name) const {
        const std::uint64_t hash = TComponentNames::Hash(name);
        if (FOwned)
            FOwned->Names.Prefetch(hash);
        return hash;
    }
    // Room for count owned components without growing, for a load that is about to make them.
    void ReserveComponents(std::size_t count);
    // Frees every owned component, last created first. The destructor does it too; a class
    // whose owned components refer back to its own parts calls it first in its destructor.
    void DestroyComponents();

    // Asks to be told (Notification with opRemove) when other is destroyed, and tells other
    // likewise: references between components are dropped from both ends.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // The form loader calls these: a child object of a description is handed to the object it
    // stands in (a control to its parent, a field to its dataset).
    virtual void SetParentComponent(TComponent* parent);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // Before the loader hands count child objects of a description to this one: room for them
    // at once, for a component that keeps a list of them.
    virtual void ExpectChildren(std::size_t /*count*/) {}
    // Called once on every component a load created or filled, after all references are set.
    virtual void Loaded() {}

    bool IsLoading() const { return FLoading; }
    void SetLoading(bool loading) { FLoading = loading; }

protected:
    virtual void Notification(TComponent* component, TOperation operation);

private:
    [[noreturn]] static void IndexOutOfBounds(int index);
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    std::string FName;
    int FTag = 0;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FLoading = false;
    TComponent* FOwner = nullptr;
    // What an owner holds: its components, in order of creation, and the named ones by their
    // names, so that finding one (each SetName does, and each reference a load resolves) takes
    // no walk of a module's thousands of components. SetName keeps names unique among an
    // owner's components. Made with the first owned component: most components own none, and
    // a module holds thousands of them.
    struct TOwned {
        std::vector<TComponent*> Components;
        TComponentNames Names;
    };
    std::unique_ptr<TOwned> FOwned;
    // Those to tell when this one goes, and those that tell this one: a dataset that a million
    // data sources refer to has a million of them, added and removed in constant time each.
    // Made with the first free notification, as most components ask for none.
    std::unique_ptr<TComponentSet> FFreeNotifies;
};

bool IsValidIdent(const std::string& name);
