#pragma once
// The table of property editors. A registration names a property type, optionally a component
// class (the editor then serves only components of that class or its descendants) and
// optionally a property name. For a property, the most specific matching registration wins:
// one with a property name before one without, then one with a component class (the closer
// the class, the better) before one without, then the closer property type; of equal ones the
// latest. Each registration remembers the module that made it, so that unloading a package
// drops exactly its editors: the table is an unload procedure of the module list.
#include "platform/designide/PropertyEditor.h"
#include "platform/rtl/Resources.h"

#include <vector>

struct TPropertyEditorRegistration {
    const TTypeInfo* PropertyType = nullptr;
    TClass ComponentClass = nullptr; // null: every component class
    std::string PropertyName;        // empty: every property of that type
    TPropertyEditorClass EditorClass;
    HINSTANCE Module = 0;
};

// Raises EPropertyError when the property type or the editor class is missing.
void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass, const std::string& PropertyName,
                            TPropertyEditorClass EditorClass);
std::vector<TPropertyEditorRegistration> PropertyEditorRegistrations();
void UnregisterModulePropertyEditors(HINSTANCE module);

// The registration that serves the property of that component class, or null when none does.
const TPropertyEditorRegistration* FindPropertyEditor(const TPropInfo& prop, TClass componentClass);
// The registered editor class, or the built-in one for the property's kind.
TPropertyEditorClass GetEditorClass(const TPropInfo& prop, TClass componentClass);
// An editor for one instance's property, with its entry set and initialized.
TPropertyEditorRef CreatePropertyEditor(const IDesignerRef& designer, TPersistent& instance, const TPropInfo& prop);
