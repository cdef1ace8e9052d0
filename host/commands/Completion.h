#pragma once
// Shell completion of brelt-designer written from the command table (CommandTable.h): the
// commands, the options each command takes, the words of an option's choices, and files by
// their kind (module files .dfm and .lfm in any case, packages .bpl, any file), folders always.
//
//   bash: source it, or install it as share/bash-completion/completions/brelt-designer
//   zsh:  install it as share/zsh/site-functions/_brelt-designer (a #compdef function)
#include <string>

std::string BashCompletion();
std::string ZshCompletion();
