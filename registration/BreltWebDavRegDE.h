#pragma once
// Unit BreltWebDavRegDE: the property editor that opens the mapping dialog for every property
// of class TWebDavStorageDBFieldMapping, and Register, which the environment calls once after
// loading the package.
#include "platform/designide/PropertyEditor.h"

class TWebDavFieldMappingEditor : public TClassProperty {
    BRELT_CLASS(TWebDavFieldMappingEditor)

    using TClassProperty::TClassProperty;

    // Creates the dialog on the property's own mapping object, loads it, shows it modally and
    // destroys it on every path. Whether the mapping was written is the dialog's affair.
    void Edit() override;
    // paDialog alone: a dialog button, no sub-properties, not offered for several components.
    TPropertyAttributes GetAttributes() override;
};

namespace BreltWebDavRegDE {
void Register();
}

// The unit's initialization and finalization: they keep the unit's counter and do no other work.
void BreltWebDavRegDEInitialization();
void BreltWebDavRegDEFinalization();

// Register under the name by which the package loader finds a unit's Register procedure
// (RegisterProcName in platform/packages/PackageModule.h).
extern "C" void Breltwebdavregde_Register();
