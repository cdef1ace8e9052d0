#pragma once
// A dataset's field definitions, in order: the collection that streams as
// `FieldDefs = <item Name = 'ID' DataType = ftInteger end>`. It owns its items. Names compare
// without regard to the case of A to Z.
#include "platform/classes/Collection.h"
#include "platform/db/FieldDef.h"

#include <string>

class TFieldDefs : public TCollection {
    BRELT_CLASS(TFieldDefs)

    TFieldDefs();

    using TCollection::Add;
    using TCollection::IndexOf;
    TFieldDef* Add(const std::string& name, TFieldType dataType, int size = 0, int precision = 0);
    TFieldDef* AddFieldDef();
    // Null only for an item of another class that Insert took.
    TFieldDef* Items(int index) const;
    // The index of the definition of that name, or -1; Find raises EDatabaseError instead.
    int IndexOf(const std::string& name) const;
    TFieldDef* Find(const std::string& name) const;
};
