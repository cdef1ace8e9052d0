/*
 * Registers a parameter's streamed properties and makes TParams a collection whose items are of
 * class TParam. The numeric properties have a registered default of 0, equal to the initial values
 * of their fields, while type and direction have none.
 */
#include "platform/db/Params.h"

#include "platform/classes/ClassBuilder.h"

// In the order of TParamType's enumerators, ptUnknown at 0 to ptResult at 4; keep both lists in
// step.
BRELT_ENUM_TYPEINFO(TParamType, "ptUnknown", "ptInput", "ptOutput", "ptInputOutput", "ptResult")

// A parameter writes its type and direction whatever they are, as modules show them
// (DataType = ftUnknown, ParamType = ptUnknown).
BRELT_DEFINE_CLASS(TParam, TCollectionItem,
                   builder.Creatable()
                       .Property("DataType", &TParam::DataType, &TParam::SetDataType)
                       .NoDefault()
                       .Property("Name", &TParam::Name, &TParam::SetName)
                       .Property("NumericScale", &TParam::NumericScale, &TParam::SetNumericScale)
                       .Default(0)
                       .Property("ParamType", &TParam::ParamType, &TParam::SetParamType)
                       .NoDefault()
                       .Property("Precision", &TParam::Precision, &TParam::SetPrecision)
                       .Default(0)
                       .Property("Size", &TParam::Size, &TParam::SetSize)
                       .Default(0)
                       .Property("Value", &TParam::Value, &TParam::SetValue)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TParams, TCollection, (void)builder)

TParams::TParams() : TCollection(TParam::StaticClass()) {}

// The cast checks the item's class on every call, so an item that is not a TParam gives null
// rather than a wrongly typed pointer.
TParam* TParams::Items(int index) const { return ObjectCast<TParam>(TCollection::Items(index)); }
