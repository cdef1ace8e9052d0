#pragma once
// A list of items of one class that streams as `<item ... end>`, such as a dataset's field
// definitions. The collection owns its items; Add creates one of ItemClass.
#include "platform/classes/Persistent.h"

#include <memory>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
    BRELT_CLASS(TCollectionItem)

    TCollectionItem() = default;
    TCollection* Collection() const { return FCollection; }
    int Index() const;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    BRELT_CLASS(TCollection)

    // itemClass must inherit TCollectionItem and be creatable.
    explicit TCollection(TClass itemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    // Room for count items without growing, for a load that is about to add them.
    void Reserve(std::size_t count) { FItems.reserve(count); }
    // Takes ownership of an item made elsewhere (of ItemClass or a descendant).
    TCollectionItem* Insert(std::unique_ptr<TCollectionItem> item);
    void Delete(int index);
    void Clear();
    int IndexOf(const TCollectionItem* item) const;

private:
    TClass FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};
