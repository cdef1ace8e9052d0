#pragma once
// The ordered list of a dataset's fields, in the order they joined it. It does not own them:
// a field adds and removes itself (TField::SetDataSet), so that the list and each field's
// DataSet() always agree. Names compare without regard to the case of A to Z.
#include <cstddef>
#include <string>
#include <vector>

class TField;

class TFields {
public:
    TFields() = default;
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // Raises EListError for an index out of range.
    TField* Fields(int index) const;
    TField* operator[](int index) const { return Fields(index); }
    int IndexOf(const TField* field) const;
    // The field of that FieldName, or null; FieldByName raises EDatabaseError instead.
    TField* FindField(const std::string& fieldName) const;
    TField* FieldByName(const std::string& fieldName) const;

    // Room for count more fields without growing, for a load about to hand a dataset its
    // fields: a list that grew by doubling would take up to twice their room, in each of a
    // module's thousands of datasets.
    void Reserve(std::size_t count) { FList.reserve(FList.size() + count); }

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    friend class TField;
    void Add(TField* field);
    void Remove(TField* field);

    std::vector<TField*> FList;
};
