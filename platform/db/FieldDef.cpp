/*
 * Makes the field definition creatable by name and publishes its three values, each read and
 * written through its getter and setter.
 */
#include "platform/db/FieldDef.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TFieldDef, TCollectionItem,
                   builder.Creatable()
                       .Property("Name", &TFieldDef::Name, &TFieldDef::SetName)
                       .Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType)
                       .Property("Size", &TFieldDef::Size, &TFieldDef::SetSize))
