/*
 * Items live in a vector of unique_ptr, so erasing an entry destroys its item. Add makes one
 * through the item class's factory and hands it to Insert, which sets the back pointer that Index
 * needs.
 */
#include "platform/classes/Collection.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TCollectionItem, TPersistent, (void)builder)
BRELT_DEFINE_CLASS(TCollection, TPersistent, (void)builder)

int TCollectionItem::Index() const { return FCollection != nullptr ? FCollection->IndexOf(this) : -1; }

TCollection::TCollection(TClass itemClass) : FItemClass(itemClass) {}

TCollection::~TCollection() = default;

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)].get();
}

TCollectionItem* TCollection::Add() {
    // The cast below is unchecked, so a class that does not inherit TCollectionItem must be
    // refused here.
    if (!FItemClass || !FItemClass->Factory || !FItemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EInvalidOperation("Cannot create items of " + (FItemClass ? FItemClass->ClassName : "no class"));
    std::unique_ptr<TCollectionItem> item(static_cast<TCollectionItem*>(FItemClass->Factory(nullptr)));
    return Insert(std::move(item));
}

TCollectionItem* TCollection::Insert(std::unique_ptr<TCollectionItem> item) {
    // Set before the move, which leaves item null.
    item->FCollection = this;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TCollection::Delete(int index) {
    Items(index); // range check
    FItems.erase(FItems.begin() + index);
}

void TCollection::Clear() { FItems.clear(); }

// Positions are searched for, not stored: after Delete(0), the item that was at 2 is found at 1.
int TCollection::IndexOf(const TCollectionItem* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}
