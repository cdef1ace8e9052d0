#pragma once
// The dialog's state as a transcript shows it: the form, its caption, the focused control, each
// text property that the dialog's own class publishes (by its name: where a dialog lists its
// problems) and every combo box with its text, entries, enablement and colour (by name:
// "clRed", "clWindow").
#include "platform/vcl/Form.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json DialogStateJson(TCustomForm& form, const TWinControl* focused);
