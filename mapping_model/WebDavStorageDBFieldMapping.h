#pragma once
// The mapping that a storage component publishes: an item half and a category half, owned for
// the mapping's whole life. The halves stream as FieldMapping.ItemMapping.DataField and so on.
#include "mapping_model/WebDavSyncItemFMapping.h"
#include "mapping_model/WebDavSynceCategoryFMapping.h"

#include <functional>
#include <memory>

class TWebDavStorageDBFieldMapping : public TPersistent {
    BRELT_CLASS(TWebDavStorageDBFieldMapping)

    TWebDavStorageDBFieldMapping();
    ~TWebDavStorageDBFieldMapping() override;

    TWebDavSyncItemFMapping* ItemMapping() const { return FItemMapping.get(); }
    TWebDavSynceCategoryFMapping* CategoryMapping() const { return FCategoryMapping.get(); }

    void Assign(const TPersistent& source) override;

    // Called when either half's data source changes; the owning component watches it.
    std::function<void(TDataSource*)> OnDataSourceChange;

private:
    std::unique_ptr<TWebDavSyncItemFMapping> FItemMapping;
    std::unique_ptr<TWebDavSynceCategoryFMapping> FCategoryMapping;
};
