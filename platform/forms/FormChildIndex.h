#pragma once
// Where the root of a text form description and each of its children stand, and which child
// holds each named object, as a reader that went through the text once found them: what lets
// an editor find the object of an edit by reading only the children that may hold it.
#include "platform/forms/FormTree.h"

#include <cstdint>
#include <utility>
#include <vector>

struct TFormChildIndex {
    TFormSpan Root;
    std::vector<TFormSpan> Children;
    // For each named object below the root, the hash of its name (TTextHash, to 32 bits) and the
    // index of the child that holds it; sorted by hash, and by child within a hash.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Named;
};
