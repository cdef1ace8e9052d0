#pragma once
// Which stored value under an edited property each box of its editor's dialog writes back,
// learnt by driving the dialog on the memory backend over a throwaway copy of the component
// (the module and its Modified state stay as they were): a value of its own goes into every
// box (a marker typed, or an entry of its list picked where typing reloads the dialog or
// writes nothing), the button that commits is clicked, each question it asks is answered as
// continuing, and the copy's values then say which of them took which box's value. A box
// whose value lands nowhere writes nothing. On the way, each validation that the values set
// off shows, in the order it paints them, the boxes it finds fault with: together they give
// the order in which the dialog lists its problems. Nothing here knows a box, a button or a
// text of any package: a second package's dialog is learnt as the first.
#include "host/dialog/ValidationOrder.h"
#include "host/document/ModuleDocument.h"
#include "host/document/PropertySnapshot.h"

#include <optional>
#include <string>
#include <vector>

struct TBoxWrites {
    std::string Box;
    // It held a value of its own when the dialog committed.
    bool Tried = false;
    // What it wrote, under the property ("Half.Field"; empty for the property itself); none
    // when it wrote nothing.
    std::optional<std::string> Path;
    // Typing into it does more than change its text: other boxes change (their texts, entries
    // or enablement), or it shows something else than what was typed. It gets entries picked.
    bool Reloads = false;
};

struct TDialogLayout {
    std::string FormClass;                    // of the dialog the editor opened
    std::vector<TBoxWrites> Boxes;            // in the order of the form's components
    std::vector<std::string> ClosingButtons;  // buttons found to close the dialog writing nothing
    std::string CommitButton;                 // the button found to write the boxes back; empty: none yet
    TValidationOrder Validation;              // the runs of its validation seen
    std::vector<std::string> ValidationOrder; // what they give: the boxes in the order validated

    const TBoxWrites* Find(const std::string& box) const;
    // The box's place in ValidationOrder; past the end for a box no run placed.
    std::size_t PlaceInValidation(const std::string& box) const;
};

// What check saw of a dialog it opened: its class and the boxes it needs to know.
struct TDialogSighting {
    std::string FormClass;
    std::vector<std::string> Boxes;
};

// The layout learnt for the editor of the property, kept per editor class and property type
// for the life of the process. Without a sighting, every box is learnt (once). With one (the
// red boxes of a dialog check opened), only what places those boxes is learnt, over this
// component, and only what is not yet known: a box not tried, two boxes that no validation
// seen orders. A check of sound mappings never opens the dialog a second time; a dialog of
// another class than the one learnt starts anew. Each box and each two are tried for at most
// twice: one that no component lets a person use stays unknown, and costs no more sessions.
const TDialogLayout& DialogLayoutOf(TModuleDocument& document, const TPropertyPath& path,
                                    const TDialogSighting* sighting = nullptr);

// Drops every layout learnt, as when the packages whose dialogs they are go.
void ForgetDialogLayouts();
