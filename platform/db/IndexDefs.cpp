/*
 * Ties each property of an index definition to the name it streams under, and makes TIndexDefs a
 * collection whose items are of class TIndexDef. Properties are read and set through the class's
 * public getters and setters.
 */
#include "platform/db/IndexDefs.h"

#include "platform/classes/ClassBuilder.h"

// The names follow the enumerators' order in the header, from ixPrimary at 0 to ixNonMaintained at
// 5; a new option needs its name at the same position here.
BRELT_ENUM_TYPEINFO(TIndexOption, "ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive", "ixExpression",
                    "ixNonMaintained")
BRELT_SET_TYPEINFO(TIndexOptions, TIndexOption)

BRELT_DEFINE_CLASS(TIndexDef, TCollectionItem,
                   builder.Creatable()
                       .Property("Name", &TIndexDef::Name, &TIndexDef::SetName)
                       .Property("CaseInsFields", &TIndexDef::CaseInsFields, &TIndexDef::SetCaseInsFields)
                       .Property("DescFields", &TIndexDef::DescFields, &TIndexDef::SetDescFields)
                       .Property("Expression", &TIndexDef::Expression, &TIndexDef::SetExpression)
                       .Property("Fields", &TIndexDef::Fields, &TIndexDef::SetFields)
                       .Property("Options", &TIndexDef::Options, &TIndexDef::SetOptions)
                       .Default(TIndexOptions{})
                       .Property("Source", &TIndexDef::Source, &TIndexDef::SetSource)
                       .Property("GroupingLevel", &TIndexDef::GroupingLevel, &TIndexDef::SetGroupingLevel)
                       .Default(0)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TIndexDefs, TCollection, (void)builder)

TIndexDefs::TIndexDefs() : TCollection(TIndexDef::StaticClass()) {}
