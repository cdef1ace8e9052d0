#pragma once
// The definition of one field of a dataset's structure: its name, type and size, as a
// dataset's FieldDefs stream them (`item Name = 'ID' DataType = ftInteger end`). A decimal
// type's precision (the digits in all; Size is the digits after the point) is kept for the
// definitions a database describes; it is not streamed. The getters are virtual so that a test
// double can compute or refuse them.
#include "platform/classes/Collection.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/CompactText.h"

#include <cstdint>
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
    // 0 when none is known.
    virtual int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = static_cast<std::uint8_t>(value < 0 || value > 255 ? 0 : value); }

private:
    // Two words rather than four: a module's datasets hold thousands of definitions.
    TCompactText FName;
    // The type and the precision share a word with the size: a precision has at most 255 digits.
    TFieldType FDataType : 8 = TFieldType::ftUnknown;
    std::uint8_t FPrecision = 0;
    int FSize = 0;
};
