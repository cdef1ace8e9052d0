/*
 * Holds the command line as constant tables private to this file and answers questions about them.
 * Callers take a table whole as a span, look up one row by name or by enumerator, or ask for lists
 * of names; an option's row then answers for itself through its methods. Lookups scan from the top
 * and hand out the static row itself, so a result stays valid for the whole run and is never
 * freed. The order of the rows is the order in which the spans and the name lists give them. An
 * unknown name yields nullptr, an enumerator without a row an exception.
 */
#include "host/commands/CommandTable.h"

#include "platform/rtl/Exception.h"

#include <algorithm>

namespace {

using C = THostCommand;

// Rows are filled by position, in the order of the fields of TCommandEntry. An enumerator belongs
// in one row, since CommandEntry stops at the first match. THostCommand::Version has no row:
// CommandEntry throws for it, and FindCommand does not know the word version. The operand kind is
// chosen apart from the operands' text: edit shows MODULE COMP.PROP but is of kind Modules, so the
// completion scripts offer it module files.
const TCommandEntry Commands[] = {
    {C::Packages, "packages", "", TOperandKind::None, "what the loaded packages are and registered",
     "Lists the loaded packages with their units and versions, what they added to the splash screen, and the property "
     "editors they registered."},
    {C::Inspect, "inspect", "MODULE", TOperandKind::Modules, "components, values kept, datasets and fields",
     "Lists the module's components with their classes (and whether the host knows them), the values it "
     "keeps without modelling them with their lines, each dataset with its fields and where they came from, the "
     "connections, the modules opened beside it and the property editors that serve its components."},
    {C::Check, "check", "PATH... [COMP.PROP]...", TOperandKind::Paths, "the problems each mapping's dialog lists",
     "Opens each module given, and every module file (.dfm, .lfm, text or binary) in a folder given and the folders "
     "in it, each with the units and modules of its own folder, and lists the problems that the dialog of every "
     "property with a dialog editor lists when it opens: each where the module stores the value it is about "
     "(FILE:LINE:COLUMN: error: TEXT), with a note where the dialog fills in a role itself, and a note at the "
     "dataset of a side whose fields could not be read, naming why (FILE:LINE:COLUMN: note: qryItems has no fields: "
     "its PostgreSQL database is read only with --connect). Every dataset's persistent fields are compared with the "
     "result its database describes: a FieldName that the result lacks is an error at the field (Field 'x' not "
     "found), another type family or size a warning. COMP.PROP checks only those properties of one module.\n\n"
     "Modules are checked by worker processes and listed in path order; a module with nothing to report is only "
     "counted, a module that cannot be read is an error in the list and does not stop the run, and a summary line "
     "ends the text. The exit status is the first that applies of 2, 1, 3 and 0; warnings and notes never change "
     "it."},
    {C::Edit, "edit", "MODULE COMP.PROP", TOperandKind::Modules, "that property's editor; saves what it changed",
     "Opens the property's editor as the inspector's ellipsis does: in a window when there is a display, or on the "
     "memory peer, where the script given with --script plays a person in it and the transcript is printed (JSON "
     "Lines, unless --format text). The module is saved, in place or to --output, only when the dialog wrote the "
     "property, and only the lines of changed values change."},
    {C::Fix, "fix", "PATH...", TOperandKind::Paths, "saves the suggestions of each mapping's dialog",
     "For every mapping of the modules given (folders searched as check searches them), saves what OK on its "
     "untouched dialog writes, its suggestions for the empty roles, as edit saves, without a window. A mapping whose "
     "dialog would still list problems after its suggestions is left unsaved and reported."},
    {C::Convert, "convert", "MODULE", TOperandKind::Modules, "the module in the other form file format",
     "Writes the module as text, laid out as the environment lays out its own, or binary, as the environment saves "
     "it: to standard output, or to the file given with --output. It loads no package."},
    {C::Open, "open", "MODULE...", TOperandKind::Modules, "the designer window on each module",
     "Opens the designer window on each module: its components as the file owns and parents them, the inspector of "
     "the selection, the design surface, and the problems check reports. It needs a display, but for --screenshot. "
     "The command may be left out when the first argument is a module file."},
    {C::Help, "help", "[COMMAND]", TOperandKind::Command, "this help, or a command's (COMMAND --help)",
     "Prints the help of the program, or of COMMAND."},
};

// The two bools after the value kind are Repeatable, then Required, and are easily swapped:
// --select has true, false and --to has false, true. The braces after them list the option's
// commands; empty ones make it global. Value must be empty for a flag, because the completion
// scripts take a non-empty Value to mean that the next word belongs to the option. For a Choice,
// Value is data as well: Choices splits it, so it holds the exact words and no placeholder such as
// FILE.
const TOptionEntry Options[] = {
    {TOptionId::Help,
     "--help",
     "-h",
     "",
     TValueKind::None,
     false,
     false,
     {},
     "print the help and end; after a command, the command's"},
    {TOptionId::Version,
     "--version",
     "",
     "",
     TValueKind::None,
     false,
     false,
     {},
     "print the program's version and end"},
    {TOptionId::Package,
     "--package",
     "",
     "FILE",
     TValueKind::PackageFile,
     true,
     false,
     {},
     "load that design package (repeatable); without one, VexaBreltPkgDED2011.bpl installed with the program, and "
     "the run-time packages it requires"},
    {TOptionId::Format,
     "--format",
     "",
     "text|json|sarif|github",
     TValueKind::Choice,
     false,
     false,
     {},
     "the form of the output: text (the default, but for edit's transcript), json, sarif (SARIF 2.1.0) or github "
     "(annotation lines of a GitHub Actions job)"},
    {TOptionId::Json, "--json", "", "", TValueKind::None, false, false, {}, "the same as --format json"},
    {TOptionId::Platform,
     "--platform",
     "",
     "memory|qt",
     TValueKind::Choice,
     false,
     false,
     {},
     "where dialogs open: memory (no window, as a script plays them) or qt (real windows); by default qt for open "
     "and for edit without --script, when there is a display"},
    {TOptionId::Connect,
     "--connect",
     "",
     "",
     TValueKind::None,
     false,
     false,
     {},
     "let a dataset on a database server (PostgreSQL, MySQL, MariaDB) connect to describe its result, read-only; "
     "without it only SQLite files are read"},
    {TOptionId::Connections,
     "--connections",
     "",
     "FILE",
     TValueKind::File,
     false,
     false,
     {},
     "the named connection definitions that a connection's ConnectionDefName names, in FireDAC's ini format"},
    {TOptionId::PathMap,
     "--path-map",
     "",
     "FROM=TO",
     TValueKind::Text,
     true,
     false,
     {},
     "read a database path as another machine writes it: one that starts with the folder FROM (C:\\Data\\=data/) "
     "names TO followed by the rest of the path, backslashes and slashes alike, a drive's path compared without "
     "case, a relative TO from the module's folder, the longest FROM first (repeatable; the connections file's "
     "[brelt-designer.PathMap] section holds more)"},
    {TOptionId::Module,
     "--module",
     "",
     "FILE",
     TValueKind::ModuleFile,
     true,
     false,
     {},
     "open that module beside each one the command opens, so that references to its components "
     "(DmMain.ItemSource) resolve (repeatable); a module of the same folder whose root a reference names is opened "
     "without it, and only the command's own modules are written"},
    {TOptionId::Jobs,
     "--jobs",
     "-j",
     "N",
     TValueKind::Number,
     false,
     false,
     {C::Check, C::Fix},
     "check or fix with N worker processes; by default as many as the processors the program may use"},
    {TOptionId::Script,
     "--script",
     "",
     "FILE|-",
     TValueKind::ScriptFile,
     false,
     false,
     {C::Edit},
     "play the actions of FILE (- for standard input) in the dialog, on the memory peer, and print the transcript"},
    {TOptionId::To,
     "--to",
     "",
     "text|binary",
     TValueKind::Choice,
     false,
     true,
     {C::Convert},
     "the form file format to write"},
    {TOptionId::Eol,
     "--eol",
     "",
     "lf|crlf",
     TValueKind::Choice,
     false,
     false,
     {C::Convert},
     "the line ends of the text written: by default those of a text module, else CR LF for a .dfm and LF for a "
     ".lfm, as their environments write them"},
    {TOptionId::Output,
     "--output",
     "",
     "FILE",
     TValueKind::File,
     false,
     false,
     {C::Edit, C::Convert},
     "write the module to FILE, not in place (edit) or to standard output (convert); a module is never written to "
     "standard output otherwise"},
    {TOptionId::DryRun,
     "--dry-run",
     "",
     "",
     TValueKind::None,
     false,
     false,
     {C::Fix},
     "print the changes as a unified diff and write nothing"},
    {TOptionId::Screenshot,
     "--screenshot",
     "",
     "FILE",
     TValueKind::File,
     false,
     false,
     {C::Open},
     "lay the window out, write a picture of it to FILE (PNG) and end, on the display or, without one, on the "
     "offscreen platform"},
    {TOptionId::Select,
     "--select",
     "",
     "COMPONENT",
     TValueKind::Text,
     true,
     false,
     {C::Open},
     "select that component of the module, in the tree, on the design surface and in the inspector (repeatable)"},
    {TOptionId::View,
     "--view",
     "",
     "tree|design",
     TValueKind::Choice,
     false,
     false,
     {C::Open},
     "show the tree of components or the design surface, whichever the window last showed otherwise"},
};

// A status is no key to this table: 1 has one row for check and another for fix, told apart by
// their commands. An empty list makes a row hold for every command, so the rows that apply to fix
// are 0, 1 and 2, and those that apply to check are 0, 1, 2 and 3.
const TExitEntry Exits[] = {
    {0, {}, "no error: check found none; fix fixed every mapping or had nothing to do"},
    {1,
     {C::Check},
     "some error on a side whose dataset's fields are known, or on no dataset at all, or a persistent field that its "
     "database's result lacks"},
    {1, {C::Fix}, "some mapping left unsaved, as its dialog still listed problems after its suggestions"},
    {2,
     {},
     "bad input: a command line that cannot mean what it says, a module, script or package that cannot be read, "
     "output that cannot be written; nothing is saved, but by fix the other modules' mappings"},
    {3,
     {C::Check},
     "errors only on sides whose dataset's fields could not be read (required fields among them: the dialog's "
     "suggestions would have filled them)"},
};

// Words in capitals inside a term are placeholders for what the script's author writes, so a term
// cannot be compared as it stands with a line of a script. Terms without one, such as close and
// dump, take no argument.
const TTermEntry Script[] = {
    {"type NAME TEXT", "replace the text of combo box NAME by TEXT (the rest of the line, may be empty)"},
    {"pick NAME ITEM", "pick the entry ITEM of combo box NAME's list"},
    {"click NAME", "press the button NAME (its caption or its name)"},
    {"key KEY", "press Tab, Shift+Tab, Escape or Enter in the focused control"},
    {"answer BUTTON", "the answer (Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Close) to the "
                      "next message dialog"},
    {"close", "the window's close box"},
    {"dump", "print the dialog's state"},
    {"# TEXT", "a comment"},
};

// A row may name more than one variable: the first holds two, parted by a comma. A term is
// therefore text to print, not a name to pass to getenv.
const TTermEntry Environment[] = {
    {"DISPLAY, WAYLAND_DISPLAY", "the display that open and edit without --script show their windows on"},
    {"QT_QPA_PLATFORM", "the toolkit's platform plugin (offscreen: windows without a display)"},
    {"PGPASSWORD", "the PostgreSQL password of a connection that names none, as libpq reads it"},
};

} // namespace

// A const pointer at namespace scope is local to its file by default; the extern declaration in
// the included header is what lets other files link to this one and the two below.
const char* const ProgramPurpose =
    "check, inspect, edit, fix and convert form modules with the packages that design them";

// The adjacent literals join into one string without a break, so each piece but the last ends in a
// space. A second paragraph would have to start after \n\n, as the one in check's help does.
const char* const ProgramText =
    "Loads design packages as the environment does, opens module files (form descriptions, .dfm and .lfm, text or "
    "binary) as its designer opens them, with the units and modules of their folder, and checks, edits, fixes or "
    "converts the properties that the packages' editors serve. Bad input ends the run with one line on standard "
    "error that names the file, the line and the cause, and no file written.";

// The rule that # starts a comment is also the last row of the Script table, so a change to it has
// to be made in both places.
const char* const ScriptText =
    "A script (edit --script FILE) does what a person does in the dialog, one action a line, in order; a line that "
    "starts with # is a comment. A script that ends with the dialog still open is an error.";

// The span takes its length from the array, so a new row reaches every caller without a count to
// keep up to date.
std::span<const TCommandEntry> CommandEntries() { return Commands; }
// Rows with a filled command list hold vectors, which are built while the program starts. A static
// initializer in another file may run before that, so the options are to be read only once main
// has begun.
std::span<const TOptionEntry> OptionEntries() { return Options; }
std::span<const TExitEntry> ExitEntries() { return Exits; }
std::span<const TTermEntry> ScriptEntries() { return Script; }
std::span<const TTermEntry> EnvironmentEntries() { return Environment; }

// Cuts Value at each bar and returns the pieces in their order. For --format,
// text|json|sarif|github is 22 characters long: the bars at 4, 9 and 15 end the first three words,
// and the end of the string ends the last.
std::vector<std::string> TOptionEntry::Choices() const {
    std::vector<std::string> words;
    // The kind decides, not the presence of a bar: the value of --script is shown as FILE|- but is
    // a ScriptFile, and splitting it would offer FILE as a word to type.
    if (Kind != TValueKind::Choice)
        return words;
    // The view spares copies while searching; each piece is copied into a string of its own when
    // it is added, so the result does not depend on the view.
    const std::string_view value = Value;
    std::size_t start = 0;
    // The test is <= so that a Value ending in a bar would still yield its last, empty word. The
    // loop ends because the step past the final word sets start to size + 1, which is 23 for
    // --format.
    while (start <= value.size()) {
        std::size_t bar = value.find('|', start);
        // No further bar means that the last word runs to the end; without this, start would be
        // computed from npos and wrap round to 0, and the loop would never end.
        if (bar == std::string_view::npos)
            bar = value.size();
        words.emplace_back(value.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

// The short name comes first when there is one: --jobs gives "-j, --jobs N", --to gives "--to
// text|binary" and --json, having neither a short name nor a value, just "--json".
std::string TOptionEntry::Label() const {
    std::string label = *Short != '\0' ? std::string(Short) + ", " + Long : std::string(Long);
    // A flag has an empty Value, and adding it regardless would leave a space at the end of the
    // label.
    if (*Value != '\0')
        label += std::string(" ") + Value;
    return label;
}

bool TOptionEntry::Of(THostCommand command) const {
    // Commands is the row's own list here, which hides the table of the same name above. Global is
    // asked first because an empty list means every command, while a search in it would find none:
    // --json is of any command, --to of convert alone.
    return Global() || std::find(Commands.begin(), Commands.end(), command) != Commands.end();
}

// The name must match whole and in the same case, so Edit or edi finds nothing. The caller has to
// test the result before using it.
const TCommandEntry* FindCommand(std::string_view name) {
    for (const TCommandEntry& entry : Commands)
        if (name == entry.Name)
            return &entry;
    // No match is an ordinary outcome here, since the name may be whatever was typed.
    return nullptr;
}

// For callers that hold an enumerator and count on its row. It returns a reference, so there is no
// null to test.
const TCommandEntry& CommandEntry(THostCommand command) {
    for (const TCommandEntry& entry : Commands)
        if (entry.Command == command)
            return entry;
    // Reached for an enumerator that the table leaves out, such as THostCommand::Version, and for
    // a new one until its row is added.
    throw Exception("no command of that kind in the command table");
}

// The name is compared whole, dashes included: --jobs and -j both find the row of TOptionId::Jobs,
// while jobs, -j4 and --jobs=4 find none. A value written after = must be cut off before the call.
const TOptionEntry* FindOption(std::string_view name) {
    // The short name is compared only when there is one. Without that test an empty name would
    // equal the first empty Short and be taken for --version.
    for (const TOptionEntry& entry : Options)
        if (name == entry.Long || (*entry.Short != '\0' && name == entry.Short))
            return &entry;
    return nullptr;
}

// The names are copies in table order, from packages to help; version is not among them, as it has
// no row.
std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const TCommandEntry& entry : Commands)
        names.emplace_back(entry.Name);
    return names;
}

// A long name comes directly before its short one, so the list starts with --help, -h, --version.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const TOptionEntry& entry : Options) {
        names.emplace_back(entry.Long);
        // Skipping an absent short name keeps empty strings out of the list, where they would be
        // offered as names.
        if (*entry.Short != '\0')
            names.emplace_back(entry.Short);
    }
    return names;
}
