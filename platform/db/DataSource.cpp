/*
 * Publishes the data source and keeps its link to a dataset. SetDataSet moves the free
 * notification from the old dataset to the new one, and Notification clears the link when the
 * dataset goes first.
 */
#include "platform/db/DataSource.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DataSet.h"

BRELT_DEFINE_CLASS(TDataSource, TComponent,
                   builder.Creatable()
                       .Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
                       .Default(true)
                       .Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
                       .Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
                       .Default(true)
                       .Event("OnDataChange", &TDataSource::FEvents, "TDataChangeEvent")
                       .Event("OnStateChange", &TDataSource::FEvents)
                       .Event("OnUpdateData", &TDataSource::FEvents)
                       .FullyModelled())

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSet* TDataSource::DataSet() const { return static_cast<TDataSet*>(FDataSet); }

// Setting the same dataset again returns early, so its notification is neither dropped nor asked
// for twice.
void TDataSource::SetDataSet(TDataSet* value) {
    if (value == DataSet())
        return;
    // Must come before FDataSet is overwritten, while the old dataset is still known.
    if (FDataSet != nullptr)
        RemoveFreeNotification(FDataSet);
    FDataSet = value;
    if (FDataSet != nullptr)
        FreeNotification(FDataSet);
}

// Compares plain component pointers and converts nothing, as the dataset may be partly destroyed
// by now.
void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FDataSet)
        FDataSet = nullptr;
}
