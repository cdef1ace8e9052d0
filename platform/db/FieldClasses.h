#pragma once
// The common field classes. Each fixes its DataType and its default Size, and is creatable by
// name, so that a description can hold `object Table1Name: TStringField`. Size is published
// where it means something: the length of a string field, the scale of a BCD field, the size
// of a blob field kept in memory. Other fields have Size 0.
#include "platform/db/Field.h"

class TStringField : public TField {
    BRELT_CLASS(TStringField)

    explicit TStringField(TComponent* owner);

protected:
    TStringField(TComponent* owner, TFieldType dataType, int size);
};

class TWideStringField : public TStringField {
    BRELT_CLASS(TWideStringField)

    explicit TWideStringField(TComponent* owner);
};

// A GUID as text with braces: {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}, 38 characters.
class TGuidField : public TStringField {
    BRELT_CLASS(TGuidField)

    explicit TGuidField(TComponent* owner);
};

class TIntegerField : public TField {
    BRELT_CLASS(TIntegerField)

    explicit TIntegerField(TComponent* owner);

protected:
    TIntegerField(TComponent* owner, TFieldType dataType);
};

class TSmallintField : public TIntegerField {
    BRELT_CLASS(TSmallintField)

    explicit TSmallintField(TComponent* owner);
};

class TAutoIncField : public TIntegerField {
    BRELT_CLASS(TAutoIncField)

    explicit TAutoIncField(TComponent* owner);
};

class TLargeintField : public TField {
    BRELT_CLASS(TLargeintField)

    explicit TLargeintField(TComponent* owner);
};

class TBooleanField : public TField {
    BRELT_CLASS(TBooleanField)

    explicit TBooleanField(TComponent* owner);
};

class TFloatField : public TField {
    BRELT_CLASS(TFloatField)

    explicit TFloatField(TComponent* owner);

protected:
    TFloatField(TComponent* owner, TFieldType dataType);
};

class TCurrencyField : public TFloatField {
    BRELT_CLASS(TCurrencyField)

    explicit TCurrencyField(TComponent* owner);
};

// Size is the scale: the number of digits after the decimal point.
class TBCDField : public TField {
    BRELT_CLASS(TBCDField)

    explicit TBCDField(TComponent* owner);
};

class TDateTimeField : public TField {
    BRELT_CLASS(TDateTimeField)

    explicit TDateTimeField(TComponent* owner);

protected:
    TDateTimeField(TComponent* owner, TFieldType dataType);
};

class TDateField : public TDateTimeField {
    BRELT_CLASS(TDateField)

    explicit TDateField(TComponent* owner);
};

class TTimeField : public TDateTimeField {
    BRELT_CLASS(TTimeField)

    explicit TTimeField(TComponent* owner);
};

class TBlobField : public TField {
    BRELT_CLASS(TBlobField)

    explicit TBlobField(TComponent* owner);

protected:
    TBlobField(TComponent* owner, TFieldType dataType);
};

class TMemoField : public TBlobField {
    BRELT_CLASS(TMemoField)

    explicit TMemoField(TComponent* owner);

protected:
    TMemoField(TComponent* owner, TFieldType dataType);
};

class TWideMemoField : public TMemoField {
    BRELT_CLASS(TWideMemoField)

    explicit TWideMemoField(TComponent* owner);
};
