/*
 * Publishes the properties of the two edit classes and gives a new edit box its starting state.
 * DataProperty entries bind a name straight to a field, while Text goes through its getter and
 * setter. A default declared here must agree with the constructor or the field's initializer,
 * because a description may leave out a property that is at its default.
 */
#include "platform/vcl/Edit.h"

#include "platform/classes/ClassBuilder.h"

// TabStop and ParentColor are inherited; Redeclare only gives them other defaults for edits.
BRELT_DEFINE_CLASS(TCustomEdit, TWinControl,
                   builder.Redeclare("TabStop")
                       .Default(true)
                       .Redeclare("ParentColor")
                       .Default(false)
                       .DataProperty("Alignment", &TCustomEdit::FAlignment)
                       .Default(taLeftJustify)
                       .DataProperty("BorderStyle", &TCustomEdit::FBorderStyle, TypeInfoBorderStyle())
                       .Default(bsSingle)
                       .DataProperty("CharCase", &TCustomEdit::FCharCase)
                       .Default(ecNormal)
                       .DataProperty("HideSelection", &TCustomEdit::FHideSelection)
                       .Default(true)
                       .DataProperty("MaxLength", &TCustomEdit::FMaxLength)
                       .Default(0)
                       .DataProperty("OEMConvert", &TCustomEdit::FOEMConvert)
                       .Default(false)
                       .DataProperty("ReadOnly", &TCustomEdit::FReadOnly)
                       .Default(false)
                       .DataProperty("TextHint", &TCustomEdit::FTextHint)
                       .Event("OnChange", &TCustomEdit::FEvents))

BRELT_DEFINE_CLASS(TEdit, TCustomEdit,
                   builder.Creatable()
                       .DataProperty<bool>("AutoSelect", &TEdit::FAutoSelect)
                       .Default(true)
                       .DataProperty<bool>("AutoSize", &TEdit::FAutoSize)
                       .Default(true)
                       .DataProperty<bool>("NumbersOnly", &TEdit::FNumbersOnly)
                       .Default(false)
                       .DataProperty("PasswordChar", &TEdit::FPasswordChar)
                       .Property<std::string, std::string>("Text", &TEdit::Text, &TEdit::SetText)
                       .FullyModelled())

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    // Matches the redeclared default of TabStop; change the two together.
    SetTabStop(true);
    // Likewise matches the ParentColor default of false.
    SetParentColor(false);
    // Size for an edit built in code; a description is read after construction and can replace it.
    SetBounds(0, 0, 121, 21);
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}
