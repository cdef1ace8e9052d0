/*
 * Reads a dialog through its component list, its tab order and its class's published properties,
 * keeping what a cast or a type kind matches; the problem lines are the first text property's
 * value split at newlines.
 */
#include "host/dialog/DialogBoxes.h"

bool TDialogBox::Typable() const {
    const TComboBoxStyle style = Peer->Style();
    return Usable() && style != csDropDownList && style != csOwnerDrawFixed && style != csOwnerDrawVariable;
}

std::vector<TDialogBox> DialogBoxes(TCustomForm& form) {
    std::vector<TDialogBox> boxes;
    // A box without a memory peer is skipped, so the accessors of TDialogBox can use Peer
    // unchecked.
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* box = dynamic_cast<TComboBox*>(form.Components(i)))
            if (auto* peer = dynamic_cast<TMemoryComboBoxPeer*>(box->Peer()))
                boxes.push_back({box, peer});
    return boxes;
}

std::vector<TButton*> DialogButtons(TCustomForm& form) {
    std::vector<TButton*> buttons;
    for (TWinControl* control : form.TabOrderList())
        if (auto* button = dynamic_cast<TButton*>(control))
            buttons.push_back(button);
    return buttons;
}

std::vector<const TPropInfo*> DialogTextProperties(TClass formClass) {
    std::vector<const TPropInfo*> texts;
    // Stopping at the platform's form classes keeps their own texts from passing for the dialog's.
    for (TClass c = formClass; c != nullptr && c != TForm::StaticClass() && c != TCustomForm::StaticClass();
         c = c->Parent)
        for (const TPropInfo& prop : c->Properties)
            if (prop.PropType->Kind == TTypeKind::tkString)
                texts.push_back(&prop);
    return texts;
}

std::vector<std::string> ProblemLines(TCustomForm& form) {
    std::vector<std::string> lines;
    const std::vector<const TPropInfo*> texts = DialogTextProperties(form.ClassType());
    if (texts.empty())
        return lines;
    const std::string text = std::get<std::string>(texts.front()->Get(form));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The text "a\n\nb\n" gives "a", "" and "b": an empty line inside is kept, a final newline
        // adds none.
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
