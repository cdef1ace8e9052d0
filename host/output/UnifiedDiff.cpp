#include "host/output/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t Context = 3;
// An edit of more lines than this is written as the whole changed stretch taken out and put in
// again, rather than searched for the shortest one, whose cost grows with its square.
constexpr std::ptrdiff_t MaxSearchedEdit = 2000;

// The lines of a text, each with its LF; the last without one when the text does not end so.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

enum class TOp : char { Same = ' ', Removed = '-', Added = '+' };

// A line of the old text, of the new one, or of both, with where it stands in each: its index
// there, or for a line the other text lacks, the index of the line it comes before.
struct TStep {
    TOp Op;
    std::size_t Before;
    std::size_t After;
};

// The shortest edit of a[0, n) into b[0, m) (Myers's greedy search, each round's furthest
// reaches kept to walk back), appended to steps with the indexes offset by base.
void ShortestEdit(const std::vector<std::string_view>& a, std::size_t aBase, std::size_t n,
                  const std::vector<std::string_view>& b, std::size_t bBase, std::size_t m, std::vector<TStep>& steps) {
    const auto N = static_cast<std::ptrdiff_t>(n);
    const auto M = static_cast<std::ptrdiff_t>(m);
    const std::ptrdiff_t most = std::min(N + M, MaxSearchedEdit);
    // reach[d] holds, for each diagonal k = x - y in [-d, d], the furthest x of round d.
    std::vector<std::vector<std::ptrdiff_t>> reach;
    std::vector<std::ptrdiff_t> v(2 * static_cast<std::size_t>(most) + 3, 0);
    const std::ptrdiff_t offset = most + 1;
    std::ptrdiff_t found = -1;
    for (std::ptrdiff_t d = 0; d <= most && found < 0; ++d) {
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                              : v[offset + k - 1] + 1;
            std::ptrdiff_t y = x - k;
            while (x < N && y < M && a[aBase + x] == b[bBase + y]) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x >= N && y >= M) {
                found = d;
                break;
            }
        }
        reach.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
    }
    std::vector<TStep> backwards;
    if (found < 0) {
        for (std::size_t j = m; j-- > 0;)
            backwards.push_back({TOp::Added, aBase + n, bBase + j});
        for (std::size_t i = n; i-- > 0;)
            backwards.push_back({TOp::Removed, aBase + i, bBase});
    } else {
        std::ptrdiff_t x = N;
        std::ptrdiff_t y = M;
        for (std::ptrdiff_t d = found; d > 0; --d) {
            const std::vector<std::ptrdiff_t>& prev = reach[static_cast<std::size_t>(d - 1)];
            const auto at = [&](std::ptrdiff_t k) { return prev[static_cast<std::size_t>(k + d - 1)]; };
            const std::ptrdiff_t k = x - y;
            const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
            const std::ptrdiff_t prevK = down ? k + 1 : k - 1;
            const std::ptrdiff_t prevX = at(prevK);
            const std::ptrdiff_t prevY = prevX - prevK;
            while (x > prevX + (down ? 0 : 1) && y > prevY + (down ? 1 : 0)) {
                --x;
                --y;
                backwards.push_back(
                    {TOp::Same, aBase + static_cast<std::size_t>(x), bBase + static_cast<std::size_t>(y)});
            }
            if (down) {
                --y;
                backwards.push_back(
                    {TOp::Added, aBase + static_cast<std::size_t>(x), bBase + static_cast<std::size_t>(y)});
            } else {
                --x;
                backwards.push_back(
                    {TOp::Removed, aBase + static_cast<std::size_t>(x), bBase + static_cast<std::size_t>(y)});
            }
        }
        while (x > 0 && y > 0) {
            --x;
            --y;
            backwards.push_back({TOp::Same, aBase + static_cast<std::size_t>(x), bBase + static_cast<std::size_t>(y)});
        }
    }
    steps.insert(steps.end(), backwards.rbegin(), backwards.rend());
}

// "-20,3": where a hunk's lines start, from 1 (the line before them when there are none), and
// how many, left out when one.
std::string Range(char sign, std::size_t first, std::size_t count) {
    std::string text(1, sign);
    text += std::to_string(count == 0 ? first : first + 1);
    if (count != 1)
        text += "," + std::to_string(count);
    return text;
}

void AppendLine(std::string& out, char sign, std::string_view line) {
    out += sign;
    out.append(line);
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

} // namespace

std::string UnifiedDiff(const std::string& file, std::string_view before, std::string_view after) {
    if (before == after)
        return {};
    const std::vector<std::string_view> a = SplitLines(before);
    const std::vector<std::string_view> b = SplitLines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::vector<TStep> steps;
    for (std::size_t i = 0; i < head; ++i)
        steps.push_back({TOp::Same, i, i});
    ShortestEdit(a, head, a.size() - head - tail, b, head, b.size() - head - tail, steps);
    for (std::size_t i = 0; i < tail; ++i)
        steps.push_back({TOp::Same, a.size() - tail + i, b.size() - tail + i});

    const std::string name = !file.empty() && file.front() == '/' ? file.substr(1) : file;
    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    std::size_t i = 0;
    while (i < steps.size()) {
        while (i < steps.size() && steps[i].Op == TOp::Same)
            ++i;
        if (i == steps.size())
            break;
        // The hunk: its context before, then changes and the stretches of same lines between
        // them that are too short to part two hunks, then its context after.
        const std::size_t start = i >= Context ? i - Context : 0;
        std::size_t end = i;
        while (true) {
            while (end < steps.size() && steps[end].Op != TOp::Same)
                ++end;
            std::size_t same = end;
            while (same < steps.size() && steps[same].Op == TOp::Same)
                ++same;
            if (same == steps.size() || same - end > 2 * Context) {
                end = std::min(steps.size(), end + Context);
                break;
            }
            end = same;
        }
        std::size_t countBefore = 0;
        std::size_t countAfter = 0;
        for (std::size_t s = start; s < end; ++s) {
            countBefore += steps[s].Op != TOp::Added;
            countAfter += steps[s].Op != TOp::Removed;
        }
        out += "@@ " + Range('-', steps[start].Before, countBefore) + " " + Range('+', steps[start].After, countAfter) +
               " @@\n";
        for (std::size_t s = start; s < end; ++s) {
            const TStep& step = steps[s];
            AppendLine(out, static_cast<char>(step.Op), step.Op == TOp::Added ? b[step.After] : a[step.Before]);
        }
        i = end;
    }
    return out;
}
