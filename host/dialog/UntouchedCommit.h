#pragma once
// What "OK" on a property's dialog writes when a person changes nothing in it: the editor's
// dialog opened on the memory peer as the inspector's dialog button opens it, the button that
// commits pressed as a script clicks it (the one the host learnt writes the boxes back,
// DialogLayout.h: no name of any package's), and each question the dialog asks answered as one
// who means to go on answers it. Whatever the dialog fills in itself when it opens (its
// suggestions for empty roles) is then in the component, as after edit with "OK".
#include "host/document/ModuleDocument.h"
#include "host/document/PropertySnapshot.h"

// Whether the dialog committed: it told the module's designer that it changed something. A
// dialog whose committing button is not known, or that stayed open after it, is closed with its
// close box, and commits nothing.
bool CommitUntouched(TModuleDocument& document, const TPropertyPath& path);
