/*
 * Ties the mapping class to its dialog in the environment's inspector. Register enters the editor
 * for the mapping's type; Edit later takes the object out of the property's value and runs the
 * dialog on it. The initialization and finalization functions only move the unit's counter.
 */
#include "registration/BreltWebDavRegDE.h"

#include "mapping_editor/BreltStorageFieldMappingEdit.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/rtl/UnitTable.h"
#include "platform/vcl/CreateForm.h"

BRELT_DEFINE_CLASS(TWebDavFieldMappingEditor, TClassProperty, (void)builder)

void TWebDavFieldMappingEditor::Edit() {
    // The dialog is destroyed when this scope ends, however it ends.
    std::unique_ptr<TSFieldMappingEdit> dialog = CreateForm<TSFieldMappingEdit>();
    dialog->Designer = Designer();
    // The property's ordinal value is an object pointer. It is read as a TObject first so that
    // dynamic_cast can check the class: null or an object of another class gives null.
    dialog->Mapping = dynamic_cast<TWebDavStorageDBFieldMapping*>(reinterpret_cast<TObject*>(GetOrdValue()));
    // Without a mapping object there is nothing to edit; the inspector shows the property empty.
    if (dialog->Mapping == nullptr)
        return;
    dialog->ItemDS = dialog->Mapping->ItemMapping()->GetDataSource();
    dialog->CategoryDS = dialog->Mapping->CategoryMapping()->GetDataSource();
    dialog->ReloadItems(false);
    dialog->ShowModal();
}

TPropertyAttributes TWebDavFieldMappingEditor::GetAttributes() { return TPropertyAttributes{paDialog}; }

namespace BreltWebDavRegDE {

void Register() {
    RegisterPropertyEditor(&TWebDavStorageDBFieldMapping::StaticClass()->TypeInfo, nullptr, "",
                           EditorClassOf<TWebDavFieldMappingEditor>());
}

} // namespace BreltWebDavRegDE

namespace {
TUnitCounter UnitCounter;
}

void BreltWebDavRegDEInitialization() { UnitCounter.Enter(); }

void BreltWebDavRegDEFinalization() { UnitCounter.Leave(); }

extern "C" void Breltwebdavregde_Register() { BreltWebDavRegDE::Register(); }
