#pragma once
// A client dataset's aggregates and check constraints, the collections it streams as
// `Aggregates = <item AggregateName = 'Total' Expression = 'SUM(Amount)' end>` and
// `Constraints = <item CustomConstraint = 'Amount > 0' ErrorMessage = '...' end>`.
#include "platform/classes/Collection.h"

#include <string>
#include <string_view>

// A value computed over the records: Expression, grouped GroupingLevel deep along IndexName.
class TAggregate : public TCollectionItem {
    BRELT_CLASS(TAggregate)

    TAggregate() = default;

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    const std::string& AggregateName() const { return FAggregateName; }
    void SetAggregateName(std::string_view value) { FAggregateName = value; }
    const std::string& Expression() const { return FExpression; }
    void SetExpression(std::string_view value) { FExpression = value; }
    int GroupingLevel() const { return FGroupingLevel; }
    void SetGroupingLevel(int value) { FGroupingLevel = value; }
    const std::string& IndexName() const { return FIndexName; }
    void SetIndexName(std::string_view value) { FIndexName = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }

private:
    std::string FAggregateName;
    std::string FExpression;
    std::string FIndexName;
    int FGroupingLevel = 0;
    bool FActive = false;
    bool FVisible = true;
};

class TAggregates : public TCollection {
    BRELT_CLASS(TAggregates)

    TAggregates();
};

// A condition every record must meet, the dataset's own or one the server gave.
class TCheckConstraint : public TCollectionItem {
    BRELT_CLASS(TCheckConstraint)

    TCheckConstraint() = default;

    const std::string& CustomConstraint() const { return FCustomConstraint; }
    void SetCustomConstraint(std::string_view value) { FCustomConstraint = value; }
    const std::string& ErrorMessage() const { return FErrorMessage; }
    void SetErrorMessage(std::string_view value) { FErrorMessage = value; }
    bool FromDictionary() const { return FFromDictionary; }
    void SetFromDictionary(bool value) { FFromDictionary = value; }
    const std::string& ImportedConstraint() const { return FImportedConstraint; }
    void SetImportedConstraint(std::string_view value) { FImportedConstraint = value; }

private:
    std::string FCustomConstraint;
    std::string FErrorMessage;
    std::string FImportedConstraint;
    bool FFromDictionary = true;
};

class TCheckConstraints : public TCollection {
    BRELT_CLASS(TCheckConstraints)

    TCheckConstraints();
};
