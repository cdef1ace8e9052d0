#pragma once
// Where a load stands in its descriptions, and what happens there when something is wrong.
// Every error of a load is an EParserError at the place in the text it comes from, whatever
// raised it (a setter, a constructor); where a strict load fails on a value, a tolerant one
// keeps the value as written instead (TKeptAsWritten, which the reading of each property
// catches).
#include "platform/classes/Object.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormLoadReport.h"
#include "platform/forms/FormTree.h"
#include "platform/forms/ParserError.h"

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace FormLoad {

// A place in one description: its tree (which tells the line and column) and file name.
struct TPlace {
    const TFormTree* Tree;
    const std::string* FileName;
};

[[noreturn]] void Fail(const TPlace& place, TFormSpan span, const std::string& reason);

// Runs action and turns whatever it raises into an EParserError at span, keeping the message
// as the reason, so that an error from a setter or a constructor still names its place.
template <class F> [[gnu::always_inline]] inline void AtPlace(const TPlace& place, TFormSpan span, F&& action) {
    try {
        action();
    } catch (const EParserError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const Exception& e) {
        Fail(place, span, e.Message);
    } catch (const std::exception& e) {
        Fail(place, span, e.what());
    }
}

// Each description's place once, by a number: the lists of a load, which hold thousands of
// components and references, name a place by it.
class TPlaces {
public:
    // A frame placed a thousand times is read from one tree under a thousand copies of its
    // file's name, which are one place: compared by their text, the list stays as short as the
    // files of the load.
    std::uint32_t IndexOf(const TPlace& place) {
        for (std::size_t i = FPlaces.size(); i-- > 0;)
            if (FPlaces[i].Tree == place.Tree &&
                (FPlaces[i].FileName == place.FileName || *FPlaces[i].FileName == *place.FileName))
                return static_cast<std::uint32_t>(i);
        FPlaces.push_back(place);
        return static_cast<std::uint32_t>(FPlaces.size() - 1);
    }
    const TPlace& operator[](std::uint32_t index) const { return FPlaces[index]; }

private:
    std::vector<TPlace> FPlaces;
};

// What a tolerant load keeps as written instead of applying: thrown from where a strict load
// fails, caught for each property.
struct TKeptAsWritten {
    TKeptReason Reason;
    TClass Class = nullptr; // NotAProperty's (TKeptValue::Class)
    std::string Why{};      // Invalid's (TKeptValue::Why)
};

// Where a strict load fails on a value, a tolerant one keeps the value as written.
[[noreturn]] inline void Unmodelled(bool tolerant, const TPlace& place, TFormSpan span, TKeptReason reason,
                                    const std::string& message, TClass cls = nullptr) {
    if (tolerant)
        throw TKeptAsWritten{reason, cls, {}};
    Fail(place, span, message);
}

// A value that is not of its property's type: a strict load fails with message, a tolerant
// one keeps it as Invalid, saying why (what the value is not).
[[noreturn]] inline void NotOfItsType(bool tolerant, const TPlace& place, TFormSpan span, const std::string& message,
                                      std::string why) {
    if (tolerant)
        throw TKeptAsWritten{TKeptReason::Invalid, nullptr, std::move(why)};
    Fail(place, span, message);
}

// Runs set, which sets prop: what it raises is an error at span, or what a tolerant load keeps.
template <class F>
[[gnu::always_inline]] inline void Apply(bool tolerant, const TPlace& place, const TPropInfo& prop, TFormSpan span,
                                         F&& set) {
    if (tolerant) {
        // A value the property refuses is kept as written, as one it cannot take at all.
        try {
            set();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            throw TKeptAsWritten{TKeptReason::Rejected, nullptr, {}};
        }
        return;
    }
    AtPlace(place, span, [&] {
        try {
            set();
        } catch (const std::bad_variant_access&) {
            throw EPropertyError("invalid value for property " + prop.Name);
        }
    });
}

inline void SetValue(bool tolerant, const TPlace& place, TObject& holder, const TPropInfo& prop, TFormSpan span,
                     const TValue& value) {
    Apply(tolerant, place, prop, span, [&] { prop.Set(holder, value); });
}

inline void SetObject(bool tolerant, const TPlace& place, TObject& holder, const TPropInfo& prop, TFormSpan span,
                      TObject* object) {
    if (const auto set = prop.Direct.Object)
        Apply(tolerant, place, prop, span, [&] { set(prop, holder, object); });
    else
        SetValue(tolerant, place, holder, prop, span, object);
}

} // namespace FormLoad
