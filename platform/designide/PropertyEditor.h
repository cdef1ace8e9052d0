#pragma once
// Property editors: what the inspector asks about a published property (its attributes, its
// value as text) and what it calls when the developer presses the property's dialog button
// (Edit). An editor works on the same property of one or more selected components; the
// environment creates it, hands it its property entries and releases it when done.
#include "platform/classes/Persistent.h"
#include "platform/classes/Set.h"
#include "platform/designide/Designer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TPropertyAttribute {
    paValueList,
    paSubProperties,
    paDialog,
    paMultiSelect,
    paAutoUpdate,
    paSortList,
    paReadOnly,
    paRevertable,
    paFullWidthName,
    paVolatileSubProperties,
    paVCL,
    paNotNestable,
    paDisplayReadOnly,
    paCustomDropDown,
    paValueEditable,
};
using TPropertyAttributes = TSet<TPropertyAttribute>;
BRELT_DECLARE_TYPEINFO(TPropertyAttribute);
BRELT_DECLARE_TYPEINFO(TPropertyAttributes);

class TPropertyEditor;
using TPropertyEditorRef = std::shared_ptr<TPropertyEditor>;
using TGetPropProc = std::function<void(const TPropertyEditorRef& prop)>;

class TPropertyEditor : public TObject {
    BRELT_CLASS(TPropertyEditor)

    TPropertyEditor(IDesignerRef designer, int propCount);
    ~TPropertyEditor() override;

    virtual void Initialize() {}
    // Entry index: the instance whose property this editor edits, and the property.
    void SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo);
    virtual bool GetIsDefault() { return false; }
    virtual void Activate() {}
    // Whether every instance holds the same value; the inspector shows a value only then.
    virtual bool AllEqual();
    virtual bool AutoFill() { return true; }
    virtual void Edit();
    virtual TPropertyAttributes GetAttributes();
    virtual int GetEditLimit() { return 255; }
    virtual std::string GetName();
    virtual void GetProperties(const TGetPropProc& proc);
    virtual const TPropInfo* GetPropInfo() { return FEntries.at(0).PropInfo; }
    virtual std::string GetValue();
    virtual std::string GetValueW() { return GetValue(); }
    virtual void GetValues(const TGetStrProc& proc);
    virtual void SetValue(const std::string& value);

    const IDesignerRef& Designer() const { return FDesigner; }
    int PropCount() const { return static_cast<int>(FEntries.size()); }
    TPersistent* GetComponent(int index) const { return FEntries.at(static_cast<size_t>(index)).Instance; }
    // The value of the property of the first instance: an ordinal, or for a class-typed
    // property the address of the object it refers to.
    std::intptr_t GetOrdValue() const;
    TValue GetPropValue() const;
    // Tells the designer that the module changed.
    void Modified();

private:
    struct TEntry {
        TPersistent* Instance = nullptr;
        const TPropInfo* PropInfo = nullptr;
    };
    IDesignerRef FDesigner;
    std::vector<TEntry> FEntries;
};

// The editor of class-typed properties: shows "(TClassName)" and unfolds into the object's own
// published properties.
class TClassProperty : public TPropertyEditor {
    BRELT_CLASS(TClassProperty)

    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& proc) override;
    std::string GetValue() override;
};

// A class of property editors: its type information (the name the inspector shows) and how
// the environment creates one.
struct TPropertyEditorClass {
    TClass Class = nullptr;
    std::function<TPropertyEditorRef(const IDesignerRef& designer, int propCount)> Create;

    explicit operator bool() const { return Class != nullptr; }
};

template <class E> TPropertyEditorClass EditorClassOf() {
    return {E::StaticClass(), [](const IDesignerRef& designer, int propCount) -> TPropertyEditorRef {
                return std::make_shared<E>(designer, propCount);
            }};
}
