#pragma once
// The class declarations of a Pascal unit (`TDmOrders = class(TDataModule)`), read from its
// type sections only. Comments (`{ }`, `(* *)`, `//`), compiler directives (`{$IFDEF X}`, which
// are comments to this reader) and strings are skipped, so that a declaration they mention is
// not taken for one; so are the bodies of classes and records, and everything outside type
// sections. A class declared twice (in two branches of a conditional) counts as first written.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TClassDeclaration {
    std::string Name;   // TDmOrders
    std::string Parent; // TDataModule (the last part of a qualified name: Vcl.Forms.TForm)
    std::string Unit;   // the unit file that declares it
    int Line = 0;
};

std::vector<TClassDeclaration> ReadClassDeclarations(std::string_view text, const std::string& unitPath);

// Where the field of that name (compared as SameText does) stands in the body of the class
// declared in the unit (`btnGo: TButton;`, or a name of `lblName, lblCity: TLabel;`): the offset
// of its name's first byte; none when the class declares no such field, or is not declared.
std::optional<std::size_t> FindClassField(std::string_view text, std::string_view className, std::string_view field);
