#pragma once
// The order in which a dialog's validation visits its boxes, put together from runs of it:
// each run shows the boxes it painted red, in the order it painted them, and runs that share
// boxes chain them (one run shows A before B, another B before C: A, B, C). Boxes that no run
// sets against each other keep the order of the form's components; a run that contradicts
// another (a dialog whose order depends on what the boxes hold) is settled the same way.
#include <string>
#include <utility>
#include <vector>

class TValidationOrder {
public:
    // One run: the boxes it painted red, in painting order.
    void Add(const std::vector<std::string>& painted);
    // Every box that some run painted beside another, in the order found; formOrder (every
    // box of the form) settles what the runs leave open.
    std::vector<std::string> Order(const std::vector<std::string>& formOrder) const;
    // Whether the runs set the two boxes in order, one before the other through boxes between.
    bool Related(const std::string& a, const std::string& b) const;

private:
    std::vector<std::pair<std::string, std::string>> FBefore; // each pair once: first before second
};
