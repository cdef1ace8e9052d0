/*
 * Owns one field mapping for the component's whole life and follows its data sources: a change in
 * either half asks for a free notification, and the later removal of that data source clears the
 * halves that hold it.
 */
#include "mapping_model/WebDavStorageDB.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TWebDavStorageDB, TComponent,
                   builder.Creatable().Property("FieldMapping", &TWebDavStorageDB::FieldMapping,
                                                &TWebDavStorageDB::SetFieldMapping))

TWebDavStorageDB::TWebDavStorageDB(TComponent* owner)
    : TComponent(owner), FFieldMapping(std::make_unique<TWebDavStorageDBFieldMapping>()) {
    FFieldMapping->OnDataSourceChange = [this](TDataSource* dataSource) {
        if (dataSource != nullptr)
            FreeNotification(dataSource);
    };
}

TWebDavStorageDB::~TWebDavStorageDB() = default;

void TWebDavStorageDB::SetFieldMapping(TWebDavStorageDBFieldMapping* value) {
    // Copying keeps the owned object, and with it the callback set in the constructor. Null or the
    // component's own mapping changes nothing.
    if (value != nullptr && value != FFieldMapping.get())
        FFieldMapping->Assign(*value);
}

void TWebDavStorageDB::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Both halves are checked because one data source may serve both. Clearing calls back with
    // null, which the constructor's callback skips.
    if (FFieldMapping->ItemMapping()->GetDataSource() == component)
        FFieldMapping->ItemMapping()->SetDataSource(nullptr);
    if (FFieldMapping->CategoryMapping()->GetDataSource() == component)
        FFieldMapping->CategoryMapping()->SetDataSource(nullptr);
}
