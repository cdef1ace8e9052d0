/*
 * Describes the aggregate and check constraint items to the class system, so that a description
 * can set their properties by name through the getters and setters given here. Each collection
 * only hands its item class up to TCollection and adds no properties of its own.
 */
#include "platform/db/Aggregates.h"

#include "platform/classes/ClassBuilder.h"

// Default applies to the property just before it and repeats the member initializer in the header
// (GroupingLevel 0, Visible true). Change both together: a property that a description leaves out
// keeps the initializer's value.
BRELT_DEFINE_CLASS(TAggregate, TCollectionItem,
                   builder.Creatable()
                       .Property("Active", &TAggregate::Active, &TAggregate::SetActive)
                       .Default(false)
                       .Property("AggregateName", &TAggregate::AggregateName, &TAggregate::SetAggregateName)
                       .Property("Expression", &TAggregate::Expression, &TAggregate::SetExpression)
                       .Property("GroupingLevel", &TAggregate::GroupingLevel, &TAggregate::SetGroupingLevel)
                       .Default(0)
                       .Property("IndexName", &TAggregate::IndexName, &TAggregate::SetIndexName)
                       .Property("Visible", &TAggregate::Visible, &TAggregate::SetVisible)
                       .Default(true)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TAggregates, TCollection, (void)builder)

BRELT_DEFINE_CLASS(
    TCheckConstraint, TCollectionItem,
    builder.Creatable()
        .Property("CustomConstraint", &TCheckConstraint::CustomConstraint, &TCheckConstraint::SetCustomConstraint)
        .Property("ErrorMessage", &TCheckConstraint::ErrorMessage, &TCheckConstraint::SetErrorMessage)
        .Property("FromDictionary", &TCheckConstraint::FromDictionary, &TCheckConstraint::SetFromDictionary)
        .Default(true)
        .Property("ImportedConstraint", &TCheckConstraint::ImportedConstraint, &TCheckConstraint::SetImportedConstraint)
        .FullyModelled())
BRELT_DEFINE_CLASS(TCheckConstraints, TCollection, (void)builder)

TAggregates::TAggregates() : TCollection(TAggregate::StaticClass()) {}

TCheckConstraints::TCheckConstraints() : TCollection(TCheckConstraint::StaticClass()) {}
