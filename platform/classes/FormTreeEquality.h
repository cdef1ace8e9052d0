#pragma once
// Whether two pieces of form tree say the same, ignoring their spans: where they stand and how
// their values are written ($1F or 31, 'ab' or 'a' + 'b'). Names and identifiers compare
// exactly; floats by value and sign, and their suffix.
#include "platform/classes/FormTree.h"

bool SameFormValue(const TFormValue& a, const TFormValue& b);
bool SameFormProperty(const TFormProperty& a, const TFormProperty& b);
bool SameFormObject(const TFormObject& a, const TFormObject& b);
