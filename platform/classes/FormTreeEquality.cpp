/*
 * Compares form trees by recursion: an object leads to its properties and children, a property to
 * its value, and a list or collection value back to further values and properties. The first
 * difference ends the comparison, and order counts, so [akLeft, akTop] differs from [akTop,
 * akLeft].
 */
#include "platform/classes/FormTreeEquality.h"

#include <algorithm>
#include <cmath>

namespace {

// Given both ends, std::equal returns false for lists of different length instead of running past
// the shorter.
template <class T, class F> bool SameLists(const std::vector<T>& a, const std::vector<T>& b, F same) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

bool SameItem(const TFormCollectionItem& a, const TFormCollectionItem& b) {
    return a.Order == b.Order && SameLists(a.Properties, b.Properties, SameFormProperty);
}

} // namespace

bool SameFormValue(const TFormValue& a, const TFormValue& b) {
    // Below, just the fields that belong to the kind are compared; 1 and 1.0 already differ here.
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case TFormValueKind::Integer:
        return a.Integer == b.Integer;
    case TFormValueKind::Float:
        // 0.0 == -0.0 holds, so the sign bit tells them apart; a NaN equals nothing, itself
        // included.
        return a.Float == b.Float && std::signbit(a.Float) == std::signbit(b.Float) && a.FloatSuffix == b.FloatSuffix;
    case TFormValueKind::String:
    case TFormValueKind::Identifier:
        return a.Text == b.Text;
    case TFormValueKind::Set:
        return a.SetItems == b.SetItems;
    case TFormValueKind::List:
        return SameLists(a.Items, b.Items, SameFormValue);
    case TFormValueKind::Collection:
        return SameLists(a.CollectionItems, b.CollectionItems, SameItem);
    case TFormValueKind::Binary:
        return a.Bytes == b.Bytes;
    }
    return false;
}

bool SameFormProperty(const TFormProperty& a, const TFormProperty& b) {
    return a.Name == b.Name && SameFormValue(a.Value, b.Value);
}

bool SameFormObject(const TFormObject& a, const TFormObject& b) {
    return a.Kind == b.Kind && a.Name == b.Name && a.ClassName == b.ClassName && a.Position == b.Position &&
           SameLists(a.Properties, b.Properties, SameFormProperty) && SameLists(a.Children, b.Children, SameFormObject);
}
