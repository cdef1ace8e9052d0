#pragma once
// What check reports of a module and the designer window's problems panel shows, worked out
// once for both: the values of the module that are not of their properties' types, which the
// environment would not open it with (Visible = Maybe); the problems each mapping's dialog
// lists when it opens, each with the dataset
// of its side (the mapping's part that names the data source whose value the problem is
// about); a note at the dataset's line where that dataset's fields could not be read, naming
// why; and every persistent field of the module that does not fit its database's result.
//
// The exit status tells a CI job a wrong mapping from one it could not check: 1 when a value is
// not of its type, or when there is an error on a side whose dataset's fields are known (or on no dataset at all, as
// "DataSet is not allocated"), or a persistent field that its database does not have; else 3 when every error is on a
// side whose dataset's fields could not be read (its "required field" errors too, since the dialog's suggestions would
// have filled them); else 0. Warnings and notes never change it.
#include "host/dialog/EditSession.h"
#include "host/document/DocumentFields.h"
#include "host/document/ModuleDocument.h"

#include <optional>
#include <string>
#include <vector>

// A dataset whose fields could not be read, at its line: "qryItems has no fields: the query
// does not prepare: no such column: etag".
struct TNoFieldsNote {
    std::string File; // the module that writes the dataset (one opened beside the checked one too)
    int Line = 0;
    int Column = 0;
    std::string DataSet;
    std::string Why; // empty when the dataset's database gave no reason
    std::string Text() const;
};

struct TCheckedProblem {
    TCheckProblem Problem;
    const TDataSet* DataSet = nullptr; // of its side; null for a problem on none
    bool FieldsKnown = true;           // false: its side's dataset's fields could not be read
    // Of the first problem of such a side in its mapping: the note that follows it.
    std::optional<TNoFieldsNote> Note;
    // Of every problem of such a side: why, and where its dataset stands (JSON gives it with
    // each problem).
    std::optional<TNoFieldsNote> Cause;
};

// A value the module keeps as written that is not of its property's type, where its name
// stands: "Visible = Maybe: not a value of Boolean". A password's value is never in the text.
struct TInvalidValue {
    std::string Component;
    std::string Property; // as the module names it: Font.Style, Params[0].DataType
    int Line = 0;
    int Column = 0;
    std::string Text;
};

// Every value of the module that is not of its type, in the module's order.
std::vector<TInvalidValue> InvalidValues(const TModuleDocument& document);
// The text of a value kept as not of its type (TKeptReason::Invalid).
std::string InvalidValueText(const TKeptValue& kept);

struct TMappingCheck {
    TPropertyPath Path;
    std::vector<TCheckedProblem> Problems;
};

struct TModuleCheck {
    std::vector<TInvalidValue> Values;
    std::vector<TMappingCheck> Mappings;
    std::vector<TFieldProblem> Fields; // persistent fields against their databases

    // 0, 1 or 3, as above.
    int ExitStatus() const;
};

// Opens each property's dialog on the memory peer (CheckProperty), and compares the module's
// persistent fields with their databases.
TModuleCheck CheckModule(TModuleDocument& document, const std::vector<TPropertyPath>& paths);
