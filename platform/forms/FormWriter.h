#pragma once
// Prints a form tree as Delphi prints a text form description, so that ParseFormText reads
// back the same tree (names, values, structure; not the spans):
//
//   object Name: TClass [n]
//     Caption = 'It''s '#13#10'done'
//     Lines.Strings = (
//       'one'
//       'two')
//     Items = <
//       item
//         Name = 'ID'
//       end>
//     Data = {
//       0A1B2C3D}
//     object Child: TChild
//     end
//   end
//
// Two spaces of indentation per level; strings in quotes with '' for a quote and characters
// below 32 as #nn outside the quotes (other bytes, UTF-8 included, as they are); binary values
// in lines of at most 64 hex digits; floats in the shortest form that reads back to the same
// double, with a '.' or an exponent so that they read back as floats, and their suffix.
//
// A tree that no text could give raises EConvertError: a name or identifier that does not
// read back as one, a float that is not finite, a suffix other than s, c or d.
#include "platform/forms/FormTree.h"

#include <string>

std::string WriteFormText(const TFormObject& root);

// The same in the layout of the environment's own text form files, as a converted binary file
// is written: strings hold printable ASCII only, every other character as #nnn (its UTF-16
// code units), and a string longer than 64 characters starts on a line of its own, indented
// one level deeper, and goes on in lines of 64 characters ending with " +".
std::string WriteEnvironmentFormText(const TFormObject& root);

// One value as it stands after "Name = ", for a property whose line is indented by indent
// spaces (lists, collections and binary values span lines). For replacing one value's bytes
// in a text, within the span ParseFormText gave it.
std::string WriteFormValueText(const TFormValue& value, int indent = 0);
