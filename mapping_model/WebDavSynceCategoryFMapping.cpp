/*
 * Publishes the category half's field names as properties and copies them from another category
 * half.
 */
#include "mapping_model/WebDavSynceCategoryFMapping.h"

#include "platform/classes/ClassBuilder.h"

using T = TWebDavSynceCategoryFMapping;

// A new field needs an entry here and a line in Assign; without that line, SetFieldMapping on the
// storage component would leave the old value in place.
BRELT_DEFINE_CLASS(TWebDavSynceCategoryFMapping, TWebDavFMapping,
                   builder.Creatable()
                       .DataProperty("DataField", &T::DataField)
                       .DataProperty("ListTypeField", &T::ListTypeField)
                       .DataProperty("SyncTokenField", &T::SyncTokenField)
                       .DataProperty("UsernameField", &T::UsernameField)
                       .DataProperty("ServiceField", &T::ServiceField))

void TWebDavSynceCategoryFMapping::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const T*>(&source);
    if (other == nullptr) {
        TWebDavFMapping::Assign(source);
        return;
    }
    // The data source changes first, so the callback runs while the names below still hold their
    // old values.
    SetDataSource(other->GetDataSource());
    DataField = other->DataField;
    ListTypeField = other->ListTypeField;
    SyncTokenField = other->SyncTokenField;
    UsernameField = other->UsernameField;
    ServiceField = other->ServiceField;
}
