#pragma once
// The definition of one field of a dataset's structure: its name, type and size, as a
// dataset's FieldDefs stream them (`item Name = 'ID' DataType = ftInteger end`). The getters
// are virtual so that a test double can compute or refuse them.
#include "platform/classes/Collection.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/CompactText.h"

#include <string>
#include <string_view>

class TFieldDef : public TCollectionItem {
    BRELT_CLASS(TFieldDef)

    TFieldDef() = default;

    virtual std::string Name() const { return FName.Str(); }
    void SetName(std::string_view value) { FName = value; }
    virtual TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value) { FDataType = value; }
    virtual int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }

private:
    // Two words rather than four: a module's datasets hold thousands of definitions.
    TCompactText FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    int FSize = 0;
};
