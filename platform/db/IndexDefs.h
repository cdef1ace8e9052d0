/*
 * Holds index definitions as plain values: the setters store what they are given, without parsing
 * field lists or checking one property against another. The collection supplies the item class
 * through its constructor, and the properties registered for streaming use these same getters and
 * setters.
 */
#pragma once
// A dataset's index definitions, as a client dataset streams them:
// `IndexDefs = <item Name = 'ByName' Fields = 'Name' Options = [ixCaseInsensitive] end>`.
#include "platform/classes/Collection.h"
#include "platform/classes/Set.h"

#include <cstdint>
#include <string>
#include <string_view>

enum TIndexOption : std::uint8_t {
    ixPrimary,
    ixUnique,
    ixDescending,
    ixCaseInsensitive,
    ixExpression,
    ixNonMaintained
};
using TIndexOptions = TSet<TIndexOption>;
BRELT_DECLARE_TYPEINFO(TIndexOption);
BRELT_DECLARE_TYPEINFO(TIndexOptions);

class TIndexDef : public TCollectionItem {
    BRELT_CLASS(TIndexDef)

    TIndexDef() = default;

    // The reference is to the stored string, so it shows later SetName calls and must not outlive
    // the definition.
    const std::string& Name() const { return FName; }
    void SetName(std::string_view value) { FName = value; }
    // The fields the index orders by, and of them those sorted descending and without case.
    const std::string& Fields() const { return FFields; }
    // Replaces this list only; DescFields and CaseInsFields keep their text, so a caller that
    // drops a field here updates those too.
    void SetFields(std::string_view value) { FFields = value; }
    const std::string& DescFields() const { return FDescFields; }
    void SetDescFields(std::string_view value) { FDescFields = value; }
    const std::string& CaseInsFields() const { return FCaseInsFields; }
    void SetCaseInsFields(std::string_view value) { FCaseInsFields = value; }
    const std::string& Expression() const { return FExpression; }
    void SetExpression(std::string_view value) { FExpression = value; }
    const std::string& Source() const { return FSource; }
    void SetSource(std::string_view value) { FSource = value; }
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions value) { FOptions = value; }
    int GroupingLevel() const { return FGroupingLevel; }
    void SetGroupingLevel(int value) { FGroupingLevel = value; }

private:
    std::string FName;
    std::string FFields;
    std::string FDescFields;
    std::string FCaseInsFields;
    std::string FExpression;
    std::string FSource;
    TIndexOptions FOptions;
    // Matches the default registered for GroupingLevel; change the two together.
    int FGroupingLevel = 0;
};

// Adds no typed Items, so an item comes back as a TCollectionItem and the caller casts it to
// TIndexDef.
class TIndexDefs : public TCollection {
    BRELT_CLASS(TIndexDefs)

    TIndexDefs();
};
