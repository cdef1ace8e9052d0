// The data classes as real modules use them: a data module written as the environment writes
// one (tests/host/fixtures/DmOrders.dfm: client datasets with parameters, index definitions,
// aggregates and constraints, persistent fields of many classes with their formats, masks,
// bounds and lookups, data sources with events, a stand-in query) opens with nothing of those
// classes kept but their events and the environment's design data, and keeps every other byte.
#include "host/document/ModuleDocument.h"
#include "platform/classes/TypeInfo.h"
#include "platform/db/ClientDataSet.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Binary mode keeps the line endings as the file stores them, which matters to a comparison of
// lines or bytes. A file that does not open gives an empty string rather than an error, so a wrong
// name shows up in the test that uses the text.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(BRELT_SOURCE_DIR) + "/tests/host/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test works on its own copies of the module and its unit, so a command that edits in place
// leaves the files in the source tree as they were. Fixture() can therefore still give the
// unedited text after an edit.
class DataClasses : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DmOrders.dfm", "DmOrders.pas"})
            Folder.Write(name, Fixture(name));
    }

    TTempFolder Folder;
};

// Why each component kept what it kept, by the reasons' words.
std::map<std::string, std::vector<std::string>> KeptByComponent(const json& inspect) {
    // An entry comes into being with its first kept value, so a component that keeps nothing has
    // no key at all. That is why the test asks count() for an absent component and at() for one
    // that must be there: at() throws on a missing key instead of adding an empty list. An entry
    // reads like "OnGetText:event", in the order of the report.
    std::map<std::string, std::vector<std::string>> kept;
    for (const json& component : inspect["components"])
        for (const json& value : component["kept"])
            kept[component["name"].get<std::string>()].push_back(value["name"].get<std::string>() + ":" +
                                                                 value["reason"].get<std::string>());
    return kept;
}

} // namespace

// The same module is inspected twice, first as JSON for exact values and counts, then as text for
// the wording. Both must tell the same story: 27 kept values, made up of 1, 8 and 18.
TEST_F(DataClasses, KeepNothingButTheirEventsAndTheEnvironmentsDesignData) {
    const THostRun run = RunHost({"--json", "inspect", Folder.File("DmOrders.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const json result = json::parse(run.Out);
    for (const json& component : result["components"]) {
        // A component of an unknown class keeps its values under another reason, so the rule of
        // the two permitted reasons is put to the known classes alone.
        if (!component["known"].get<bool>())
            continue;
        for (const json& value : component["kept"])
            EXPECT_TRUE(value["reason"] == "event" || value["reason"] == "the environment's design data")
                << component["name"] << "." << value["name"] << " kept: " << value["reason"];
    }
    // These checks compare whole lists, order included, so one more kept value on any of these
    // components fails the test even where its reason would be permitted above.
    const auto kept = KeptByComponent(result);
    EXPECT_EQ(kept.at("cdsCustomers"), (std::vector<std::string>{"Data:the environment's design data"}))
        << "the records the module holds";
    EXPECT_EQ(kept.at("cdsOrdersOrderDate"), (std::vector<std::string>{"OnGetText:event", "OnSetText:event"}));
    EXPECT_EQ(kept.at("dsOrders"),
              (std::vector<std::string>{"OnDataChange:event", "OnStateChange:event", "OnUpdateData:event"}));
    EXPECT_EQ(kept.at("qryAudit"),
              (std::vector<std::string>{"Connection:unknown class", "SQL.Strings:unknown class", "Left:unknown class",
                                        "Top:unknown class", "ParamData:unknown class"}))
        << "a stand-in dataset keeps what it does not model, as before";
    EXPECT_EQ(kept.count("cdsOrdersCustomerName"), 0u) << "a lookup field, Lookup = True and all";
    EXPECT_EQ(kept.count("qryAuditID"), 0u) << "a standard field of a stand-in dataset";
    // The total must equal the sum of the reasons below: 1 design data + 8 unknown class + 18
    // event = 27. Of the 8, qryAudit accounts for 5; the other 3 fall to the second component of
    // an unknown class. A value added to the fixture that is kept changes both this number and its
    // reason's count.
    EXPECT_EQ(result["summary"]["keptValues"], 27);
    // The objects are compared whole, so the reasons that count 0 must be present in the summary
    // too, and a reason added to the program has to be added here.
    EXPECT_EQ(result["summary"]["keptByReason"], (json{{"notAProperty", 0},
                                                       {"notPublished", 0},
                                                       {"designData", 1},
                                                       {"unknownClass", 8},
                                                       {"event", 18},
                                                       {"notOfItsType", 0},
                                                       {"invalid", 0},
                                                       {"unresolved", 0},
                                                       {"refused", 0}}));

    const THostRun text = RunHost({"inspect", Folder.File("DmOrders.dfm")});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The number after a field's type depends on the type: 0 for the integer, 80 for the string
    // and "12,2" for the BCD field, whose 12 is the precision that the last check of
    // DataClassValues reads from the object. The line numbers here and below are tied to the
    // fixture, so a line inserted above one of these values shifts them.
    EXPECT_NE(text.Out.find("  cdsCustomers: TClientDataSet\n    fields from stored definitions\n"
                            "    field ID ftInteger 0\n    field Name ftWideString 80\n    field Credit ftBCD 12,2\n"
                            "    kept Data (line 53, the environment's design data)\n"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("    event OnValidate = cdsOrdersAmountValidate (line 178)\n"), std::string::npos);
    EXPECT_NE(text.Out.find("28 components, 2 of unknown classes, 27 values kept (design data: 1, unknown class: 8, "
                            "event: 18), 0 unresolved references\n"),
              std::string::npos)
        << text.Out;
}

TEST_F(DataClasses, ABinaryModuleOfThemKeepsTheSameAndBothSaveOnlyTheEdit) {
    // The binary copy is made before either module is edited, so that the edit below runs on the
    // binary format itself and not on a conversion of an edited text.
    const THostRun binary =
        RunHost({"convert", Folder.File("DmOrders.dfm"), "--to", "binary", "--output", Folder.File("DmOrdersBin.dfm")});
    ASSERT_EQ(binary.ExitCode, 0) << binary.Err;
    const THostRun fromText = RunHost({"--json", "inspect", Folder.File("DmOrders.dfm")});
    const THostRun fromBinary = RunHost({"--json", "inspect", Folder.File("DmOrdersBin.dfm")});
    ASSERT_EQ(fromBinary.ExitCode, 0) << fromBinary.Err;
    // The summaries hold the counts and not the places of the values, and the counts are what must
    // not depend on the format.
    EXPECT_EQ(json::parse(fromBinary.Out)["summary"], json::parse(fromText.Out)["summary"])
        << "parameters' values and every other value read alike from either format";

    for (const char* module : {"DmOrders.dfm", "DmOrdersBin.dfm"}) {
        // The second argument is the script that "--script -" takes from the input. No output is
        // named, so the edit is saved over the module it was read from, and both modules get the
        // same three steps.
        const THostRun edit = RunHost({"edit", Folder.File(module), "Storage.FieldMapping", "--script", "-"},
                                      "type IPathField Path\nanswer Yes\nclick OK\n");
        ASSERT_EQ(edit.ExitCode, 0) << module << ": " << edit.Err << edit.Out;
    }
    // The lines that one text has and the other has not, counted as multisets.
    std::vector<std::string> before = Lines(Fixture("DmOrders.dfm"));
    std::vector<std::string> after = Lines(Folder.Read("DmOrders.dfm"));
    // set_symmetric_difference needs both ranges sorted. It counts duplicates: a line found three
    // times before and twice after is reported once, and a changed value gives two lines, the old
    // and the new. Sorting also drops the order, so a line that merely moved would not show here.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<std::string> changed;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    // rfind with position 0 looks at the start of the line alone, which makes it a test for a
    // prefix. The four spaces belong to it: they are the indentation of a property of a component
    // directly inside the module.
    for (const std::string& line : changed)
        EXPECT_EQ(line.rfind("    FieldMapping.", 0), 0u) << "a line outside the mapping changed: " << line;
    // With no changed line the loop above would pass without checking anything, so the edit must
    // have left a trace.
    EXPECT_FALSE(changed.empty());
    // The binary module, edited in place, holds what the edited text converts to, byte for byte.
    const THostRun converted = RunHost({"convert", Folder.File("DmOrders.dfm"), "--to", "binary"});
    // Without --output the converted module goes to standard output, so the bytes to compare with
    // are in Out.
    ASSERT_EQ(converted.ExitCode, 0) << converted.Err;
    EXPECT_EQ(Folder.Read("DmOrdersBin.dfm"), converted.Out);
}

// What the module says reaches the objects: a value of each data class's kinds, read back
// through the type information as the inspector reads it.
TEST(DataClassValues, AreTheModulesOnTheObjects) {
    // This test works on the objects in its own process, where the other tests of this file run
    // the host, so it has to start and end the platform itself.
    InitPlatform();
    {
        // The inner block ends the document's life before DonePlatform runs. Within it the folder
        // is declared first, so it is destroyed last and outlives the document opened from it.
        TTempFolder folder;
        for (const char* name : {"DmOrders.dfm", "DmOrders.pas"})
            folder.Write(name, Fixture(name));
        TModuleDocument document(folder.File("DmOrders.dfm"));
        // One row is one property and the text expected for it. The text's form follows the
        // property's type: True or False, an enumeration's name, a set in brackets, an event as
        // its handler's name, and a reference as the class in parentheses. "(TDataSource)" thus
        // proves that MasterSource is set to a data source, but not to which one.
        struct TCase {
            const char* Component;
            const char* Property;
            const char* Shown;
        };
        const TCase cases[] = {
            {"cdsCustomers", "StoreDefs", "True"},
            {"cdsCustomers", "IndexName", "ByID"},
            {"cdsOrders", "AggregatesActive", "True"},
            {"cdsOrders", "AutoCalcFields", "False"},
            {"cdsOrders", "FetchOnDemand", "False"},
            {"cdsOrders", "Filter", "Amount > 0"},
            {"cdsOrders", "Filtered", "True"},
            {"cdsOrders", "FilterOptions", "[foCaseInsensitive]"},
            {"cdsOrders", "IndexFieldNames", "CustomerID;OrderDate"},
            {"cdsOrders", "MasterFields", "ID"},
            {"cdsOrders", "MasterSource", "(TDataSource)"},
            {"cdsOrders", "PacketRecords", "50"},
            {"cdsOrders", "ProviderName", "dspOrders"},
            {"cdsOrders", "ReadOnly", "True"},
            {"cdsOrders", "RemoteServer", "(TStandInControl)"},
            {"cdsOrders", "BeforePost", "cdsOrdersBeforePost"},
            {"cdsOrdersID", "AutoGenerateValue", "arAutoInc"},
            {"cdsOrdersID", "ProviderFlags", "[pfInWhere,pfInKey]"},
            {"cdsOrdersID", "ReadOnly", "True"},
            {"cdsOrdersID", "Alignment", "taRightJustify"},
            {"cdsOrdersCustomerID", "Required", "True"},
            {"cdsOrdersCustomerID", "Origin", "ORDERS.CUSTOMER_ID"},
            {"cdsOrdersCustomerID", "DisplayFormat", "000000"},
            {"cdsOrdersCustomerID", "EditFormat", "0"},
            {"cdsOrdersCustomerID", "MaxValue", "999999"},
            {"cdsOrdersCustomerID", "MinValue", "1"},
            {"cdsOrdersCustomerName", "FieldKind", "fkLookup"},
            {"cdsOrdersCustomerName", "LookupDataSet", "(TClientDataSet)"},
            {"cdsOrdersCustomerName", "LookupKeyFields", "ID"},
            {"cdsOrdersCustomerName", "LookupResultField", "Name"},
            {"cdsOrdersCustomerName", "KeyFields", "CustomerID"},
            {"cdsOrdersCustomerName", "LookupCache", "True"},
            {"cdsOrdersCustomerName", "DisplayWidth", "30"},
            {"cdsOrdersState", "Alignment", "taCenter"},
            {"cdsOrdersState", "CustomConstraint", "State <> 'XX'"},
            {"cdsOrdersState", "DefaultExpression", "'NY'"},
            {"cdsOrdersState", "EditMask", ">LL;1;_"},
            {"cdsOrdersState", "FixedChar", "True"},
            {"cdsOrdersState", "Transliterate", "False"},
            {"cdsOrdersState", "DisplayWidth", "2"},
            {"cdsOrdersOrderDate", "DisplayFormat", "dd.mm.yyyy"},
            {"cdsOrdersOrderDate", "OnGetText", "cdsOrdersOrderDateGetText"},
            {"cdsOrdersAmount", "Currency", "True"},
            {"cdsOrdersAmount", "MaxValue", "10000"},
            {"cdsOrdersAmount", "Precision", "12"},
            {"cdsOrdersTax", "MaxValue", "1000"},
            {"cdsOrdersTax", "Precision", "18"},
            {"cdsOrdersRate", "Precision", "5"},
            {"cdsOrdersPrice", "Currency", "False"},
            {"cdsOrdersLines", "Visible", "False"},
            {"cdsOrdersPaid", "DisplayValues", "Yes;No"},
            {"cdsOrdersNote", "BlobType", "ftWideMemo"},
            {"cdsOrdersScan", "GraphicHeader", "False"},
            {"cdsOrdersNet", "FieldKind", "fkCalculated"},
            {"cdsOrdersSum", "Active", "True"},
            {"cdsOrdersSum", "Expression", "SUM(Amount)"},
            {"cdsOrdersSum", "Visible", "True"},
            {"dsOrders", "AutoEdit", "False"},
            {"dsOrders", "Enabled", "False"},
            {"dsOrders", "OnStateChange", "dsOrdersStateChange"},
        };
        for (const TCase& c : cases) {
            TComponent* component = document.FindComponent(c.Component);
            ASSERT_NE(component, nullptr) << c.Component;
            // The property is looked up on the object's actual class, by name, so a row also fails
            // when the class does not publish the property. The assertion comes before the
            // lookup's result is dereferenced below.
            const TPropInfo* prop = component->ClassType()->FindProperty(c.Property);
            ASSERT_NE(prop, nullptr) << c.Component << "." << c.Property;
            EXPECT_EQ(ValueToText(*prop->PropType, prop->Get(*component)), c.Shown) << c.Component << "." << c.Property;
        }
        // The cast gives null for a missing component and for one of another class alike, so one
        // assertion covers both.
        auto* orders = dynamic_cast<TClientDataSet*>(document.FindComponent("cdsOrders"));
        ASSERT_NE(orders, nullptr);
        // The count is asserted first because the checks below reach for the parameters by
        // position, 0 to 3.
        ASSERT_EQ(orders->Params()->Count(), 4);
        using TKind = TVariantValue::TKind;
        const TVariantValue& date = orders->Params()->Items(1)->Value();
        // A date is held as a plain floating-point number; the suffix is what sets it apart from
        // other numbers, so it must survive reading for the value to be written back in the same
        // form.
        EXPECT_EQ(date.Kind, TKind::Float);
        EXPECT_EQ(date.Float, 36892);
        EXPECT_EQ(date.FloatSuffix, 'd') << "a date, as the module writes it";
        EXPECT_EQ(orders->Params()->Items(0)->Value().Kind, TKind::Integer);
        EXPECT_EQ(orders->Params()->Items(2)->Value().Text, "NY");
        EXPECT_EQ(orders->Params()->Items(2)->Size(), 2);
        // The last parameter covers the case of no value: its kind is Null, which differs from an
        // empty text or a zero.
        EXPECT_EQ(orders->Params()->Items(3)->Value().Kind, TKind::Null);
        EXPECT_EQ(orders->Params()->Items(3)->ParamType(), ptUnknown);
        ASSERT_EQ(orders->Aggregates()->Count(), 2);
        // The static_cast checks nothing at run time; it relies on the collection holding items of
        // this class. The same goes for the index definition and the constraint below.
        auto* largest = static_cast<TAggregate*>(orders->Aggregates()->Items(1));
        EXPECT_EQ(largest->GroupingLevel(), 1);
        EXPECT_EQ(largest->IndexName(), "ByCustomer");
        EXPECT_TRUE(largest->Visible());
        auto* customers = dynamic_cast<TClientDataSet*>(document.FindComponent("cdsCustomers"));
        ASSERT_NE(customers, nullptr);
        ASSERT_EQ(customers->IndexDefs()->Count(), 2);
        auto* byID = static_cast<TIndexDef*>(customers->IndexDefs()->Items(1));
        EXPECT_EQ(byID->Options(), (TIndexOptions{ixPrimary, ixUnique}));
        ASSERT_EQ(customers->Constraints()->Count(), 1);
        EXPECT_FALSE(static_cast<TCheckConstraint*>(customers->Constraints()->Items(0))->FromDictionary());
        EXPECT_EQ(customers->FieldDefs()->Items(0)->Attributes(), TFieldAttributes{faRequired});
        // This is the Credit field, third of the stored definitions, which the text report shows
        // as "12,2".
        EXPECT_EQ(customers->FieldDefs()->Items(2)->Precision(), 12);
    }
    // This must come after the block above, when the document and its components are gone.
    DonePlatform();
}
