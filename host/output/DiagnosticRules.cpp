/*
 * Holds the fixed table of problem kinds and gives it out whole, as a span, or one row at a time,
 * looked up by id. Both ways refer to the table itself and copy nothing, and as it is constant and
 * lives as long as the program, what callers get stays valid.
 */
#include "host/output/DiagnosticRules.h"

namespace {

// The span takes its length from this array, so a new row needs no count changed elsewhere. Ids
// must differ, because the lookup stops at the first match and a second row with the same id would
// never be found. The rows for errors of the run itself use the shared constants, so that their
// ids cannot drift from those DiagnosticOfError sets.
constexpr TDiagnosticRule Rules[] = {
    {"dialog-problem", TSeverity::Error,
     "A problem that the dialog of a property lists when it opens on the module, in the dialog's own words, where "
     "the module stores the value it is about."},
    {"invalid-value", TSeverity::Error,
     "A value that is not of its property's type (Visible = Maybe on a Boolean, a string on an integer, an identifier "
     "its enumeration does not have, a set element of another type): it is kept as written, but the environment would "
     "not open the module."},
    {"unchecked-values", TSeverity::Error,
     "Values of a property that the component's class does not have (a misspelt class): no dialog checks them."},
    {"unresolved-reference", TSeverity::Warning,
     "A reference that no module resolves: it is kept as written, and whatever goes through it has nothing there."},
    {"module-not-opened", TSeverity::Warning,
     "A module that a reference names and that could not be opened: the references to it stay unresolved."},
    {"not-connected", TSeverity::Warning,
     "A connection that did not connect: its datasets have no fields from the database."},
    {"no-fields", TSeverity::Note, "A dataset whose fields could not be had, and why."},
    {"field-not-found", TSeverity::Error,
     "A persistent field whose FieldName is not in the result its dataset's database describes: the dataset would "
     "not open."},
    {"field-differs", TSeverity::Warning,
     "A persistent field whose type family or size differs from the column its dataset's database describes."},
    {"left-unsaved", TSeverity::Error,
     "A property that fix left unsaved: its dialog, opened again on what OK on it wrote, still lists problems, each "
     "given as a note at its place."},
    {NotReadRule, TSeverity::Error,
     "A module, or a file it needs, that cannot be read: bad syntax, a value outside its property's type, a script "
     "line that cannot be carried out."},
    {FailureRule, TSeverity::Error, "The command could not be carried out, for the reason given."},
};

} // namespace

std::span<const TDiagnosticRule> DiagnosticRules() { return Rules; }

// The string_view makes this a comparison of characters, not of pointers, and case counts:
// "not-read" finds its row, "Not-Read" gives null.
const TDiagnosticRule* FindDiagnosticRule(std::string_view id) {
    for (const TDiagnosticRule& rule : Rules)
        if (id == rule.Id)
            return &rule;
    return nullptr;
}
