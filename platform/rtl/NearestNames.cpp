/*
 * Ranks known names by their edit distance from a mistyped word and words the result as a
 * question. The distance decides first; names that merely begin with the word are tried only when
 * no name is close enough. DidYouMean takes the resulting list and gives an ending for an error
 * message.
 */
#include "platform/rtl/NearestNames.h"

#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// Folds ASCII letters only and works on bytes, so typing "e" for a two-byte "é" counts as two
// edits.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the last three rows of the table are kept: the swap looks two rows back.
int OptimalStringAlignment(std::string_view a, std::string_view b) {
    const std::size_t n = b.size();
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    // The row for an empty a: reaching the first j characters of b takes j insertions.
    for (std::size_t j = 0; j <= n; ++j)
        previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const int cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            int best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two crossed neighbours cost one edit on top of the cell two rows and two columns
            // back, so "hcek" is 1 from "chek", not 2.
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1]))
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
        }
        // Rotates the rows: before and previous move down one, and the oldest becomes current to
        // be overwritten. The newest row is therefore in previous when the loop ends.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

} // namespace

int EditDistance(std::string_view a, std::string_view b) { return OptimalStringAlignment(a, b); }

std::vector<std::string> NearestNames(std::string_view word, std::span<const std::string> names) {
    constexpr std::size_t MaxNames = 3;
    std::vector<std::string> nearest;
    if (word.empty())
        return nearest;
    for (const std::string& name : names)
        if (SameText(name, word))
            return nearest;
    // Names far longer than any word a person types are not compared: the table would be large
    // for nothing.
    constexpr std::size_t MaxCompared = 256;
    // Four letters allow one edit, six allow two. Starting best one above the limit lets the first
    // acceptable name win.
    const int allowed = std::max<int>(1, static_cast<int>(word.size()) / 3);
    int best = allowed + 1;
    for (const std::string& name : names) {
        if (name.size() > MaxCompared || word.size() > MaxCompared)
            continue;
        const int distance = EditDistance(word, name);
        if (distance > allowed)
            continue;
        // A closer name discards those gathered so far; ties are kept in the given order, without
        // repeats.
        if (distance < best) {
            best = distance;
            nearest.clear();
        }
        if (distance == best && nearest.size() < MaxNames &&
            std::find(nearest.begin(), nearest.end(), name) == nearest.end())
            nearest.push_back(name);
    }
    if (!nearest.empty() || word.size() < 3)
        return nearest;
    // Catches abbreviations: "insp" is three edits from "inspect", over its limit of one, but is
    // found here as a beginning.
    for (const std::string& name : names)
        if (name.size() > word.size() && SameText(std::string_view(name).substr(0, word.size()), word) &&
            nearest.size() < MaxNames && std::find(nearest.begin(), nearest.end(), name) == nearest.end())
            nearest.push_back(name);
    return nearest;
}

std::string DidYouMean(const std::vector<std::string>& names, std::string_view quote) {
    if (names.empty())
        return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With three names the separators are ", " and then " or "; with two, just " or ".
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text.append(quote).append(names[i]).append(quote);
    }
    return text + "?";
}
