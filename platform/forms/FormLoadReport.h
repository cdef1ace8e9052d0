#pragma once
// What a tolerant load reports of a user's module: each object it created or filled, with its
// class as the description writes it and its line, and the values it kept as written rather
// than applied, each with its reason.
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TComponent;

// A user's module loads tolerantly, as a designer loads it: what the loader does not model is
// kept as written, never refused and never lost, and the report says what was kept. Only what
// cannot be read at all stays an error: bad syntax, a duplicate or invalid name, a number
// outside its property's type. A value that is not of its property's type (Visible = Maybe on
// a Boolean) is kept too, as Invalid: the module opens here and saves as it was, but the
// environment would not open it, which those who report the module say as an error.
enum class TKeptReason {
    NotAProperty,  // the class is fully modelled, and no property of it has that name
    NotPublished,  // the host's class, which is not fully modelled, does not publish the property
    DesignData,    // a value the class writes of its own that is no property (ExplicitLeft, DesignSize)
    UnknownClass,  // the component's class is unknown; its stand-in does not model the property
    Event,         // an event naming a method of the user's unit, which no class here has
    Unconvertible, // an identifier the type may have in the module's own units (an unknown colour)
    Invalid,       // not a value of the property's type (Visible = Maybe): the environment refuses it
    Unresolved,    // a reference to a component that was not found
    Rejected,      // the property refused the value (a reference to a component of another class)
};

struct TKeptValue {
    std::string Name; // as the description names it; inside a collection `Params[0].DataType`
    std::string Text; // the value as written
    int Line = 0;
    TKeptReason Reason = TKeptReason::NotPublished;
    // NotAProperty: the class that has no property of that name (a nested persistent's, an
    // item's, or the component's).
    TClass Class = nullptr;
    // Invalid: the column of its name, and what the value is not ("not a value of Boolean",
    // "akBogus is not an element of TAnchors").
    int Column = 0;
    std::string Why{};
};

// One object of the description (the root, children, collection items aside). A module's
// report holds one for each of its thousands of objects, so that an entry takes two words:
// the values an object kept, which most objects have none of, stand beside the entries in the
// report (TLoadReport::KeptOf).
struct TLoadedObject {
    TComponent* Component = nullptr;
    int Line = 0;           // 0 for a component only an ancestor's description names
    bool Known : 1 = false; // created or filled as a registered class, not a stand-in
    TFormObjectKind Kind : 2 = TFormObjectKind::Object;

    // As the description writes it.
    std::string_view ClassName() const;
    void SetClassName(std::string_view name);

private:
    // In the one table of the class names met, which lives as long as the process: a module
    // names a few classes, each thousands of times, and an entry outlives its description.
    std::uint32_t FClassName : 29 = 0;
};

struct TLoadReport {
    std::vector<TLoadedObject> Objects; // the root first, then in the description's order

    // The values the object (one of Objects) kept, in the order they were met.
    const std::vector<TKeptValue>& KeptOf(const TLoadedObject& object) const {
        return KeptOf(static_cast<std::size_t>(&object - Objects.data()));
    }
    const std::vector<TKeptValue>& KeptOf(std::size_t index) const;
    void Keep(std::size_t index, TKeptValue value) { FKept[index].push_back(std::move(value)); }

private:
    // By the index of the object in Objects.
    std::unordered_map<std::size_t, std::vector<TKeptValue>> FKept;
};
