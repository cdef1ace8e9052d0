#pragma once
// Moves the nodes of a parsed tree to where their bytes stand in a changed text, so that an
// editor that replaced a few bytes of a large text keeps its tree without reading the text
// again. After the bytes [Changed, ChangedEnd) of the old text became other bytes, a node that
// starts at or after ChangedEnd, or ends after it, moves by Delta; every view of the old text
// becomes a view of the same bytes in the new one (which may be the old string, grown or
// shrunk in place, or another). Nodes inside the changed bytes are not the caller's to keep:
// it replaces them by nodes read from the new bytes.
//
// Views of bytes outside the old text (decoded strings in the arena, literals) stay as they
// are. The lists of the tree must be of its own arena, as those of a parser's tree are.
#include "platform/forms/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct TFormTextMove {
    const char* OldText = nullptr; // where the old text's bytes were (only compared with)
    std::size_t OldSize = 0;
    const char* NewText = nullptr;
    std::uint32_t ChangedEnd = 0; // old offsets from here on move
    std::int64_t Delta = 0;

    std::uint32_t Begin(std::uint32_t offset) const {
        return offset >= ChangedEnd ? static_cast<std::uint32_t>(offset + Delta) : offset;
    }
    // An end at ChangedEnd belongs to what comes before the changed bytes, which stays.
    std::uint32_t End(std::uint32_t offset) const {
        return offset > ChangedEnd ? static_cast<std::uint32_t>(offset + Delta) : offset;
    }
};

void MoveFormObject(TFormObject& object, const TFormTextMove& move);

// The object at path (child indexes from root, as the editors name an edited object); Object is
// TFormObject or const TFormObject.
template <class Object> Object& FormObjectAt(Object& root, std::span<const std::size_t> path) {
    Object* object = &root;
    for (const std::size_t index : path)
        object = &object->Children[index];
    return *object;
}
void MoveFormProperties(TFormRange<TFormProperty> properties, const TFormTextMove& move);

// An editor's read-back of one edited object: its properties copied into the arena of the tree
// the editor keeps, still viewing the read-back's text, in which the object's bytes begin at
// Begin. Made before the editor changes its text, so that running out of memory leaves the tree
// and the text as they were.
struct TReadBackObject {
    TFormRange<TFormProperty> Properties;
    std::string_view Text;
    std::size_t Begin = 0;
};
TReadBackObject CopyReadBackObject(const TFormObject& edited, const TFormTree& readBack, std::size_t begin,
                                   TFormArena& arena);

// The end of an edit of the object at path (child indexes from the root), once the editor's
// text became text: the tree's nodes move as rest says, and the object takes the read-back's
// properties, moved to where its bytes now begin (objectBegin); the tree then holds text.
void PlaceEditedObject(TFormTree& tree, std::span<const std::size_t> path, const TReadBackObject& readBack,
                       std::size_t objectBegin, const TFormTextMove& rest, std::shared_ptr<const std::string> text);
