/*
 * Holds the data source of a mapping half and reports real changes of it through a callback.
 */
#include "mapping_model/WebDavFMapping.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TWebDavFMapping, TPersistent,
                   builder.Property("DataSource", &TWebDavFMapping::GetDataSource, &TWebDavFMapping::SetDataSource))

void TWebDavFMapping::SetDataSource(TDataSource* value) {
    if (value == FDataSource)
        return;
    // Stored before the call, so a callback that reads GetDataSource sees the new value.
    FDataSource = value;
    if (OnDataSourceChange)
        OnDataSourceChange(value);
}
