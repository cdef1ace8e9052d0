// What the data classes declare of their properties, as the environment's documentation gives
// it: each default, a new object that writes none of its values but those of no default, the
// stored rules that hang on another value, a parameter's collection written as the environment
// writes it, its Variant values read and written back, and the objects a field or a dataset
// refers to dropped when they go.
#include "platform/classes/ClassRegistry.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormValueOfProperty.h"
#include "platform/forms/FormWriter.h"
#include "platform/packages/PlatformUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct TDbUnits {
    TDbUnits() {
        ClassesInitialization();
        DBInitialization();
    }
    ~TDbUnits() {
        DBFinalization();
        ClassesFinalization();
    }
};

// A new object of the class, as the environment creates one to compare a module's values with.
std::unique_ptr<TObject> Fresh(TClass cls, TComponent& owner) { return std::unique_ptr<TObject>(cls->Factory(&owner)); }

const TPropInfo& Prop(TClass cls, const char* name) {
    const TPropInfo* prop = cls->FindProperty(name);
    if (prop == nullptr)
        throw std::runtime_error(cls->ClassName + " has no " + name);
    return *prop;
}

} // namespace

// The defaults the documentation gives, each as a new object holds it and as the inspector
// shows it; at its default the value is not written.
TEST(DbDeclarations, EachDefaultIsTheDocumentedOneAndIsNotWritten) {
    TDbUnits units;
    struct TCase {
        const char* Class;
        const char* Property;
        const char* Default;
    };
    const TCase cases[] = {
        {"TStringField", "Alignment", "taLeftJustify"},
        {"TStringField", "ProviderFlags", "[pfInUpdate,pfInWhere]"},
        {"TStringField", "Required", "False"},
        {"TStringField", "ReadOnly", "False"},
        {"TStringField", "Visible", "True"},
        {"TStringField", "FieldKind", "fkData"},
        {"TStringField", "AutoGenerateValue", "arNone"},
        {"TStringField", "LookupCache", "False"},
        {"TStringField", "FixedChar", "False"},
        {"TStringField", "Size", "20"},
        {"TStringField", "Transliterate", "True"},
        {"TGuidField", "Size", "38"},
        {"TIntegerField", "Alignment", "taRightJustify"},
        {"TIntegerField", "MaxValue", "0"},
        {"TIntegerField", "MinValue", "0"},
        {"TLargeintField", "MaxValue", "0"},
        {"TFloatField", "Currency", "False"},
        {"TFloatField", "Precision", "15"},
        {"TCurrencyField", "Currency", "True"},
        {"TBCDField", "Precision", "0"},
        {"TBCDField", "Size", "4"},
        {"TFMTBCDField", "Precision", "0"},
        {"TFMTBCDField", "Size", "8"},
        {"TBlobField", "BlobType", "ftBlob"},
        {"TBlobField", "GraphicHeader", "True"},
        {"TBlobField", "Size", "0"},
        {"TMemoField", "BlobType", "ftMemo"},
        {"TMemoField", "Transliterate", "True"},
        {"TWideMemoField", "BlobType", "ftWideMemo"},
        {"TGraphicField", "BlobType", "ftGraphic"},
        {"TBytesField", "Size", "16"},
        {"TAggregateField", "Visible", "False"},
        {"TAggregateField", "Precision", "15"},
        {"TAggregateField", "GroupingLevel", "0"},
        {"TClientDataSet", "Active", "False"},
        {"TClientDataSet", "AutoCalcFields", "True"},
        {"TClientDataSet", "Filtered", "False"},
        {"TClientDataSet", "FilterOptions", "[]"},
        {"TClientDataSet", "AggregatesActive", "False"},
        {"TClientDataSet", "DisableStringTrim", "False"},
        {"TClientDataSet", "FetchOnDemand", "True"},
        {"TClientDataSet", "PacketRecords", "-1"},
        {"TClientDataSet", "ReadOnly", "False"},
        {"TClientDataSet", "StoreDefs", "False"},
        {"TDataSource", "AutoEdit", "True"},
        {"TDataSource", "Enabled", "True"},
    };
    TComponent owner(nullptr);
    for (const TCase& c : cases) {
        const TClass cls = GetClass(c.Class);
        ASSERT_NE(cls, nullptr) << c.Class;
        auto object = Fresh(cls, owner);
        const TPropInfo& prop = Prop(cls, c.Property);
        EXPECT_EQ(ValueToText(*prop.PropType, prop.Get(*object)), c.Default) << c.Class << "." << c.Property;
        EXPECT_FALSE(IsStoredProp(*object, prop)) << c.Class << "." << c.Property << " at its default";
    }
}

// A new object of each data class writes nothing: every ordinal has its default, and the
// rest are empty. A collection's items of no default (a parameter's DataType and ParamType)
// are written whatever they hold, as the environment's modules show them.
TEST(DbDeclarations, ANewObjectOfEachClassWritesNothingButWhatHasNoDefault) {
    TDbUnits units;
    std::vector<TClass> classes{TClientDataSet::StaticClass(), TDataSource::StaticClass()};
    for (const TFieldClassEntry& entry : StandardFieldClasses())
        classes.push_back(entry.Class);
    const std::set<std::string> collections{"Aggregates", "Constraints", "FieldDefs", "IndexDefs", "Params"};
    TComponent owner(nullptr);
    for (TClass cls : classes) {
        auto object = Fresh(cls, owner);
        for (const TPropInfo* prop : cls->AllProperties()) {
            if (collections.count(prop->Name) != 0 || prop->DefaultRule == TDefaultRule::Unknown)
                continue; // written even when empty (`Params = <>`), or where a module has it
            EXPECT_FALSE(IsStoredProp(*object, *prop)) << cls->ClassName << "." << prop->Name;
        }
    }
    struct TItemCase {
        TClass Class;
        std::set<std::string> Written;
    };
    const TItemCase items[] = {{TParam::StaticClass(), {"DataType", "ParamType"}},
                               {TFieldDef::StaticClass(), {}},
                               {TIndexDef::StaticClass(), {}},
                               {TAggregate::StaticClass(), {}},
                               {TCheckConstraint::StaticClass(), {}}};
    for (const TItemCase& item : items) {
        auto object = Fresh(item.Class, owner);
        std::set<std::string> written;
        for (const TPropInfo* prop : item.Class->AllProperties())
            if (IsStoredProp(*object, *prop))
                written.insert(prop->Name);
        EXPECT_EQ(written, item.Written) << item.Class->ClassName;
    }
}

// A display width is stored once set, Calculated and Lookup stand for FieldKind, and the
// collections of a client dataset that stream only when they hold something say so.
TEST(DbDeclarations, StoredRulesFollowTheValuesTheyHangOn) {
    TDbUnits units;
    TComponent owner(nullptr);
    TStringField name(&owner);
    name.SetSize(40);
    EXPECT_EQ(name.DisplayWidth(), 40) << "a string's width is its size until one is set";
    EXPECT_FALSE(IsStoredProp(name, Prop(TStringField::StaticClass(), "DisplayWidth")));
    name.SetDisplayWidth(12);
    EXPECT_TRUE(IsStoredProp(name, Prop(TStringField::StaticClass(), "DisplayWidth")));
    TIntegerField number(&owner);
    EXPECT_EQ(number.DisplayWidth(), 10);

    name.SetLookup(true);
    EXPECT_EQ(name.FieldKind(), fkLookup);
    EXPECT_TRUE(IsStoredProp(name, Prop(TStringField::StaticClass(), "Lookup")));
    EXPECT_TRUE(Prop(TStringField::StaticClass(), "Lookup").Defined) << "the filer's own, shown by no inspector";
    name.SetCalculated(true);
    EXPECT_EQ(name.FieldKind(), fkCalculated);
    EXPECT_FALSE(name.Lookup());
    name.SetLookup(false);
    EXPECT_EQ(name.FieldKind(), fkCalculated) << "not a lookup field already";
    name.SetCalculated(false);
    EXPECT_EQ(name.FieldKind(), fkData);

    TClientDataSet dataSet(&owner);
    const TPropInfo& indexDefs = Prop(TClientDataSet::StaticClass(), "IndexDefs");
    EXPECT_FALSE(IsStoredProp(dataSet, indexDefs));
    dataSet.IndexDefs()->Add();
    EXPECT_TRUE(IsStoredProp(dataSet, indexDefs));
    EXPECT_TRUE(IsStoredProp(dataSet, Prop(TClientDataSet::StaticClass(), "Params"))) << "`Params = <>`";
}

// Parameters as a module holds them read back as they were, and a collection of them that is
// written again is written as the environment writes one: the type and direction always, the
// rest where it is not at its default.
TEST(DbDeclarations, ParametersAndTheirVariantValuesRoundTrip) {
    TDbUnits units;
    const std::string text = "object Orders: TClientDataSet\n"
                             "  Params = <\n"
                             "    item\n      DataType = ftInteger\n      Name = 'ID'\n      ParamType = ptInput\n"
                             "      Value = 59721\n    end\n"
                             "    item\n      DataType = ftDateTime\n      Name = 'From'\n      ParamType = ptInput\n"
                             "      Value = 36892d\n    end\n"
                             "    item\n      DataType = ftString\n      Name = 'State'\n      ParamType = ptInput\n"
                             "      Size = 2\n      Value = 'NY'\n    end\n"
                             "    item\n      DataType = ftBoolean\n      Name = 'Open'\n      ParamType = ptInput\n"
                             "      Value = True\n    end\n"
                             "    item\n      DataType = ftUnknown\n      Name = 'Spare'\n      ParamType = ptUnknown\n"
                             "      Value = Null\n    end\n"
                             "    item\n      DataType = ftUnknown\n      Name = 'None'\n      ParamType = ptUnknown\n"
                             "    end>\n"
                             "end\n";
    std::unique_ptr<TComponent> root = CreateComponentFromText(text, "Orders.dfm", nullptr);
    auto& orders = dynamic_cast<TClientDataSet&>(*root);
    ASSERT_EQ(orders.Params()->Count(), 6);
    const std::vector<std::string> shown = [&] {
        std::vector<std::string> values;
        for (int i = 0; i < orders.Params()->Count(); ++i)
            values.push_back(VariantToText(orders.Params()->Items(i)->Value()));
        return values;
    }();
    EXPECT_EQ(shown, (std::vector<std::string>{"59721", "36892", "NY", "True", "Null", ""}));

    const TPropInfo& params = Prop(TClientDataSet::StaticClass(), "Params");
    const TFormOwnedValue written = FormValueOfProperty(*params.PropType, params.Get(orders), orders);
    // The date as the writer writes any float of its suffix (the float forms are the writer's).
    std::string expected = text.substr(text.find("<"), text.rfind(">") - text.find("<") + 1);
    expected.replace(expected.find("36892d"), 6, WriteFormValueText(TFormValue::OfFloat(36892, 'd')));
    EXPECT_EQ(WriteFormValueText(written.Value(), 2), expected) << "written as the module holds them";

    TParam& spare = *orders.Params()->Items(4);
    spare.SetValue(TVariantValue{});
    EXPECT_FALSE(IsStoredProp(spare, Prop(TParam::StaticClass(), "Value"))) << "Unassigned is no value";
    EXPECT_TRUE(IsStoredProp(spare, Prop(TParam::StaticClass(), "DataType"))) << "no default: always written";
}

TEST(DbDeclarations, AFieldAndADataSetDropWhatTheyReferToWhenItGoes) {
    TDbUnits units;
    TComponent owner(nullptr);
    auto* lookup = new TStringField(&owner);
    auto* customers = new TClientDataSet(&owner);
    auto* orders = new TClientDataSet(&owner);
    auto* source = new TDataSource(&owner);
    auto* server = new TComponent(&owner);
    lookup->SetLookupDataSet(customers);
    orders->SetMasterSource(source);
    orders->SetRemoteServer(server);
    orders->SetConnectionBroker(server);
    EXPECT_EQ(lookup->LookupDataSet(), customers);
    delete customers;
    EXPECT_EQ(lookup->LookupDataSet(), nullptr);
    delete source;
    EXPECT_EQ(orders->MasterSource(), nullptr);
    orders->SetRemoteServer(nullptr);
    EXPECT_EQ(orders->ConnectionBroker(), server) << "still told of the server's end through the other reference";
    delete server;
    EXPECT_EQ(orders->ConnectionBroker(), nullptr);
    delete lookup; // a field that refers to nothing any more leaves nothing behind
}
