/*
 * Compares form trees by content, recursing from an object to its properties, their values and its
 * children, with spans consulted only to check where a probe's object stands. Two of the
 * comparisons follow a path of child indexes: objects on the way must keep their header,
 * properties and number of children, subtrees beside the path must be equal, and the object at its
 * end is judged by the caller's properties or predicate. Nothing is changed, and a comparison ends
 * at the first difference it meets.
 */
#include "platform/forms/FormTreeEquality.h"

#include <algorithm>
#include <cmath>

namespace {

// Both ends are passed to std::equal, so lists of different lengths are unequal and the longer one
// is not read past the shorter one's end.
template <class A, class B, class F> bool SameLists(const A& a, const B& b, F same) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

bool SameItem(const TFormCollectionItem& a, const TFormCollectionItem& b) {
    return a.Order == b.Order && SameLists(a.Properties, b.Properties, SameFormProperty);
}

} // namespace

bool SameFormValue(const TFormValue& a, const TFormValue& b) {
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case TFormValueKind::Integer:
        return a.Integer() == b.Integer();
    case TFormValueKind::Float:
        // 0.0 == -0.0 holds, so the sign bit is what tells the two apart. A NaN is unequal even to
        // itself.
        return a.Float() == b.Float() && std::signbit(a.Float()) == std::signbit(b.Float()) &&
               a.FloatSuffix == b.FloatSuffix;
    case TFormValueKind::String:
    case TFormValueKind::Identifier:
        return a.Text() == b.Text();
    case TFormValueKind::Set:
        // Elements are compared in written order, so [a, b] and [b, a] differ.
        return std::equal(a.SetItems().begin(), a.SetItems().end(), b.SetItems().begin(), b.SetItems().end());
    case TFormValueKind::List:
        return SameLists(a.Items(), b.Items(), SameFormValue);
    case TFormValueKind::Collection:
        return SameLists(a.CollectionItems(), b.CollectionItems(), SameItem);
    case TFormValueKind::Binary:
        return a.Bytes() == b.Bytes();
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

bool SameFormObjectEdited(const TFormObject& after, const TFormObject& before, std::span<const std::size_t> path,
                          std::span<const TFormProperty> properties) {
    if (!(after.Kind == before.Kind && after.Name == before.Name && after.ClassName == before.ClassName &&
          after.Position == before.Position))
        return false;
    // At the edited object the new properties take the place of before's own, which are not looked
    // at; the children must still be the same.
    if (path.empty())
        return SameLists(after.Properties, properties, SameFormProperty) &&
               SameLists(after.Children, before.Children, SameFormObject);
    // The index check matters because the loop below would never meet an index past the end, and
    // the edit would pass without its object being found.
    if (!SameLists(after.Properties, before.Properties, SameFormProperty) ||
        after.Children.size() != before.Children.size() || path.front() >= before.Children.size())
        return false;
    for (std::size_t i = 0; i < before.Children.size(); ++i) {
        const bool same = i == path.front()
                              ? SameFormObjectEdited(after.Children[i], before.Children[i], path.subspan(1), properties)
                              : SameFormObject(after.Children[i], before.Children[i]);
        if (!same)
            return false;
    }
    return true;
}

bool SameFormObjectAt(const TFormObject& after, const TFormObject& before, std::span<const std::size_t> path,
                      const std::function<bool(const TFormObject& after, const TFormObject& before)>& same) {
    // At the end of the path nothing is compared beforehand, not even the header, so the predicate
    // answers for the whole object, children included.
    if (path.empty())
        return same(after, before);
    if (!(after.Kind == before.Kind && after.Name == before.Name && after.ClassName == before.ClassName &&
          after.Position == before.Position) ||
        !SameLists(after.Properties, before.Properties, SameFormProperty) ||
        after.Children.size() != before.Children.size() || path.front() >= before.Children.size())
        return false;
    for (std::size_t i = 0; i < before.Children.size(); ++i) {
        const bool kept = i == path.front()
                              ? SameFormObjectAt(after.Children[i], before.Children[i], path.subspan(1), same)
                              : SameFormObject(after.Children[i], before.Children[i]);
        if (!kept)
            return false;
    }
    return true;
}

const TFormObject* EditedObjectOfProbe(const TFormObject& root, std::size_t depth, std::size_t begin, std::size_t end,
                                       const TFormObject& before, std::span<const TFormProperty> properties) {
    const TFormObject* edited = &root;
    for (std::size_t i = 0; i < depth; ++i) {
        // With depth 2 the root and its single child must both be bare wrappers, and the
        // grandchild is the candidate. The size check also makes Children[0] valid.
        if (!edited->Properties.empty() || edited->Children.size() != 1)
            return nullptr;
        edited = &edited->Children[0];
    }
    // The empty path makes the candidate itself the edited object, so its header and children are
    // held against before and its properties against the given ones.
    if (edited->Span.Begin != begin || edited->Span.End != end ||
        !SameFormObjectEdited(*edited, before, {}, properties))
        return nullptr;
    return edited;
}
