/*
 * Joins the two halves into one mapping, passing their data source changes on through a single
 * callback and copying half by half.
 */
#include "mapping_model/WebDavStorageDBFieldMapping.h"

#include "platform/classes/ClassBuilder.h"

using T = TWebDavStorageDBFieldMapping;

BRELT_DEFINE_CLASS(TWebDavStorageDBFieldMapping, TPersistent,
                   builder.Creatable()
                       .ReadOnlyProperty("ItemMapping", &T::ItemMapping)
                       .ReadOnlyProperty("CategoryMapping", &T::CategoryMapping))

TWebDavStorageDBFieldMapping::TWebDavStorageDBFieldMapping()
    : FItemMapping(std::make_unique<TWebDavSyncItemFMapping>()),
      FCategoryMapping(std::make_unique<TWebDavSynceCategoryFMapping>()) {
    // Looks up OnDataSourceChange at each call, because the owner can set it only after this
    // constructor has run; until then a change goes unreported.
    auto forward = [this](TDataSource* dataSource) {
        if (OnDataSourceChange)
            OnDataSourceChange(dataSource);
    };
    FItemMapping->OnDataSourceChange = forward;
    FCategoryMapping->OnDataSourceChange = forward;
}

TWebDavStorageDBFieldMapping::~TWebDavStorageDBFieldMapping() = default;

void TWebDavStorageDBFieldMapping::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const T*>(&source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // The halves are assigned in place, not replaced, so pointers from ItemMapping and
    // CategoryMapping stay valid and the forwarding callbacks remain attached.
    FItemMapping->Assign(*other->ItemMapping());
    FCategoryMapping->Assign(*other->CategoryMapping());
}
