#pragma once
// Whether two pieces of form tree say the same, ignoring their spans: where they stand and how
// their values are written ($1F or 31, 'ab' or 'a' + 'b'). Names and identifiers compare
// exactly; floats by value and sign, and their suffix.
#include "platform/forms/FormTree.h"

#include <functional>
#include <span>

bool SameFormValue(const TFormValue& a, const TFormValue& b);
bool SameFormProperty(const TFormProperty& a, const TFormProperty& b);
bool SameFormObject(const TFormObject& a, const TFormObject& b);

// Whether after says what before says with the properties of one object, at path (child
// indexes from the root), replaced by properties: what an edit of one object may change.
bool SameFormObjectEdited(const TFormObject& after, const TFormObject& before, std::span<const std::size_t> path,
                          std::span<const TFormProperty> properties);

// Whether after says what before says but for the object at path (child indexes from the
// root), which same compares (after's, before's): what an edit of one object's header or
// children may change. The objects on the way keep their headers and properties.
bool SameFormObjectAt(const TFormObject& after, const TFormObject& before, std::span<const std::size_t> path,
                      const std::function<bool(const TFormObject& after, const TFormObject& before)>& same);

// The object that an editor's read-back of one edited object holds: the probe's root encloses it
// in depth objects of one child and no properties each, as the file's objects enclose it, so that
// it reads back at its own depth. Null when the probe reads back otherwise than as an object from
// begin to end that says what before says with properties as its own.
const TFormObject* EditedObjectOfProbe(const TFormObject& root, std::size_t depth, std::size_t begin, std::size_t end,
                                       const TFormObject& before, std::span<const TFormProperty> properties);
