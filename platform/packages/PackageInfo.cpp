/*
 * Parses a package information resource line by line, strictly in the order flags, requires,
 * contains, name. ReadPackageInfo drives one TResourceTextReader through the text; ReadValue takes
 * the lines that hold a keyword and one value, and ParseFlags turns flag words into bits. The
 * first departure from the format goes to the reader's Fail, which the code relies on not to
 * return.
 */
#include "platform/packages/PackageInfo.h"

#include "platform/classes/TypeInfo.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace {

using TFlagName = std::pair<std::string_view, unsigned>;

// The order of the entries is part of the format: ParseFlags accepts flags only in this order.
constexpr std::array<TFlagName, 3> PackageFlagNames = {{
    {"designonly", pfDesignOnly},
    {"runonly", pfRunOnly},
    {"ignoredupunits", pfIgnoreDupUnits},
}};

constexpr std::array<TFlagName, 3> UnitFlagNames = {{
    {"main", ufMainUnit},
    {"weak", ufWeakUnit},
    {"implicit", ufImplicitUnit},
}};

// The flags that the words name, each known, at most once and in table order.
unsigned ParseFlags(const TResourceTextReader& reader, std::span<const std::string_view> words,
                    std::span<const TFlagName> names) {
    // The search for each word starts behind the entry the last one matched, which refuses
    // repeated and misplaced words with one test. After "runonly" only "ignoredupunits" is left,
    // so "runonly designonly" fails at its second word.
    unsigned flags = 0;
    auto next = names.begin(); // the first entry that the next word may name
    for (std::string_view word : words) {
        auto it = std::find_if(next, names.end(), [&](const TFlagName& f) { return f.first == word; });
        if (it == names.end())
            reader.Fail("unknown, repeated or misplaced flag \"" + std::string(word) + "\"");
        flags |= it->second;
        next = it + 1;
    }
    return flags;
}

// The value of a line "<keyword> <value>".
std::string_view ReadValue(TResourceTextReader& reader, std::string_view keyword) {
    std::string_view line = reader.ReadLine("\"" + std::string(keyword) + "\"");
    std::vector<std::string_view> words = reader.Words(line);
    // The count is tested before words[0] is read, so an empty line fails here too.
    if (words.size() != 2 || words[0] != keyword)
        reader.Fail("expected \"" + std::string(keyword) + "\" and one value, got \"" + std::string(line) + "\"");
    return words[1];
}

// Compares with each item so far through SameText, the rule by which the loader compares names, so
// two spellings it would take for one package or unit cannot both stand in a list.
template <class T, class Name> bool HasName(const std::vector<T>& items, std::string_view name, Name nameOf) {
    return std::any_of(items.begin(), items.end(),
                       [&](const T& item) { return SameText(nameOf(item), std::string(name)); });
}

} // namespace

TPackageInfo ReadPackageInfo(std::string_view bytes, const std::string& source) {
    TResourceTextReader reader(bytes, "PACKAGEINFO", source);
    TPackageInfo info;

    std::string_view flagsLine = reader.ReadLine("\"flags\"");
    std::vector<std::string_view> flags = reader.Words(flagsLine);
    // Also guarantees the one element that subspan(1) skips below; a line of "flags" alone leaves
    // no words and gives 0.
    if (flags.empty() || flags[0] != "flags")
        reader.Fail("expected \"flags\", got \"" + std::string(flagsLine) + "\"");
    info.Flags = ParseFlags(reader, std::span(flags).subspan(1), PackageFlagNames);

    const std::size_t requiredCount = reader.ParseCount(ReadValue(reader, "requires"), MaxRequiredPackages);
    for (std::size_t i = 0; i < requiredCount; ++i) {
        std::string_view name = reader.ReadLine("required package " + std::to_string(i + 1));
        if (!IsPackageFileName(name))
            reader.Fail("\"" + std::string(name) + "\" is not a package file name");
        if (HasName(info.Requires, name, [](const std::string& n) { return n; }))
            reader.Fail("package " + std::string(name) + " is required twice");
        info.Requires.emplace_back(name);
    }

    // The limit goes to ParseCount, so the number is bounded before the loop relies on it.
    const std::size_t containedCount = reader.ParseCount(ReadValue(reader, "contains"), MaxContainedUnits);
    if (containedCount == 0)
        reader.Fail("a package contains at least one unit");
    bool haveMain = false;
    for (std::size_t i = 0; i < containedCount; ++i) {
        std::vector<std::string_view> words = reader.Words(reader.ReadLine("contained unit " + std::to_string(i + 1)));
        if (words.empty() || !IsUnitName(words[0]))
            reader.Fail("\"" + std::string(words.empty() ? "" : words[0]) + "\" is not a unit name");
        if (HasName(info.Contains, words[0], [](const TContainedUnit& u) { return u.Name; }))
            reader.Fail("unit " + std::string(words[0]) + " is contained twice");
        TContainedUnit unit{std::string(words[0]), ParseFlags(reader, std::span(words).subspan(1), UnitFlagNames)};
        // A main unit is optional here; only a second one is refused.
        if ((unit.Flags & ufMainUnit) != 0) {
            if (haveMain)
                reader.Fail("a second main unit, " + unit.Name);
            haveMain = true;
        }
        info.Contains.push_back(std::move(unit));
    }

    info.Name = std::string(ReadValue(reader, "name"));
    if (!IsUnitName(info.Name))
        reader.Fail("\"" + info.Name + "\" is not a package name");
    // The name must be the last line, so that text appended to a valid resource is not silently
    // ignored.
    if (!reader.AtEnd()) {
        reader.ReadLine("");
        reader.Fail("a line after the package name");
    }
    return info;
}
