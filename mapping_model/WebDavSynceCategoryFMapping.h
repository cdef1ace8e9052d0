#pragma once
// The category half of a storage field mapping: which fields of the category dataset hold the
// synchronised data. Empty text means unmapped.
#include "mapping_model/WebDavFMapping.h"

#include <string>

class TWebDavSynceCategoryFMapping : public TWebDavFMapping {
    BRELT_CLASS(TWebDavSynceCategoryFMapping)

    void Assign(const TPersistent& source) override;

    std::string DataField;
    std::string ListTypeField;
    std::string SyncTokenField;
    std::string UsernameField;
    std::string ServiceField;
};
