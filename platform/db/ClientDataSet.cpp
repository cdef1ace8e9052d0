/*
 * Publishes the client dataset's properties and events and keeps its four references to other
 * components from dangling. The setters pass through Refer, which changes one reference and keeps
 * the free notifications in step; Notification clears the references when a component goes, and
 * the destructor gives up those that are left. The references live in FParts, which stays null
 * until a collection is asked for or a reference is set, so the code that only reads or clears
 * them checks it first.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

// As the environment's TClientDataSet publishes them, with their defaults. ObjectView's
// default is not one the documentation gives: kept where a module has it.
BRELT_DEFINE_CLASS(
    TClientDataSet, TDataSet,
    builder.Creatable()
        .ReadOnlyProperty("Aggregates", &TClientDataSet::Aggregates)
        .Property("AggregatesActive", &TClientDataSet::AggregatesActive, &TClientDataSet::SetAggregatesActive)
        .Default(false)
        .Text("CommandText", &TClientDataSet::FTexts)
        .Property("ConnectionBroker", &TClientDataSet::ConnectionBroker, &TClientDataSet::SetConnectionBroker)
        .ReadOnlyProperty("Constraints", &TClientDataSet::Constraints)
        .Stored(&TClientDataSet::AreConstraintsStored)
        .Property("DataSetField", &TClientDataSet::DataSetField, &TClientDataSet::SetDataSetField)
        .Property("DisableStringTrim", &TClientDataSet::DisableStringTrim, &TClientDataSet::SetDisableStringTrim)
        .Default(false)
        .Property("FetchOnDemand", &TClientDataSet::FetchOnDemand, &TClientDataSet::SetFetchOnDemand)
        .Default(true)
        .Property("FileName", &TClientDataSet::FileName, &TClientDataSet::SetFileName)
        .ReadOnlyProperty("IndexDefs", &TClientDataSet::IndexDefs)
        .Stored(&TClientDataSet::AreIndexDefsStored)
        .Text("IndexFieldNames", &TClientDataSet::FTexts)
        .Text("IndexName", &TClientDataSet::FTexts)
        .Text("MasterFields", &TClientDataSet::FTexts)
        .Property("MasterSource", &TClientDataSet::MasterSource, &TClientDataSet::SetMasterSource)
        .Property("ObjectView", &TClientDataSet::ObjectView, &TClientDataSet::SetObjectView)
        .DefaultUnknown()
        .Property("PacketRecords", &TClientDataSet::PacketRecords, &TClientDataSet::SetPacketRecords)
        .Default(-1)
        .ReadOnlyProperty("Params", &TClientDataSet::Params)
        .Text("ProviderName", &TClientDataSet::FTexts)
        .Property("ReadOnly", &TClientDataSet::ReadOnly, &TClientDataSet::SetReadOnly)
        .Default(false)
        .Property("RemoteServer", &TClientDataSet::RemoteServer, &TClientDataSet::SetRemoteServer)
        .Property("StoreDefs", &TClientDataSet::StoreDefs, &TClientDataSet::SetStoreDefs)
        .Default(false)
        .Event("BeforeApplyUpdates", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("AfterApplyUpdates", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("BeforeGetRecords", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("AfterGetRecords", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("BeforeRowRequest", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("AfterRowRequest", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("BeforeExecute", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("AfterExecute", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("BeforeGetParams", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("AfterGetParams", &TClientDataSet::FEvents, "TRemoteEvent")
        .Event("OnReconcileError", &TClientDataSet::FEvents, "TReconcileErrorEvent")
        // The records saved with the module.
        .DesignData({"Data"})
        .FullyModelled())

TClientDataSet::TClientDataSet(TComponent* owner) : TDataSet(owner) {}

// Gives up the references through Refer while FParts still exists, so that the components that
// outlive this dataset no longer have it on their notification lists. Without FParts no reference
// was ever set.
TClientDataSet::~TClientDataSet() {
    if (FParts != nullptr)
        for (TComponent** reference :
             {&FParts->MasterSource, &FParts->RemoteServer, &FParts->ConnectionBroker, &FParts->DataSetField})
            Refer(*reference, nullptr);
}

// Reads FParts directly instead of calling Parts(), so that asking for an unset master source
// allocates nothing. The cast back is sound because SetMasterSource, which takes a TDataSource, is
// what puts a component here.
TDataSource* TClientDataSet::MasterSource() const {
    return FParts ? static_cast<TDataSource*>(FParts->MasterSource) : nullptr;
}

// Parts() makes the holder even for a null value; Refer needs it, as it reads *FParts without a
// check.
void TClientDataSet::SetMasterSource(TDataSource* value) { Refer(Parts().MasterSource, value); }

TDataSetField* TClientDataSet::DataSetField() const {
    return FParts ? static_cast<TDataSetField*>(FParts->DataSetField) : nullptr;
}

// The conversion to TComponent happens here, while the field is whole; from then on the reference
// is compared as a component only.
void TClientDataSet::SetDataSetField(TDataSetField* value) { Refer(Parts().DataSetField, value); }

// The reference must be one of the four in FParts, since the check below looks for other uses of
// the old component only there. Setting the same value again changes nothing and leaves the
// notifications alone.
void TClientDataSet::Refer(TComponent*& reference, TComponent* value) {
    if (value == reference)
        return;
    TComponent* old = reference;
    // Overwritten before the check below, which would otherwise find the old component in this
    // very reference and never take the notification off.
    reference = value;
    // Another reference may still name the old component; it is told of its end while any does.
    const TParts& parts = *FParts;
    // If MasterSource and RemoteServer both name A, clearing the first keeps the notification
    // because RemoteServer still names A; clearing the second finds no other and removes it.
    if (old != nullptr && old != parts.MasterSource && old != parts.RemoteServer && old != parts.ConnectionBroker &&
        old != parts.DataSetField)
        RemoveFreeNotification(old);
    if (value != nullptr)
        FreeNotification(value);
}

// Clears the references directly and not through Refer: the component is going, so there is no
// notification left to manage.
void TClientDataSet::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation != TOperation::opRemove || FParts == nullptr)
        return;
    // Goes through all four without stopping at the first match, because one component may stand
    // behind several references.
    for (TComponent** reference :
         {&FParts->MasterSource, &FParts->RemoteServer, &FParts->ConnectionBroker, &FParts->DataSetField})
        if (*reference == component)
            *reference = nullptr;
}
