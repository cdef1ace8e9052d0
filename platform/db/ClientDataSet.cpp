/*
 * Publishes three stored settings of the in-memory dataset on top of what TDataSet publishes.
 * Their setters only store the value, so setting FileName opens no file.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TClientDataSet, TDataSet,
                   builder.Creatable()
                       .Property("FileName", &TClientDataSet::FileName, &TClientDataSet::SetFileName)
                       .Property("ReadOnly", &TClientDataSet::ReadOnly, &TClientDataSet::SetReadOnly)
                       .Property("StoreDefs", &TClientDataSet::StoreDefs, &TClientDataSet::SetStoreDefs))

TClientDataSet::TClientDataSet(TComponent* owner) : TDataSet(owner) {}
