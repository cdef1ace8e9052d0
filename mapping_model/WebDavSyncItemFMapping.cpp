/*
 * Publishes the item half's data source fields as named properties and copies them from another
 * item half.
 */
#include "mapping_model/WebDavSyncItemFMapping.h"

#include "platform/classes/ClassBuilder.h"

using T = TWebDavSyncItemFMapping;

BRELT_DEFINE_CLASS(TWebDavSyncItemFMapping, TWebDavFMapping,
                   builder.Creatable()
                       .DataProperty("ContentTypeField", &T::ContentTypeField)
                       .DataProperty("ItemStateField", &T::ItemStateField)
                       .DataProperty("ForeignKeyAlias", &T::ForeignKeyAlias)
                       .DataProperty("PathField", &T::PathField)
                       .DataProperty("DataField", &T::DataField)
                       .DataProperty("ETagField", &T::ETagField)
                       .DataProperty("CreationDateField", &T::CreationDateField)
                       .DataProperty("ModifiedDateField", &T::ModifiedDateField))

void TWebDavSyncItemFMapping::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const T*>(&source);
    // A source of any other class, a category half included, is left to the inherited Assign, and
    // no field is copied here.
    if (other == nullptr) {
        TWebDavFMapping::Assign(source);
        return;
    }
    // Goes through the setter so that the storage component hears of the new data source and
    // watches it. The source's callback is not copied, since it serves the source's own owner.
    SetDataSource(other->GetDataSource());
    // Empty names are copied too: a PathField of "Path" becomes empty when the source's is empty.
    ContentTypeField = other->ContentTypeField;
    ItemStateField = other->ItemStateField;
    ForeignKeyAlias = other->ForeignKeyAlias;
    PathField = other->PathField;
    DataField = other->DataField;
    ETagField = other->ETagField;
    CreationDateField = other->CreationDateField;
    ModifiedDateField = other->ModifiedDateField;
}
