#pragma once
// The entries a tolerant load makes in its report: one for each component it creates or
// fills, however many descriptions fill it, in the order they are met.
#include "platform/classes/Component.h"
#include "platform/forms/FormLoadReport.h"
#include "platform/forms/FormTree.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace FormLoad {

class TReportEntries {
public:
    // report: null when the load does not report.
    explicit TReportEntries(TLoadReport* report)
        : FReport(report), FIndexed(report != nullptr ? report->Objects.size() : 0) {}

    // The report's entry of the component that node of tree describes; npos when the load
    // does not report. known: created or filled as a registered class. made: the load has just
    // created the component, so it has no entry yet. own: the description is the module's
    // own, whose lines the entry names.
    std::size_t Enter(TComponent& component, const TFormTree& tree, const TFormObject& node, bool known, bool made,
                      bool own) {
        if (FReport == nullptr)
            return std::string::npos;
        return Add(component, tree, node, known, made, own);
    }

private:
    std::size_t Add(TComponent& component, const TFormTree& tree, const TFormObject& node, bool known, bool made,
                    bool own);

    TLoadReport* FReport;
    // The entries this load made, up to FIndexed.
    std::unordered_map<const TComponent*, std::size_t> FEntries;
    std::size_t FIndexed;
};

} // namespace FormLoad
