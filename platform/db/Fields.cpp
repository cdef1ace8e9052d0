/*
 * Keeps borrowed field pointers in joining order and finds them by index, by pointer or by name,
 * each search running from the front. Adding and removing are left to the field itself, which is a
 * friend.
 */
#include "platform/db/Fields.h"

#include "platform/classes/TypeInfo.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <algorithm>

TField* TFields::Fields(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FList[static_cast<std::size_t>(index)];
}

int TFields::IndexOf(const TField* field) const {
    const auto found = std::find(FList.begin(), FList.end(), field);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

// The name is asked of each field at the time of the search, so a renamed field is found at once;
// of two equal names the earlier wins.
TField* TFields::FindField(const std::string& fieldName) const {
    for (TField* field : FList)
        if (SameText(field->FieldName(), fieldName))
            return field;
    return nullptr;
}

TField* TFields::FieldByName(const std::string& fieldName) const {
    TField* field = FindField(fieldName);
    if (field == nullptr)
        throw EDatabaseError("Field '" + fieldName + "' not found");
    return field;
}

// A field already in the list keeps its place.
void TFields::Add(TField* field) {
    if (IndexOf(field) >= 0)
        return;
    // Room for a dataset's usual few fields at once, rather than growing through 1, 2, 4:
    // a module loads thousands of datasets.
    if (FList.capacity() == 0)
        FList.reserve(8);
    FList.push_back(field);
}

// Later fields move down one index; a field not in the list changes nothing.
void TFields::Remove(TField* field) { std::erase(FList, field); }
