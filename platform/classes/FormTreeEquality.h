#pragma once
// Whether two pieces of form tree say the same, ignoring their spans: where they stand and how
// their values are written ($1F or 31, 'ab' or 'a' + 'b'). Names and identifiers compare
// exactly; floats by value and sign, and their suffix.
#include "platform/classes/FormTree.h"

#include <span>

bool SameFormValue(const TFormValue& a, const TFormValue& b);
bool SameFormProperty(const TFormProperty& a, const TFormProperty& b);
bool SameFormObject(const TFormObject& a, const TFormObject& b);

// Whether after says what before says with the properties of one object, at path (child
// indexes from the root), replaced by properties: what an edit of one object may change.
bool SameFormObjectEdited(const TFormObject& after, const TFormObject& before, std::span<const std::size_t> path,
                          std::span<const TFormProperty> properties);
