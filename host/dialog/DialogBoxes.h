#pragma once
// What the host reads of an editor's dialog while the memory backend shows it, found by kind
// and never by name, so that any package's dialog reads alike: its editable boxes, in the
// order of the form's components, as a person sees them (text, entries, colour, whether one
// can type into it); its buttons in tab order; and the text properties the dialog's own class
// publishes, in which a dialog lists its problems one to a line.
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/memory/MemoryComboBoxPeer.h"

#include <string>
#include <vector>

struct TDialogBox {
    TComboBox* Box = nullptr;
    TMemoryComboBoxPeer* Peer = nullptr;

    const std::string& Name() const { return Box->Name(); }
    const std::string& Text() const { return Peer->Text(); }
    const std::vector<std::string>& Entries() const { return Peer->Items(); }
    bool Red() const { return Peer->Color() == clRed; }
    // Showing and enabled: a person could act on it.
    bool Usable() const { return Peer->CanFocus(); }
    // Usable, and of a style that takes typing.
    bool Typable() const;
};

// The combo boxes of the shown form that have memory peers, in the order of its components.
std::vector<TDialogBox> DialogBoxes(TCustomForm& form);

// The buttons a person can reach with Tab, in that order.
std::vector<TButton*> DialogButtons(TCustomForm& form);

// The text properties that the dialog's class, and every class of its own between it and the
// platform's forms, publishes: most derived class first, each in its declared order.
std::vector<const TPropInfo*> DialogTextProperties(TClass formClass);

// The lines of the first of those texts, the dialog's list of problems; none without one.
std::vector<std::string> ProblemLines(TCustomForm& form);
