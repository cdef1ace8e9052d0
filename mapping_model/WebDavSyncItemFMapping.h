#pragma once
// The item half of a storage field mapping. ForeignKeyAlias joins items to categories: the
// item field, "=", and the category field it refers to.
#include "mapping_model/WebDavFMapping.h"

#include <string>

class TWebDavSyncItemFMapping : public TWebDavFMapping {
    BRELT_CLASS(TWebDavSyncItemFMapping)

    void Assign(const TPersistent& source) override;

    std::string ContentTypeField;
    std::string ItemStateField;
    std::string ForeignKeyAlias;
    std::string PathField;
    std::string DataField;
    std::string ETagField;
    std::string CreationDateField;
    std::string ModifiedDateField;
};
