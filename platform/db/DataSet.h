#pragma once
// The base of the datasets: a structure (field definitions) and the persistent fields that
// joined it, with what the environment's datasets publish in common: the filter, whether
// calculated fields compute themselves, the events of opening, editing and moving. No records
// yet: Active is stored, nothing opens, no event fires. The dataset does not own its
// fields (see Field.h); it owns its field definitions, published as the collection FieldDefs.
// The getters of a field and of a field definition are virtual, for test doubles; the
// dataset's own lists are plain, so that joining and leaving stay safe whatever a double does.
//
// A dataset whose description gave it no structure may have a source of field definitions
// (TFieldDefsSource): the first read of its FieldDefs asks it once, as a designer opens a query
// to learn its fields, whoever reads them first (a dialog, an inspector, a report).
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/classes/Set.h"
#include "platform/classes/TextTable.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

#include <memory>
#include <string>
#include <vector>

class TStrings;

// How a filter compares its texts.
enum TFilterOption : std::uint8_t { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption>;
BRELT_DECLARE_TYPEINFO(TFilterOption);
BRELT_DECLARE_TYPEINFO(TFilterOptions);

// A field as a field picker shows it: its name, type and size, and a decimal's precision
// where its definition knows it (0 otherwise).
struct TFieldDescription {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    int Precision = 0;
};

class TDataSet;

// Gives a dataset the field definitions that its description did not, the first time they are
// read. A source that cannot give any leaves the definitions as they are; what it raises (what
// the run cannot go on with) goes to the reader, and it is not asked again.
class TFieldDefsSource {
public:
    virtual void GiveFieldDefs(TDataSet& dataSet) = 0;

protected:
    ~TFieldDefsSource() = default;
};

class TDataSet : public TComponent {
    BRELT_CLASS(TDataSet)

    explicit TDataSet(TComponent* owner);
    // Detaches the fields that are still in Fields.
    ~TDataSet() override;

    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    // Asks the source of field definitions first, once, when there is one.
    TFieldDefs* FieldDefs() const {
        if (FFieldDefsSource != nullptr)
            AskFieldDefsSource();
        return FFieldDefs.get();
    }
    // The source asked on the next read of FieldDefs, in place of the one set before; null for
    // none. It must outlive the dataset, or be taken off first.
    void SetFieldDefsSource(TFieldDefsSource* source) { FFieldDefsSource = source; }
    bool HasFieldDefsSource() const { return FFieldDefsSource != nullptr; }

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    bool AutoCalcFields() const { return FAutoCalcFields; }
    void SetAutoCalcFields(bool value) { FAutoCalcFields = value; }
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool value) { FFiltered = value; }
    TFilterOptions FilterOptions() const { return TFilterOptions::FromBits(FFilterOptions); }
    void SetFilterOptions(TFilterOptions value) { FFilterOptions = static_cast<std::uint8_t>(value.Bits()); }

    TField* FindField(const std::string& fieldName) const { return FFields.FindField(fieldName); }
    // Raises EDatabaseError when there is no field of that name.
    TField* FieldByName(const std::string& fieldName) const;
    // What a field picker offers, the one rule for it: the fields, or the field definitions
    // when there are no fields, in their order.
    std::vector<TFieldDescription> FieldDescriptions() const;
    // The names of FieldDescriptions.
    void GetFieldNames(TStrings& list) const;

    // The child objects of a dataset's description are its fields.
    void ExpectChildren(std::size_t count) override { FFields.Reserve(count); }

protected:
    // The texts of the string properties (Filter, a descendant's IndexName, ...) and the
    // handlers of the events (BeforeOpen, OnCalcFields, ...): a dataset publishes dozens of
    // them, and a module of thousands of datasets sets few.
    TTextTable FTexts;
    TEventTable FEvents;

private:
    void AskFieldDefsSource() const;

    TFields FFields;
    std::unique_ptr<TFieldDefs> FFieldDefs;
    // Taken off before it is asked, so that it is asked once, and not again by a read of the
    // definitions while it gives them.
    mutable TFieldDefsSource* FFieldDefsSource = nullptr;
    std::uint8_t FFilterOptions = 0;
    bool FActive = false;
    bool FAutoCalcFields = true;
    bool FFiltered = false;
};
