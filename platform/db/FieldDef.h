#pragma once
// The definition of one field of a dataset's structure: its name, type and size, as a
// dataset's FieldDefs stream them (`item Name = 'ID' Attributes = [faRequired] DataType =
// ftInteger end`). A decimal type's precision (the digits in all; Size is the digits after the
// point) is kept for the definitions a database describes, and streams as the module writes
// it. The getters are virtual so that a test double can compute or refuse them.
#include "platform/classes/Collection.h"
#include "platform/classes/Set.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/CompactText.h"

#include <cstdint>
#include <string>
#include <string_view>

class TFieldDefs;

// What the definition says of the field beyond its type: hidden, read-only, required, ...
enum TFieldAttribute : std::uint8_t { faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed };
using TFieldAttributes = TSet<TFieldAttribute>;
BRELT_DECLARE_TYPEINFO(TFieldAttribute);
BRELT_DECLARE_TYPEINFO(TFieldAttributes);

class TFieldDef : public TCollectionItem {
    BRELT_CLASS(TFieldDef)

    TFieldDef();
    ~TFieldDef() override;

    virtual std::string Name() const { return FName.Str(); }
    void SetName(std::string_view value) { FName = value; }
    virtual TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value) { FDataType = value; }
    virtual int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    // 0 when none is known.
    virtual int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = static_cast<std::uint8_t>(value < 0 || value > 255 ? 0 : value); }
    TFieldAttributes Attributes() const { return TFieldAttributes::FromBits(FAttributes); }
    void SetAttributes(TFieldAttributes value) { FAttributes = static_cast<std::uint8_t>(value.Bits()); }
    // The definitions of the fields this one holds (an object type's, an array's), made when
    // first asked for, and kept in one table beside the definitions: nearly every definition
    // has none, and a module's datasets hold thousands.
    TFieldDefs* ChildDefs() const;
    bool HasChildDefs() const;

private:
    // Two words rather than four: a module's datasets hold thousands of definitions.
    TCompactText FName;
    // The type, the precision and the attributes share a word with the size: a precision has
    // at most 255 digits, and the attributes are six.
    TFieldType FDataType : 8 = TFieldType::ftUnknown;
    std::uint8_t FPrecision = 0;
    std::uint8_t FAttributes = 0;
    mutable bool FHasChildDefs = false; // it has an entry in the table of child definitions
    int FSize = 0;
};
