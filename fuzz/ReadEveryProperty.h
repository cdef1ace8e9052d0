#pragma once
// What the loaders' fuzz targets do after a load: read every published property of every
// component, as the inspector shows it, so that a reference left dangling or a value left half
// set shows under AddressSanitizer. A getter may raise an error of its own.
#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exception.h"

#include <variant>

inline void ReadEveryProperty(TComponent& component) {
    for (const TPropInfo* prop : component.ClassType()->AllProperties()) {
        try {
            const TValue value = prop->Get(component);
            if (const auto* object = std::get_if<TObject*>(&value); object != nullptr && *object != nullptr)
                (void)(*object)->ClassType()->ClassName.size();
            (void)ValueToText(*prop->PropType, value);
        } catch (const Exception&) {
        }
    }
    for (int i = 0; i < component.ComponentCount(); ++i)
        ReadEveryProperty(*component.Components(i));
}
