#pragma once
// Prints a form tree as a text form description, so that ParseFormText reads back the same tree
// (names, values, structure; not the spans), in the plain style; in an environment's layout as
// that environment keeps it (a float to Delphi's sixteen digits, one without a fraction as
// Lazarus's integer), which reads back as a tree the layout writes the same:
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
// Two spaces of indentation per level; binary values in lines of at most 64 hex digits. How the
// rest is written is a style (TFormTextStyle): that of the environment's own files (Delphi's
// for a .dfm, Lazarus's for a .lfm), or the conventions a file's own values show, for an editor
// that writes a value into it. The plain style writes strings in quotes with '' for a quote and
// characters below 32 as #nn outside the quotes (other bytes, UTF-8 included, as they are),
// and floats in the shortest form that reads back as the same float.
//
// A tree that no text could give raises EConvertError: a name or identifier that does not
// read back as one, a float that is not finite, a suffix other than s, c or d.
#include "platform/forms/FormFloat.h"
#include "platform/forms/FormTree.h"

#include <string>
#include <string_view>

struct TFormTextStyle {
    // Characters from U+0080 on: as they are, as #nnn codes of their UTF-16 units, or as the
    // bytes of the ANSI code page (Windows-1252), a character it lacks as its code.
    enum class TChars { Utf8, Codes, Ansi };
    TChars NonAscii = TChars::Utf8;
    // A quote as #39 outside the quoted pieces, else doubled within one.
    bool QuoteAsCode = false;
    TFloatStyle Floats = TFloatStyle::Shortest;
    // A string longer than 64 characters starts on a line of its own, one level deeper than its
    // property, and goes on in lines of 64 characters ending with " +".
    bool SplitLongStrings = false;
    // Lazarus's ends of multi-line values: the ')' of a list and the '}' of a binary value on a
    // line of their own, at the property's indentation; four blanks after a collection's '<'
    // and after each item's end but the last.
    bool LazarusEnds = false;
    std::string LineBreak = "\n";
};

// Delphi's layout of a text .dfm: printable ASCII in quotes, every other character as #nnn
// (its UTF-16 code units, a quote #39), long strings split, floats fixed, CR LF.
TFormTextStyle DelphiTextStyle();
// Lazarus's layout of a .lfm: strings as UTF-8, '' for a quote, none split, floats in the
// general form, Lazarus's ends of lists, binary values and collections, LF.
TFormTextStyle LazarusTextStyle();
// The layout of the environment that writes files of that name: Lazarus's for a .lfm (in any
// case of letters), Delphi's for any other.
TFormTextStyle EnvironmentTextStyle(std::string_view fileName);

std::string WriteFormText(const TFormObject& root, const TFormTextStyle& style = {});

// One value as it stands after "Name = ", for a property whose line is indented by indent
// spaces (lists, collections and binary values span lines). For replacing one value's bytes
// in a text, within the span ParseFormText gave it.
std::string WriteFormValueText(const TFormValue& value, int indent = 0, const TFormTextStyle& style = {});

// The line break a text uses, the kind of its first one (CR LF, LF or a CR alone); otherwise for
// a text of none.
std::string TextLineBreak(std::string_view text, std::string_view otherwise);
