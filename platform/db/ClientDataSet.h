#pragma once
// A dataset that keeps its records in memory; here, the structure only: its field definitions
// and fields stream in descriptions, and FileName, ReadOnly and StoreDefs are stored as set.
#include "platform/db/DataSet.h"

#include <string>

class TClientDataSet : public TDataSet {
    BRELT_CLASS(TClientDataSet)

    explicit TClientDataSet(TComponent* owner);

    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Whether the description keeps the field definitions.
    bool StoreDefs() const { return FStoreDefs; }
    void SetStoreDefs(bool value) { FStoreDefs = value; }

private:
    std::string FFileName;
    bool FReadOnly = false;
    bool FStoreDefs = false;
};
