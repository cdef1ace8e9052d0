#pragma once
// edit --format text: the dialog as a person reads it. A state is its caption and focus, then
// each group box under its caption (top to bottom, as the dialog shows them) with its data
// source (the box whose entries are the module's data sources) and a row per box: its name,
// the label beside it, its text, how many entries its list offers, and whether it is marked
// red or greyed out; then the texts in which the dialog lists its problems. A message box is
// its kind, buttons and the answer given, then its text as it stands (trailing blanks kept).
// The end says "saved N changes to FILE" or "not saved". Nothing here knows a package's box
// or text: what it reads, it finds by kind and place.
#include "host/dialog/Transcript.h"
#include "host/document/ModuleDocument.h"

#include <memory>
#include <ostream>

std::unique_ptr<TTranscript> MakeTextTranscript(std::ostream& out, const TModuleDocument& document);
