#include "platform/db/FieldDefs.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DatabaseError.h"

#include <typeinfo>

BRELT_DEFINE_CLASS(TFieldDefs, TCollection, (void)builder)

TFieldDefs::TFieldDefs() : TCollection(TFieldDef::StaticClass()) {}

TFieldDef* TFieldDefs::Add(const std::string& name, TFieldType dataType, int size, int precision) {
    TFieldDef* def = AddFieldDef();
    def->SetName(name);
    def->SetDataType(dataType);
    def->SetSize(size);
    def->SetPrecision(precision);
    return def;
}

TFieldDef* TFieldDefs::AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }

TFieldDef* TFieldDefs::Items(int index) const {
    TCollectionItem* item = TCollection::Items(index);
    // Nearly every item is a plain TFieldDef, and the dialog asks for every item of a large
    // dataset many times in one validation: the exact type answers without the search of the
    // class hierarchy that the cast makes.
    if (item != nullptr && typeid(*item) == typeid(TFieldDef))
        return static_cast<TFieldDef*>(item);
    return ObjectCast<TFieldDef>(item);
}

int TFieldDefs::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const TFieldDef* def = Items(i);
        if (def != nullptr && SameText(def->Name(), name))
            return i;
    }
    return -1;
}

TFieldDef* TFieldDefs::Find(const std::string& name) const {
    const int index = IndexOf(name);
    if (index < 0)
        throw EDatabaseError("Field '" + name + "' not found");
    return Items(index);
}
