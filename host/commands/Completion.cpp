/*
 * Writes the bash and the zsh completion script as one string each, walking the command table so
 * that a new option or command appears in both without a change here. Both scripts decide in the
 * same order: find the command among the words already typed, complete the value if the word
 * before the cursor is an option that takes one, complete option names if the current word starts
 * with a dash, and otherwise complete the command or its operands. The helpers pick names out of
 * the table and quote them for the shell. Nothing is kept between calls.
 */
#include "host/commands/Completion.h"

#include "host/commands/CommandTable.h"

#include <string_view>
#include <vector>

namespace {

// The names an option is typed by: its short one (if any) and its long one.
std::vector<std::string> NamesOf(const TOptionEntry& option) {
    std::vector<std::string> names;
    // An empty name kept here would leave a gap such as --package||--format in the shell pattern
    // joined from several options.
    if (*option.Short != '\0')
        names.emplace_back(option.Short);
    names.emplace_back(option.Long);
    return names;
}

// The separator is added only once some text is there, so -j and --jobs with a bar give -j|--jobs.
// An empty list gives an empty string, which the bash writer tests for.
std::string Joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : std::string(between)) + word;
    return text;
}

// With global set, the command is ignored and the options of every command are listed; otherwise
// only those that name this command. For fix the second form gives -j, --jobs and --dry-run.
std::vector<std::string> OptionsOf(THostCommand command, bool global) {
    std::vector<std::string> names;
    for (const TOptionEntry& option : OptionEntries())
        if (option.Global() == global && (global || option.Of(command)))
            for (const std::string& name : NamesOf(option))
                names.push_back(name);
    return names;
}

// These are the names after which the scripts' loops skip a word while looking for the command: in
// --format json check, json is passed over and check is found. A flag such as --json must stay
// out, or the command after it would be skipped.
std::vector<std::string> OptionsWithValues() {
    std::vector<std::string> names;
    for (const TOptionEntry& option : OptionEntries())
        if (*option.Value != '\0')
            for (const std::string& name : NamesOf(option))
                names.push_back(name);
    return names;
}

// False for packages, inspect and help; the scripts then need no branch that adds options for
// them.
bool HasOwnOptions(THostCommand command) { return !OptionsOf(command, false).empty(); }

// The extensions of the files an option's value or a command's operand names; none for any file.
std::vector<std::string> Extensions(TValueKind kind) {
    // Extensions are written in lower case and without the dot: bash compares them with the file
    // name put in lower case, zsh with a pattern that ignores case.
    if (kind == TValueKind::PackageFile)
        return {"bpl"};
    if (kind == TValueKind::ModuleFile)
        return {"dfm", "lfm"};
    // Kinds that name no file end here as well, so an empty list means any file only after
    // NamesFile has said yes.
    return {};
}

// Number and Text are left out, so that -j or --select does not offer the files of the current
// folder.
bool NamesFile(TValueKind kind) {
    return kind == TValueKind::File || kind == TValueKind::PackageFile || kind == TValueKind::ModuleFile ||
           kind == TValueKind::ScriptFile;
}

// A word in single quotes for a shell, a quote in it written '\''.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so the quote closes the string, adds an escaped
    // quote and opens it again: program's becomes 'program'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What zsh's _describe shows beside a name: the text up to its first ';', a colon in the name
// escaped.
std::string Described(std::string_view name, std::string_view text) {
    // Without a semicolon, end is npos and substr takes the whole text. For --help the result is
    // '--help:print the help and end'.
    const std::size_t end = text.find(';');
    return ShellQuoted(std::string(name) + ":" + std::string(text.substr(0, end)));
}

// For dfm and lfm this gives '*.(#i)(dfm|lfm)(-.)': (#i) ignores case, and (-.) keeps plain files,
// links to them included. The quotes keep the shell from expanding the pattern before _files gets
// it.
std::string ZshFilePattern(const std::vector<std::string>& extensions) {
    return "'*.(#i)(" + Joined(extensions, "|") + ")(-.)'";
}

} // namespace

std::string BashCompletion() {
    std::string out;
    // Splitting only at line ends keeps file names with spaces whole in the helper. In --to=te
    // bash sees the words --to, = and te, so the option is two words back; in --to= the current
    // word is the = itself, which is emptied, and --to is already the previous word.
    out += "# Completion of brelt-designer in bash: commands, options, their values and module files.\n"
           "# Written by the build from the program's command table.\n\n"
           "# Folders, and the files named CUR... with one of the extensions in any case (any file\n"
           "# without one): _brelt_designer_files CUR [EXTENSION]...\n"
           "_brelt_designer_files() {\n"
           "    local IFS=$'\\n' cur=$1 file extension\n"
           "    shift\n"
           "    COMPREPLY=()\n"
           "    for file in $(compgen -f -- \"$cur\"); do\n"
           "        if [[ -d $file || $# -eq 0 ]]; then\n"
           "            COMPREPLY+=(\"$file\")\n"
           "            continue\n"
           "        fi\n"
           "        for extension; do\n"
           "            if [[ ${file,,} == *.\"$extension\" ]]; then\n"
           "                COMPREPLY+=(\"$file\")\n"
           "                break\n"
           "            fi\n"
           "        done\n"
           "    done\n"
           "}\n\n"
           "_brelt_designer() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\"\" command=\"\" ended=\"\" word i\n"
           "    if ((COMP_CWORD > 1)); then\n"
           "        prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    fi\n"
           "    # --name=value: bash parts the word at the '='.\n"
           "    if [[ $cur == = ]]; then\n"
           "        cur=\"\"\n"
           "    elif [[ $prev == = && COMP_CWORD -gt 2 ]]; then\n"
           "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
           "    fi\n"
           "    # The command: the first word that is neither an option nor an option's value; after\n"
           "    # --, every word is one.\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        word=${COMP_WORDS[i]}\n"
           "        if [[ -z $ended ]]; then\n"
           "            case $word in\n"
           "            --) ended=1; continue ;;\n"
           "            " +
           Joined(OptionsWithValues(), "|") +
           ") ((i++)); continue ;;\n"
           "            -*) continue ;;\n"
           "            esac\n"
           "        fi\n"
           "        if [[ -z $command ]]; then command=$word; fi\n"
           "    done\n"
           "    if [[ -z $ended ]]; then\n"
           "        case $prev in\n";
    for (const TOptionEntry& option : OptionEntries()) {
        // A flag gets no branch, so the word after it is completed as a command, an option or an
        // operand.
        if (*option.Value == '\0')
            continue;
        out += "        " + Joined(NamesOf(option), "|") + ")\n";
        // compgen -W takes one string and splits it at blanks, so the choices are joined by spaces
        // and none may contain one.
        if (option.Kind == TValueKind::Choice) {
            out += "            COMPREPLY=($(compgen -W " + ShellQuoted(Joined(option.Choices(), " ")) +
                   " -- \"$cur\"))\n";
        } else if (NamesFile(option.Kind)) {
            // With no extension the helper is called with the current word alone, which it takes
            // as leave to offer any file.
            std::string extensions = Joined(Extensions(option.Kind), " ");
            out += "            _brelt_designer_files \"$cur\"" + (extensions.empty() ? "" : " " + extensions) + "\n";
            // The dash for standard input is added after the helper has run, because the helper
            // empties COMPREPLY first. It is offered only while what is typed could still become a
            // dash.
            if (option.Kind == TValueKind::ScriptFile)
                out += "            [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)\n";
        } else {
            out += "            COMPREPLY=()\n";
        }
        // The return is written for each kind, even one with nothing to offer, so that a value is
        // never completed as an operand.
        out += "            return\n            ;;\n";
    }
    out += "        esac\n"
           "    fi\n"
           "    if [[ -z $ended && $cur == -* ]]; then\n"
           "        local options=" +
           ShellQuoted(Joined(OptionsOf(THostCommand::Help, true), " ")) +
           "\n"
           "        case $command in\n";
    // The own options are appended to the string of global ones, so they start with a space;
    // without it --module and -j would run together into one word.
    for (const TCommandEntry& command : CommandEntries())
        if (HasOwnOptions(command.Command))
            out += std::string("        ") + command.Name +
                   ") options+=" + ShellQuoted(" " + Joined(OptionsOf(command.Command, false), " ")) + " ;;\n";
    // Before a command is given, the file helper must come first, since it resets COMPREPLY; the
    // command names are then added to its result.
    out += "        esac\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    local commands=" +
           ShellQuoted(Joined(CommandNames(), " ")) +
           "\n"
           "    case $command in\n"
           "    \"\")\n"
           "        # A command, or module files for the designer window.\n"
           "        _brelt_designer_files \"$cur\" dfm lfm\n"
           "        COMPREPLY+=($(compgen -W \"$commands\" -- \"$cur\"))\n"
           "        ;;\n";
    for (const TCommandEntry& command : CommandEntries()) {
        out += std::string("    ") + command.Name + ")\n";
        // A new operand kind needs a case in this switch and in the one for zsh; without it the
        // command's branch is written empty and offers nothing.
        switch (command.Operand) {
        case TOperandKind::Modules:
        case TOperandKind::Paths:
            out += "        _brelt_designer_files \"$cur\" dfm lfm\n";
            break;
        case TOperandKind::Command:
            out += "        COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n";
            break;
        case TOperandKind::None:
            out += "        COMPREPLY=()\n";
            break;
        }
        out += "        ;;\n";
    }
    // With -o filenames bash treats the replies as file names, adding a slash to folders and
    // escaping special characters.
    out += "    esac\n"
           "}\n\n"
           "complete -o filenames -F _brelt_designer brelt-designer\n";
    return out;
}

std::string ZshCompletion() {
    std::string out;
    // The #compdef line has to be the first, as zsh's completion system reads it to learn which
    // program the file serves. The loop starts at 2 because zsh counts words from 1 and the first
    // is the program; in bash the program is word 0.
    out += "#compdef brelt-designer\n"
           "# Completion of brelt-designer in zsh: commands, options, their values and module files.\n"
           "# Written by the build from the program's command table.\n\n"
           "_brelt-designer() {\n"
           "    local cur=${words[CURRENT]} prev=${words[CURRENT-1]} command= ended= i\n"
           "    # The command: the first word that is neither an option nor an option's value; after\n"
           "    # --, every word is one.\n"
           "    for ((i = 2; i < CURRENT; i++)); do\n"
           "        if [[ -z $ended ]]; then\n"
           "            case ${words[i]} in\n"
           "            (--) ended=1; continue ;;\n"
           "            (" +
           Joined(OptionsWithValues(), "|") +
           ") ((i++)); continue ;;\n"
           "            (-*) continue ;;\n"
           "            esac\n"
           "        fi\n"
           "        if [[ -z $command ]]; then command=${words[i]}; fi\n"
           "    done\n"
           "    if [[ -z $ended ]]; then\n"
           "        case $prev in\n";
    for (const TOptionEntry& option : OptionEntries()) {
        if (*option.Value == '\0')
            continue;
        out += "        (" + Joined(NamesOf(option), "|") + ")\n";
        if (option.Kind == TValueKind::Choice) {
            std::vector<std::string> words;
            // compadd takes each choice as an argument of its own, so they are quoted one by one,
            // unlike the single string for bash: compadd -- 'text' 'binary'.
            for (const std::string& word : option.Choices())
                words.push_back(ShellQuoted(word));
            out += "            compadd -- " + Joined(words, " ") + "\n";
        } else if (NamesFile(option.Kind)) {
            const std::vector<std::string> extensions = Extensions(option.Kind);
            out += extensions.empty() ? "            _files\n"
                                      : "            _files -g " + ZshFilePattern(extensions) + "\n";
            // No test of the typed text is needed as in bash, because compadd itself drops what
            // does not match it.
            if (option.Kind == TValueKind::ScriptFile)
                out += "            compadd -- -\n";
        }
        out += "            return\n            ;;\n";
    }
    out += "        esac\n"
           "    fi\n"
           "    if [[ -z $ended && $cur == -* ]]; then\n"
           "        local -a opts\n"
           "        opts=(\n";
    // Selects as OptionsOf does but needs the option's text too, so it walks the table itself and
    // appends straight to out. The short and the long name each get a line with the same
    // description.
    const auto describeOptions = [&](THostCommand command, bool global, const char* indent) {
        for (const TOptionEntry& option : OptionEntries())
            if (option.Global() == global && (global || option.Of(command)))
                for (const std::string& name : NamesOf(option))
                    out += indent + Described(name, option.Text) + "\n";
    };
    // The command passed has no effect here, since global options are asked for.
    describeOptions(THostCommand::Help, true, "            ");
    out += "        )\n"
           "        case $command in\n";
    for (const TCommandEntry& command : CommandEntries())
        if (HasOwnOptions(command.Command)) {
            out += std::string("        (") + command.Name + ")\n            opts+=(\n";
            describeOptions(command.Command, false, "                ");
            out += "            )\n            ;;\n";
        }
    // _describe is given the name of the array, not its contents, so opts must be complete by this
    // point.
    out += "        esac\n"
           "        _describe -t options option opts\n"
           "        return\n"
           "    fi\n"
           "    local -a cmds\n"
           "    cmds=(\n";
    // The summary is cut at its semicolon like an option's text: edit is shown as "that property's
    // editor".
    for (const TCommandEntry& command : CommandEntries())
        out += "        " + Described(command.Name, command.Summary) + "\n";
    // Used for the first word and for the operands alike. The two extensions are spelled out here
    // and in the bash text, apart from those in Extensions, so a new module extension has to be
    // added in all of these places.
    const std::string modules = "_files -g " + ZshFilePattern({"dfm", "lfm"});
    out += "    )\n"
           "    case $command in\n"
           "    ('')\n"
           "        # A command, or module files for the designer window.\n"
           "        _describe -t commands command cmds\n"
           "        " +
           modules +
           "\n"
           "        ;;\n";
    for (const TCommandEntry& command : CommandEntries()) {
        out += std::string("    (") + command.Name + ")\n";
        switch (command.Operand) {
        case TOperandKind::Modules:
        case TOperandKind::Paths:
            out += "        " + modules + "\n";
            break;
        case TOperandKind::Command:
            out += "        _describe -t commands command cmds\n";
            break;
        // Nothing is written, because zsh offers only what a call has added, whereas the bash
        // script sets an empty reply.
        case TOperandKind::None:
            break;
        }
        out += "        ;;\n";
    }
    // zsh loads the file as the body of the function on first use, so that run defines the real
    // function and must then call it with the same arguments, or the first completion would offer
    // nothing.
    out += "    esac\n"
           "}\n\n"
           "_brelt-designer \"$@\"\n";
    return out;
}
