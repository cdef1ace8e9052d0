#pragma once
// What both halves of a field mapping share: the data source whose dataset holds the mapped
// fields. A half tells its mapping when the data source changes, so that the component that
// owns the mapping can watch the data source and drop it when it is destroyed.
#include "platform/classes/Persistent.h"
#include "platform/db/DataSource.h"

#include <functional>

class TWebDavFMapping : public TPersistent {
    BRELT_CLASS(TWebDavFMapping)

    TDataSource* GetDataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* value);

    // Called with the new data source after every change; set by the owning mapping.
    std::function<void(TDataSource*)> OnDataSourceChange;

private:
    TDataSource* FDataSource = nullptr;
};
