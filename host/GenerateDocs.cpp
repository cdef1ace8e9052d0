// Writes what the build installs beside brelt-designer from its command table: the manual page
// and the bash and zsh completions. The build runs it; nothing else does.
//
//   brelt_generate_docs MANUAL_PAGE BASH_COMPLETION ZSH_COMPLETION
#include "host/commands/Completion.h"
#include "host/commands/HelpText.h"
#include "platform/rtl/AtomicFile.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: brelt_generate_docs MANUAL_PAGE BASH_COMPLETION ZSH_COMPLETION\n";
        return 2;
    }
    try {
        SaveTextFileAtomically(argv[1], ManualPage());
        SaveTextFileAtomically(argv[2], BashCompletion());
        SaveTextFileAtomically(argv[3], ZshCompletion());
    } catch (const Exception& e) {
        std::cerr << "brelt_generate_docs: " << e.Message << "\n";
        return 1;
    }
    return 0;
}
