#pragma once
// The texts of an object's rarely set string properties, by slot: a field publishes a dozen of
// them (EditMask, DefaultExpression, KeyFields, ...) and a module of thousands of fields sets
// one or two of each, so that the object holds only those set. Each property described with
// TClassBuilder::Text has a slot of its own.
#include "platform/rtl/CompactText.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class TTextTable {
public:
    // The slot's text, or an empty one; valid until the slot is set again.
    std::string_view Get(std::uint32_t slot) const;
    // An empty text takes the slot's entry away.
    void Set(std::uint32_t slot, std::string_view text);

    // A slot no other text property has, for a property being described.
    static std::uint32_t NewSlot();

private:
    // Made with the first text: most objects have none.
    std::unique_ptr<std::vector<std::pair<std::uint32_t, TCompactText>>> FTexts;
};
