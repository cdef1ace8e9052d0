/*
 * Builds one JSON object from a live form: a fixed head, then the text properties its class
 * publishes, then its combo boxes under controls. The JSON type is ordered, so the order of the
 * assignments is the order of the keys in the output.
 */
#include "host/dialog/DialogState.h"

#include "host/dialog/DialogBoxes.h"
#include "platform/vcl/ComboBox.h"

namespace {

void CollectComboBoxes(TComponent& owner, nlohmann::ordered_json& controls) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        auto* combo = dynamic_cast<TComboBox*>(owner.Components(i));
        if (combo == nullptr)
            continue;
        nlohmann::ordered_json entry;
        entry["text"] = combo->Text();
        entry["items"] = combo->Items()->Values();
        entry["enabled"] = combo->Enabled();
        entry["color"] = ColorToString(combo->Color());
        controls[combo->Name()] = std::move(entry);
    }
}

} // namespace

nlohmann::ordered_json DialogStateJson(TCustomForm& form, const TWinControl* focused) {
    nlohmann::ordered_json state;
    state["event"] = "state";
    state["form"] = form.Name();
    state["caption"] = form.Caption();
    state["focused"] = focused != nullptr ? focused->Name() : std::string();
    // std::get throws on a value of another type, so DialogTextProperties must list string
    // properties only.
    for (const TPropInfo* text : DialogTextProperties(form.ClassType()))
        state[text->Name] = std::get<std::string>(text->Get(form));
    // A default JSON value is null; starting from an object gives {} for a form without combo
    // boxes.
    nlohmann::ordered_json controls = nlohmann::ordered_json::object();
    CollectComboBoxes(form, controls);
    state["controls"] = std::move(controls);
    return state;
}
