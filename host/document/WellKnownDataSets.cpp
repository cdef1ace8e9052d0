/*
 * Keeps a fixed table that pairs dataset class names with the library each comes from, and looks a
 * class up in it by name. The table is constant data in this file alone, so the lookup is the one
 * way in and needs no setup call before it.
 */
#include "host/document/WellKnownDataSets.h"

#include "platform/classes/ClassNameTable.h"

namespace {

// A class name is the key, so a name that two libraries share gets one row with a joint label:
// TSQLQuery is "dbExpress / SQLdb", while TSQLTable is plain "dbExpress".
constexpr TWellKnownDataSet WellKnownDataSets[] = {
    {"TFDQuery", "FireDAC"},
    {"TFDTable", "FireDAC"},
    {"TFDMemTable", "FireDAC"},
    {"TFDStoredProc", "FireDAC"},
    {"TFDCustomQuery", "FireDAC"},
    {"TADOQuery", "ADO"},
    {"TADOTable", "ADO"},
    {"TADODataSet", "ADO"},
    {"TADOStoredProc", "ADO"},
    {"TSQLQuery", "dbExpress / SQLdb"},
    {"TSQLTable", "dbExpress"},
    {"TSQLDataSet", "dbExpress"},
    {"TSQLStoredProc", "dbExpress"},
    {"TSimpleDataSet", "dbExpress"},
    {"TIBQuery", "InterBase Express"},
    {"TIBTable", "InterBase Express"},
    {"TIBDataSet", "InterBase Express"},
    {"TIBStoredProc", "InterBase Express"},
    {"TIBClientDataSet", "InterBase Express"},
    {"TZQuery", "Zeos"},
    {"TZTable", "Zeos"},
    {"TZReadOnlyQuery", "Zeos"},
    {"TZStoredProc", "Zeos"},
    {"TZMemTable", "Zeos"},
    {"TQuery", "BDE"},
    {"TTable", "BDE"},
    {"TStoredProc", "BDE"},
    {"TBufDataset", "Free Pascal"},
    {"TMemDataset", "Free Pascal"},
    {"TSdfDataSet", "Free Pascal"},
    {"TFixedFormatDataSet", "Free Pascal"},
    {"TDbf", "Free Pascal"},
    {"TSqlite3Dataset", "Free Pascal"},
    {"TJvMemoryData", "JVCL"},
    {"TJvCsvDataSet", "JVCL"},
    {"TkbmMemTable", "kbmMemTable"},
    {"TdxMemData", "DevExpress"},
    {"TUniQuery", "UniDAC"},
    {"TUniTable", "UniDAC"},
    {"TVirtualTable", "UniDAC"},
    {"TMyQuery", "MyDAC"},
    {"TMyTable", "MyDAC"},
    {"TPgQuery", "PgDAC"},
    {"TPgTable", "PgDAC"},
    {"TOraQuery", "ODAC"},
    {"TOraTable", "ODAC"},
    {"TMSQuery", "SDAC"},
    {"TMSTable", "SDAC"},
    {"TIBCQuery", "IBDAC"},
    {"TIBCTable", "IBDAC"},
    {"TLiteQuery", "LiteDAC"},
    {"TLiteTable", "LiteDAC"},
};

} // namespace

// The views in a row refer to string literals, so they stay valid for the whole program and a
// caller need not copy them.
const TWellKnownDataSet* FindWellKnownDataSet(std::string_view className) {
    return FindClassRow(std::span<const TWellKnownDataSet>(WellKnownDataSets), className);
}
