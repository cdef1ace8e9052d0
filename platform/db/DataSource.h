#pragma once
// Links data-aware components to a dataset. The reference is dropped when the dataset is
// destroyed first (free notification), so that DataSet() never dangles. Its events are
// stored as the module names them.
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"

class TDataSet;

class TDataSource : public TComponent {
    BRELT_CLASS(TDataSource)

    explicit TDataSource(TComponent* owner);

    TDataSet* DataSet() const;
    void SetDataSet(TDataSet* value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool value) { FAutoEdit = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // OnDataChange, OnStateChange, OnUpdateData; stored, never fired.
    TEventTable FEvents;
    // Kept as the component, because the notification arrives when only that part of the
    // dataset is left: comparing with a TDataSet* then would convert a destroyed object.
    TComponent* FDataSet = nullptr;
    bool FEnabled = true;
    bool FAutoEdit = true;
};
