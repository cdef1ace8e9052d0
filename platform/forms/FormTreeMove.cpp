/*
 * Rewrites a tree in place after its text has changed: names and text values are pointed into the
 * new buffer and spans are shifted, by one recursive walk over objects, properties and values. An
 * edit first copies the read-back properties into the tree's arena, then moves the old tree, moves
 * the copies by a shift of their own, attaches them and hands over the new text. A move must be
 * applied once to a node, since a second pass would shift its spans again.
 */
#include "platform/forms/FormTreeMove.h"

namespace {

std::string_view MoveView(std::string_view view, const TFormTextMove& move) {
    if (view.empty())
        return view;
    // Addresses are compared as integers because the view may lie in another buffer than the old
    // text, and ordering unrelated pointers has no specified result. The old bytes are not read.
    const auto at = reinterpret_cast<std::uintptr_t>(view.data());
    const auto old = reinterpret_cast<std::uintptr_t>(move.OldText);
    if (at < old || at + view.size() > old + move.OldSize)
        return view;
    // With ChangedEnd 10 and Delta 3, a view at offset 12 lands at 15 of the new text; one at
    // offset 4 keeps its offset but still changes buffer.
    const auto offset = static_cast<std::uint32_t>(at - old);
    return {move.NewText + move.Begin(offset), view.size()};
}

TFormSpan MoveSpan(TFormSpan span, const TFormTextMove& move) { return {move.Begin(span.Begin), move.End(span.End)}; }

// A value hands out its lists read-only, so that a reader cannot change a tree it shares; they
// are of the tree's own arena, which the mover may change.
template <class T> T* Mutable(const T* nodes) { return const_cast<T*>(nodes); }

void MoveValue(TFormValue& value, const TFormTextMove& move) {
    // Taken before the switch, because the text and binary cases assign a whole new value and
    // would lose the old span; it is put back at the end.
    const TFormSpan span = MoveSpan(value.Span, move);
    switch (value.Kind) {
    case TFormValueKind::Integer:
    case TFormValueKind::Float:
        break;
    case TFormValueKind::String:
        value = TFormValue::OfString(MoveView(value.Text(), move));
        break;
    case TFormValueKind::Identifier:
        value = TFormValue::OfIdentifier(MoveView(value.Text(), move));
        break;
    case TFormValueKind::Binary:
        value = TFormValue::OfBinary(MoveView(value.Bytes(), move));
        break;
    case TFormValueKind::Set: {
        const auto items = value.SetItems();
        std::string_view* item = Mutable(items.data());
        for (std::size_t i = 0; i < items.size(); ++i)
            item[i] = MoveView(item[i], move);
        break;
    }
    case TFormValueKind::List: {
        const auto items = value.Items();
        TFormValue* item = Mutable(items.data());
        for (std::size_t i = 0; i < items.size(); ++i)
            MoveValue(item[i], move);
        break;
    }
    case TFormValueKind::Collection: {
        const auto items = value.CollectionItems();
        TFormCollectionItem* item = Mutable(items.data());
        for (std::size_t i = 0; i < items.size(); ++i) {
            item[i].Span = MoveSpan(item[i].Span, move);
            MoveFormProperties(item[i].Properties, move);
        }
        break;
    }
    }
    value.Span = span;
}

} // namespace

void MoveFormProperties(TFormRange<TFormProperty> properties, const TFormTextMove& move) {
    for (TFormProperty& prop : properties) {
        prop.Name = MoveView(prop.Name, move);
        MoveValue(prop.Value, move);
    }
}

void MoveFormObject(TFormObject& object, const TFormTextMove& move) {
    object.Name = MoveView(object.Name, move);
    object.ClassName = MoveView(object.ClassName, move);
    object.HeaderSpan = MoveSpan(object.HeaderSpan, move);
    object.Span = MoveSpan(object.Span, move);
    MoveFormProperties(object.Properties, move);
    for (TFormObject& child : object.Children)
        MoveFormObject(child, move);
}

TReadBackObject CopyReadBackObject(const TFormObject& edited, const TFormTree& readBack, std::size_t begin,
                                   TFormArena& arena) {
    TFormRange<TFormProperty> properties = arena.Make<TFormProperty>(edited.Properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
        properties[i] = CopyFormProperty(edited.Properties[i], arena, readBack.Text());
    return {properties, readBack.Text(), begin};
}

void PlaceEditedObject(TFormTree& tree, std::span<const std::size_t> path, const TReadBackObject& readBack,
                       std::size_t objectBegin, const TFormTextMove& rest, std::shared_ptr<const std::string> text) {
    MoveFormObject(tree.Root(), rest);
    // The copies have offsets of the read-back text, so they need their own move. ChangedEnd 0
    // shifts every start: if the object begins at 20 there and at 500 here, Delta is 480 and a
    // name at 26 goes to 506.
    MoveFormProperties(readBack.Properties,
                       {readBack.Text.data(), readBack.Text.size(), text->data(), 0,
                        static_cast<std::int64_t>(objectBegin) - static_cast<std::int64_t>(readBack.Begin)});
    // Attached only after the tree has moved, or the walk above would also shift these spans by
    // the other move.
    FormObjectAt(tree.Root(), path).Properties = readBack.Properties;
    // The text goes last, as its data pointer is needed above. Moving the shared pointer leaves
    // the string where it is, so the new views stay valid.
    tree.ReplaceText(std::move(text));
}
