#pragma once
// Whether two trees of equal nodes (SameFormObject) stand at the same places of their texts or
// bytes, their names included: an editor moves its nodes to the changed bytes rather than
// reading them again, and must leave every node where a reading of them puts it.
#include "platform/forms/FormTree.h"

inline bool SameSpan(TFormSpan a, TFormSpan b) { return a.Begin == b.Begin && a.End == b.End; }

inline bool SamePlaces(const TFormValue& a, const TFormValue& b) {
    if (!SameSpan(a.Span, b.Span) || a.Items().size() != b.Items().size() ||
        a.CollectionItems().size() != b.CollectionItems().size())
        return false;
    for (std::size_t i = 0; i < a.Items().size(); ++i)
        if (!SamePlaces(a.Items()[i], b.Items()[i]))
            return false;
    for (std::size_t i = 0; i < a.CollectionItems().size(); ++i) {
        const TFormCollectionItem& x = a.CollectionItems()[i];
        const TFormCollectionItem& y = b.CollectionItems()[i];
        if (!SameSpan(x.Span, y.Span) || x.Properties.size() != y.Properties.size())
            return false;
        for (std::size_t j = 0; j < x.Properties.size(); ++j)
            if (!SamePlaces(x.Properties[j].Value, y.Properties[j].Value))
                return false;
    }
    return true;
}

inline bool SamePlaces(const TFormTree& ta, const TFormObject& a, const TFormTree& tb, const TFormObject& b) {
    if (!SameSpan(a.Span, b.Span) || !SameSpan(a.HeaderSpan, b.HeaderSpan) ||
        a.Properties.size() != b.Properties.size() || a.Children.size() != b.Children.size())
        return false;
    for (std::size_t i = 0; i < a.Properties.size(); ++i)
        if (!SameSpan(ta.NameSpan(a.Properties[i]), tb.NameSpan(b.Properties[i])) ||
            !SamePlaces(a.Properties[i].Value, b.Properties[i].Value))
            return false;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        if (!SamePlaces(ta, a.Children[i], tb, b.Children[i]))
            return false;
    return true;
}
