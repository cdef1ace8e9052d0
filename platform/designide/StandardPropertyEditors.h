#pragma once
// The editors the inspector uses for a property no registered editor serves, one for each kind
// of value, as the environment's design editors: integers (typed as a number, or as an
// identifier of their type such as clRed, within the type's bounds), floats, variants, enumerations and
// booleans (a list of their names), sets (unfolding into one True/False row per element),
// component references (a list of the module's components of the property's class, as the
// designer names them). Each SetValue sets every instance it edits, tells the designer, and
// raises EPropertyError, changing nothing, for a text that is no value of the property.
#include "platform/designide/PropertyEditor.h"

class TIntegerProperty : public TPropertyEditor {
    BRELT_CLASS(TIntegerProperty)

    using TPropertyEditor::TPropertyEditor;
    void SetValue(const std::string& value) override;
};

class TFloatProperty : public TPropertyEditor {
    BRELT_CLASS(TFloatProperty)

    using TPropertyEditor::TPropertyEditor;
    void SetValue(const std::string& value) override;
};

// A variant typed as text: it keeps its kind where the text is a value of it (an integer stays
// one), Null and a boolean's name are those, empty text is no value, anything else a string.
class TVariantProperty : public TPropertyEditor {
    BRELT_CLASS(TVariantProperty)

    using TPropertyEditor::TPropertyEditor;
    void SetValue(const std::string& value) override;
};

class TEnumProperty : public TPropertyEditor {
    BRELT_CLASS(TEnumProperty)

    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    void SetValue(const std::string& value) override;
};

class TSetProperty : public TPropertyEditor {
    BRELT_CLASS(TSetProperty)

    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& proc) override;
};

// One element of a set: named after the element, "True" when the set holds it.
class TSetElementProperty : public TPropertyEditor {
    BRELT_CLASS(TSetElementProperty)

    TSetElementProperty(TPropertyEditor& set, int element);
    TPropertyAttributes GetAttributes() override;
    bool AllEqual() override;
    std::string GetName() override;
    std::string GetValue() override;
    void GetValues(const TGetStrProc& proc) override;
    void SetValue(const std::string& value) override;

private:
    int FElement;
};

class TComponentProperty : public TPropertyEditor {
    BRELT_CLASS(TComponentProperty)

    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void GetValues(const TGetStrProc& proc) override;
    // An empty text refers to none.
    void SetValue(const std::string& value) override;
};

// The lowest and highest value an integer property of that type takes.
std::int64_t IntegerMinValue(const TTypeInfo& type);
std::int64_t IntegerMaxValue(const TTypeInfo& type);
