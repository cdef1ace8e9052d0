#pragma once
// A list of strings as a published property holds it (a memo's Lines, a list box's Items): the
// environment's TStrings, whose lines a description writes as `Items.Strings = ('a' 'b')` and
// which the inspector shows as (TStrings). It publishes the lines to the loader and the writer
// as its Strings, which the filer reads and writes itself. It owns its lines, or shows those of
// a list its owner keeps (a combo box's Items, which the package fills).
#include "platform/classes/Persistent.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>
#include <vector>

class TStringsPersistent : public TPersistent {
    BRELT_CLASS(TStringsPersistent)

    TStringsPersistent();
    // Shows lines, which must outlive it.
    explicit TStringsPersistent(TStrings& lines);

    TStrings& Lines() const { return *FLines; }
    std::vector<std::string> Strings() const { return FLines->Values(); }
    void SetStrings(const std::vector<std::string>& lines) { FLines->SetValues(lines); }

    void Assign(const TPersistent& source) override;

private:
    std::unique_ptr<TStringList> FOwn;
    TStrings* FLines;
};
