#pragma once
// A component of the same class as one of the module's, outside the module, holding the same
// values under one property: an editor's dialog opened on it may write whatever it likes, and
// the module and its Modified state stay as they were. Its designer answers for the module
// (the components a dialog lists and looks up are the module's own) but keeps Modified to
// itself.
#include "platform/classes/Component.h"
#include "platform/designide/Designer.h"

#include <memory>
#include <string>

class TThrowawayCopy {
public:
    // Raises an Exception when the class makes no instances (an abstract class).
    TThrowawayCopy(const IDesignerRef& moduleDesigner, TComponent& original, const std::string& property);
    ~TThrowawayCopy();

    TComponent& Component() const { return *FCopy; }
    const IDesignerRef& Designer() const { return FDesigner; }
    // How often the dialog told the copy's designer that something changed.
    int ModifiedCount() const;

private:
    std::unique_ptr<TComponent> FCopy;
    IDesignerRef FDesigner;
};
