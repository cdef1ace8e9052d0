#pragma once
// The base of the datasets: a structure (field definitions) and the persistent fields that
// joined it. No records yet: Active is stored, nothing opens. The dataset does not own its
// fields (see Field.h); it owns its field definitions, published as the collection FieldDefs.
// The getters of a field and of a field definition are virtual, for test doubles; the
// dataset's own lists are plain, so that joining and leaving stay safe whatever a double does.
#include "platform/classes/Component.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

#include <memory>
#include <string>
#include <vector>

class TStrings;

// A field as a field picker shows it: its name, type and size, and a decimal's precision
// where its definition knows it (0 otherwise).
struct TFieldDescription {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    int Precision = 0;
};

class TDataSet : public TComponent {
    BRELT_CLASS(TDataSet)

    explicit TDataSet(TComponent* owner);
    // Detaches the fields that are still in Fields.
    ~TDataSet() override;

    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }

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

private:
    TFields FFields;
    std::unique_ptr<TFieldDefs> FFieldDefs;
    bool FActive = false;
};
