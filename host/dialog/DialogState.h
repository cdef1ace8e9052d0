#pragma once
// The dialog's state as a transcript shows it: the form, its caption, the focused control,
// ErrorText (when the form publishes it) and every combo box with its text, entries, enablement
// and colour (by name: "clRed", "clWindow").
#include "platform/vcl/Form.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json DialogStateJson(TCustomForm& form, const TWinControl* focused);
