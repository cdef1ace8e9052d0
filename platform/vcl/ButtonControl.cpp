/*
 * Holds the checked state of check boxes and radio buttons. Checked is published once, on the base
 * class, through the virtual SetChecked, so each subclass adds its own consequence by overriding
 * it: a check box updates its three-valued State, a radio button its tab stop.
 */
#include "platform/vcl/ButtonControl.h"

#include "platform/classes/ClassBuilder.h"

BRELT_ENUM_TYPEINFO(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

BRELT_DEFINE_CLASS(TButtonControl, TWinControl,
                   builder
                       .Property<std::string, std::string>("Caption", &TButtonControl::Caption,
                                                           &TButtonControl::SetCaption)
                       .DataProperty("Alignment", &TButtonControl::FAlignment, TypeInfoLeftRight())
                       .Default(taRightJustify)
                       .Property("Checked", &TButtonControl::Checked, &TButtonControl::SetChecked)
                       .Default(false)
                       .DataProperty("WordWrap", &TButtonControl::FWordWrap)
                       .Default(false))

BRELT_DEFINE_CLASS(TCheckBox, TButtonControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .DataProperty("AllowGrayed", &TCheckBox::FAllowGrayed)
                       .Default(false)
                       .Property("State", &TCheckBox::State, &TCheckBox::SetState)
                       .Default(cbUnchecked)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TRadioButton, TButtonControl, builder.Creatable().FullyModelled())

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

// FState and FChecked must change together. cbGrayed counts as not checked, so Checked is then
// false.
void TCheckBox::SetState(TCheckBoxState state) {
    FState = state;
    FChecked = state == cbChecked;
}

// A bool cannot express the grayed state: setting Checked to false on a grayed box turns State
// into cbUnchecked.
void TCheckBox::SetChecked(bool checked) {
    FChecked = checked;
    FState = checked ? cbChecked : cbUnchecked;
}

// Unlike TCheckBox, it does not ask for a tab stop here; SetChecked does so once the button is
// checked.
TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetChecked(bool checked) {
    FChecked = checked;
    if (checked)
        SetTabStop(true);
}
