#pragma once
// A component's reference to another (a control's PopupMenu, a list's Images): the field
// points at the target, and the two ask each other for free notifications, so that the
// reference is dropped (DropReference, from Notification) before the target goes away.
#include "platform/classes/Component.h"

template <class T> void SetReference(TComponent& owner, T*& field, T* target) {
    if (target == field)
        return;
    if (field != nullptr)
        owner.RemoveFreeNotification(field);
    field = target;
    if (field != nullptr)
        owner.FreeNotification(field);
}

// For Notification's opRemove of gone: the field no longer points at it.
template <class T> void DropReference(T*& field, const TComponent* gone) {
    if (gone != nullptr && field != nullptr && static_cast<const TComponent*>(field) == gone)
        field = nullptr;
}
