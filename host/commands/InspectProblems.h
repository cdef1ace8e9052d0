#pragma once
// What inspect reports as problems of a module, each at its place with the property it is
// about: values that are not of their properties' types, references no module resolves, modules that a reference names
// and that could not be opened, connections that did not connect, datasets whose fields could not be had (notes), and
// persistent fields that do not fit their database.
#include "host/dialog/ModuleCheck.h"
#include "host/document/ModuleSet.h"
#include "host/output/Diagnostic.h"

#include <vector>

std::vector<TDiagnostic> InspectProblems(TModuleDocument& document, const TModuleSet& modules,
                                         const std::vector<TFieldProblem>& fieldProblems);

// A value that is not of its property's type, at its name: an error, as the environment would
// not open the module.
TDiagnostic InvalidValueDiagnostic(const std::string& file, const TInvalidValue& value);

// A persistent field that does not fit its database's result, at the field: an error when its
// FieldName is not in the result, else a warning.
TDiagnostic FieldProblemDiagnostic(const std::string& file, const TFieldProblem& problem);

// A component's owner path, from the root: FormPharmacy.Frame1.lblQry.
std::string OwnerPath(const TComponent& component);
