#include "host/dialog/ValidationOrder.h"

#include <algorithm>
#include <cstddef>

void TValidationOrder::Add(const std::vector<std::string>& painted) {
    for (std::size_t i = 0; i + 1 < painted.size(); ++i) {
        std::pair<std::string, std::string> step{painted[i], painted[i + 1]};
        if (std::find(FBefore.begin(), FBefore.end(), step) == FBefore.end())
            FBefore.push_back(std::move(step));
    }
}

std::vector<std::string> TValidationOrder::Order(const std::vector<std::string>& formOrder) const {
    // Every box the runs ordered, by its place in the form; one the form lacks still joins the
    // runs through it, placed after the form's own and left out of the order.
    std::vector<std::string> places = formOrder;
    auto placeOf = [&](const std::string& box) {
        return static_cast<std::size_t>(std::find(places.begin(), places.end(), box) - places.begin());
    };
    std::vector<std::size_t> open;
    for (const auto& [first, second] : FBefore)
        for (const std::string* box : {&first, &second}) {
            if (placeOf(*box) == places.size())
                places.push_back(*box);
            if (const std::size_t at = placeOf(*box); std::find(open.begin(), open.end(), at) == open.end())
                open.push_back(at);
        }
    std::sort(open.begin(), open.end());
    auto isOpen = [&](std::size_t at) { return std::find(open.begin(), open.end(), at) != open.end(); };
    // Repeatedly the first box in the form that no open box must precede; when a contradiction
    // leaves none such, the first open box in the form.
    std::vector<std::string> order;
    while (!open.empty()) {
        auto ready = std::find_if(open.begin(), open.end(), [&](std::size_t candidate) {
            return std::none_of(FBefore.begin(), FBefore.end(), [&](const auto& step) {
                const std::size_t before = placeOf(step.first);
                return step.second == places[candidate] && before != candidate && isOpen(before);
            });
        });
        if (ready == open.end())
            ready = open.begin();
        if (*ready < formOrder.size())
            order.push_back(places[*ready]);
        open.erase(ready);
    }
    return order;
}

bool TValidationOrder::Related(const std::string& a, const std::string& b) const {
    auto reaches = [&](const std::string& from, const std::string& to) {
        std::vector<const std::string*> seen{&from};
        for (std::size_t next = 0; next < seen.size(); ++next)
            for (const auto& edge : FBefore) {
                const std::string& second = edge.second;
                if (edge.first == *seen[next] &&
                    std::none_of(seen.begin(), seen.end(), [&](const std::string* s) { return *s == second; })) {
                    if (second == to)
                        return true;
                    seen.push_back(&second);
                }
            }
        return false;
    };
    return reaches(a, b) || reaches(b, a);
}
