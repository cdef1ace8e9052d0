#pragma once
// A dataset's parameters, as a query or a client dataset streams them:
// `Params = <item DataType = ftInteger Name = 'ID' ParamType = ptInput Value = 1 end>`. A
// parameter's value is a Variant: what the module says, a number, a string, Null.
#include "platform/classes/Collection.h"
#include "platform/db/FieldType.h"

#include <cstdint>
#include <string>
#include <string_view>

// Which way a parameter's value goes between the dataset and the server.
enum TParamType : std::uint8_t { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
BRELT_DECLARE_TYPEINFO(TParamType);

class TParam : public TCollectionItem {
    BRELT_CLASS(TParam)

    TParam() = default;

    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value) { FDataType = value; }
    const std::string& Name() const { return FName; }
    void SetName(std::string_view value) { FName = value; }
    int NumericScale() const { return FNumericScale; }
    void SetNumericScale(int value) { FNumericScale = value; }
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType value) { FParamType = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    const TVariantValue& Value() const { return FValue; }
    void SetValue(const TVariantValue& value) { FValue = value; }

private:
    std::string FName;
    TVariantValue FValue;
    int FNumericScale = 0;
    int FPrecision = 0;
    int FSize = 0;
    TFieldType FDataType = TFieldType::ftUnknown;
    TParamType FParamType = ptUnknown;
};

class TParams : public TCollection {
    BRELT_CLASS(TParams)

    TParams();

    // Null only for an item of another class that Insert took.
    TParam* Items(int index) const;
};
