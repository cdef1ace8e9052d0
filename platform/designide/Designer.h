#pragma once
// The designer of the module being edited, as property editors and dialogs see it. It is a
// counted reference (IDesignerRef): whoever holds it keeps the designer alive.
#include "platform/classes/Component.h"

#include <functional>
#include <memory>
#include <string>

using TGetStrProc = std::function<void(const std::string& S)>;

class IDesigner {
public:
    virtual ~IDesigner() = default;

    // Calls proc once for each component of the module whose class is or inherits the class
    // that typeData describes, in the module's order, with the name the designer knows it by.
    virtual void GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) = 0;
    // The component the designer knows by that name, or null.
    virtual TComponent* GetComponent(const std::string& name) = 0;
    // The name by which the designer refers to the component.
    virtual std::string GetComponentName(TComponent* component) = 0;
    // Tells the designer that the module changed and needs saving.
    virtual void Modified() = 0;
    virtual TComponent* GetRoot() = 0;
};

using IDesignerRef = std::shared_ptr<IDesigner>;
