#pragma once
// A persistent field: one column of a dataset as the module describes it. A field is owned by
// its Owner (the form or data module), not by its dataset; it belongs to at most one dataset,
// whose Fields list it joins and leaves:
//   - SetDataSet from code, or SetParentComponent when the loader hands it the dataset object
//     its description is nested in;
//   - destroying the field takes it out of its dataset's Fields;
//   - destroying the dataset first detaches its fields (DataSet() becomes null) and leaves
//     them to their Owner.
// FieldName, DataType and Size are virtual so that a test double can compute or refuse them.
// The typed classes (FieldClasses.h) fix DataType; it is not a published property.
//
// The rest is what the environment's field publishes, as a designer edits it and a module
// stores it: how the value shows and is edited (DisplayLabel, DisplayWidth, Alignment,
// EditMask, Visible), what it must hold (Required, ReadOnly, the constraints), where it comes
// from (Origin, FieldKind, the lookup's KeyFields and LookupDataSet, ProviderFlags), and its
// events. Nothing of it runs: no record is read.
#include "platform/classes/Alignment.h"
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/classes/Set.h"
#include "platform/classes/TextTable.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/CompactText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TDataSet;

// Where a field's value comes from: the record, a calculation, a lookup in another dataset.
enum TFieldKind : std::uint8_t { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
// How a provider uses the field when it applies updates.
enum TProviderFlag : std::uint8_t { pfInUpdate, pfInWhere, pfInKey, pfHidden };
using TProviderFlags = TSet<TProviderFlag>;
// Whether the server gives the field's value itself.
enum TAutoRefreshFlag : std::uint8_t { arNone, arAutoInc, arDefault };
BRELT_DECLARE_TYPEINFO(TFieldKind);
BRELT_DECLARE_TYPEINFO(TProviderFlag);
BRELT_DECLARE_TYPEINFO(TProviderFlags);
BRELT_DECLARE_TYPEINFO(TAutoRefreshFlag);

class TField : public TComponent {
    BRELT_CLASS(TField)

    explicit TField(TComponent* owner, TFieldType dataType = TFieldType::ftUnknown);
    ~TField() override;

    virtual std::string FieldName() const { return FFieldName.Str(); }
    void SetFieldName(std::string_view value) { FFieldName = value; }
    virtual TFieldType DataType() const { return FDataType; }
    virtual int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    // As stored; DisplayName falls back to the field name when it is empty.
    std::string DisplayLabel() const { return std::string(FTexts.Get(DisplayLabelSlot())); }
    void SetDisplayLabel(std::string_view value) { FTexts.Set(DisplayLabelSlot(), value); }
    std::string DisplayName() const;
    // The slot of FTexts that holds the label.
    static std::uint32_t DisplayLabelSlot();

    TDataSet* DataSet() const { return FDataSet; }
    // Leaves the current dataset's Fields and joins the new one's, at the end.
    void SetDataSet(TDataSet* dataSet);

    // The characters a data-aware control gives the value: the one set, else the class's own
    // width (DefaultWidth); only a width that was set is stored.
    int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
    void SetDisplayWidth(int value) { FDisplayWidth = value < 0 ? 0 : value; }
    bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
    TAlignment Alignment() const { return static_cast<TAlignment>(FAlignment); }
    void SetAlignment(TAlignment value) { FAlignment = static_cast<std::uint8_t>(value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind value) { FFieldKind = value; }
    // Older modules say Calculated and Lookup for what FieldKind says now; they stand for it.
    bool Calculated() const { return FFieldKind == fkCalculated; }
    void SetCalculated(bool value);
    bool Lookup() const { return FFieldKind == fkLookup; }
    void SetLookup(bool value);
    bool LookupCache() const { return FLookupCache; }
    void SetLookupCache(bool value) { FLookupCache = value; }
    TProviderFlags ProviderFlags() const { return TProviderFlags::FromBits(FProviderFlags); }
    void SetProviderFlags(TProviderFlags value) { FProviderFlags = static_cast<std::uint8_t>(value.Bits()); }
    TAutoRefreshFlag AutoGenerateValue() const { return FAutoGenerateValue; }
    void SetAutoGenerateValue(TAutoRefreshFlag value) { FAutoGenerateValue = value; }
    // The dataset a lookup field looks its value up in; dropped when that dataset goes.
    // Kept in one table beside the fields, as few fields have one.
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* value);

    // A parent that is not a dataset (a stand-in for an unregistered dataset class) leaves the
    // field without one, so that such a description still loads.
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;

protected:
    // For the typed classes: their data type and default size.
    TField(TComponent* owner, TFieldType dataType, int size);
    void Notification(TComponent* component, TOperation operation) override;
    // The width shown when none was set: ten characters.
    virtual int DefaultWidth() const { return 10; }

    // The texts of the rarely set string properties (Origin, EditMask, KeyFields, ...) and
    // the handlers of the events, each made with its first entry: a module holds thousands of
    // fields, most of which set none of them.
    TTextTable FTexts;
    TEventTable FEvents;

private:
    // Two words rather than four: a module holds thousands of fields, their names short.
    TCompactText FFieldName;
    TDataSet* FDataSet = nullptr;
    int FSize = 0;
    int FDisplayWidth = 0;
    // The small values share a word: a module holds thousands of fields.
    TFieldType FDataType : 8;
    std::uint8_t FAlignment = taLeftJustify;
    TFieldKind FFieldKind = fkData;
    TAutoRefreshFlag FAutoGenerateValue = arNone;
    std::uint8_t FProviderFlags = TProviderFlags{pfInWhere, pfInUpdate}.Bits();
    bool FVisible : 1 = true;
    bool FReadOnly : 1 = false;
    bool FRequired : 1 = false;
    bool FLookupCache : 1 = false;
    // Whether the table of lookup datasets (Field.cpp) holds one of this field's: few fields
    // are lookup fields, and a module holds thousands.
    bool FHasLookupDataSet : 1 = false;
};
