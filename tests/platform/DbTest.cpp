// The data-access classes: field type names, fields joining and leaving their dataset in
// either order of destruction, field definitions, a data source's reference, the default sizes
// of the field classes, and a data module description loaded with all of them.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FieldClasses.h"
#include "platform/forms/FormLoader.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The units whose classes descriptions name, for the length of one test.
struct TDbUnits {
    // The Classes unit comes up first and goes down last, so the data classes are registered and
    // dropped while it is initialised. A test declares this before its components, so that they
    // are destroyed before the units are finalized.
    TDbUnits() {
        ClassesInitialization();
        DBInitialization();
    }
    ~TDbUnits() {
        DBFinalization();
        ClassesFinalization();
    }
};

// Keeps the order of the list, so a comparison with its result checks the order of the fields as
// well as their names.
std::vector<std::string> Names(const TFields& fields) {
    std::vector<std::string> names;
    for (const TField* field : fields)
        names.push_back(field->FieldName());
    return names;
}

// The owner frees the field. It belongs to no dataset until the caller attaches it, which lets a
// test choose when and by which call it joins.
TField* NewField(TComponent* owner, const std::string& fieldName) {
    auto* field = new TStringField(owner);
    field->SetFieldName(fieldName);
    return field;
}

} // namespace

TEST(DbFieldType, OrdinalsAndNamesRoundTrip) {
    struct TCase {
        TFieldType Type;
        int Ordinal;
        const char* Name;
    };
    // The ordinals are written out as numbers because descriptions and property values can carry
    // them: an enumerator inserted in the middle would shift those after it and fail here.
    const TCase cases[] = {
        {TFieldType::ftUnknown, 0, "ftUnknown"},
        {TFieldType::ftString, 1, "ftString"},
        {TFieldType::ftInteger, 3, "ftInteger"},
        {TFieldType::ftDateTime, 11, "ftDateTime"},
        {TFieldType::ftAutoInc, 14, "ftAutoInc"},
        {TFieldType::ftMemo, 16, "ftMemo"},
        {TFieldType::ftWideString, 24, "ftWideString"},
        {TFieldType::ftLargeint, 25, "ftLargeint"},
        {TFieldType::ftGuid, 35, "ftGuid"},
        {TFieldType::ftFMTBcd, 37, "ftFMTBcd"},
        {TFieldType::ftWideMemo, 39, "ftWideMemo"},
        {TFieldType::ftLongWord, 42, "ftLongWord"},
        {TFieldType::ftShortint, 43, "ftShortint"},
        {TFieldType::ftByte, 44, "ftByte"},
        {TFieldType::ftExtended, 45, "ftExtended"},
        {TFieldType::ftTimeStampOffset, 49, "ftTimeStampOffset"},
        {TFieldType::ftSingle, 51, "ftSingle"},
    };
    const TTypeInfo* info = TypeInfoOf<TFieldType>();
    for (const TCase& c : cases) {
        EXPECT_EQ(static_cast<int>(c.Type), c.Ordinal) << c.Name;
        EXPECT_EQ(FieldTypeName(c.Type), c.Name);
        EXPECT_EQ(info->EnumValue(c.Name), c.Ordinal) << c.Name << " as a description names it";
    }

    // One name for each ordinal. This has to hold before the loop below, which walks 0 to
    // FieldTypeCount - 1 and so covers the types that the table leaves out.
    ASSERT_EQ(static_cast<int>(info->EnumNames.size()), FieldTypeCount);
    std::set<std::string> seen;
    for (int ordinal = 0; ordinal < FieldTypeCount; ++ordinal) {
        const std::string name = FieldTypeName(static_cast<TFieldType>(ordinal));
        EXPECT_EQ(info->EnumValue(name), ordinal) << name << " reads back as another type";
        // insert reports false in second when the name is already in the set, which catches two
        // ordinals sharing a name.
        EXPECT_TRUE(seen.insert(name).second) << name << " names two types";
    }
    EXPECT_EQ(info->EnumValue("FTSTRING"), 1) << "names compare regardless of case";
    // FieldTypeCount is the first value past the last type, so this is the nearest out-of-range
    // case.
    EXPECT_EQ(FieldTypeName(static_cast<TFieldType>(FieldTypeCount)), std::to_string(FieldTypeCount))
        << "out of range shows the ordinal";
}

TEST(DbField, JoinsItsDataSetThroughSetParentComponentAndLeavesItOnDestruction) {
    // Owns all that follows, directly. Fields and datasets are siblings here, so membership in a
    // dataset is shown to be separate from ownership.
    TComponent module(nullptr);
    auto* dataSet = new TClientDataSet(&module);
    TField* id = NewField(&module, "ID");
    TField* name = NewField(&module, "Name");
    TField* city = NewField(&module, "City");

    for (TField* field : {id, name, city})
        field->SetParentComponent(dataSet); // as the loader hands over a nested field
    EXPECT_EQ(Names(dataSet->Fields()), (std::vector<std::string>{"ID", "Name", "City"})) << "in joining order";
    EXPECT_EQ(name->DataSet(), dataSet);
    EXPECT_EQ(name->GetParentComponent(), dataSet) << "what a writer nests the field in";
    EXPECT_EQ(dataSet->FindField("name"), name) << "field names compare regardless of case";
    EXPECT_EQ(dataSet->FindField("Missing"), nullptr);
    // FindField answers a missing name with null, while FieldByName throws; callers choose between
    // them by whether absence is an error.
    EXPECT_THROW(dataSet->FieldByName("Missing"), EDatabaseError);

    name->SetParentComponent(dataSet);
    EXPECT_EQ(dataSet->Fields().Count(), 3) << "joining twice must not list the field twice";

    delete name;
    EXPECT_EQ(Names(dataSet->Fields()), (std::vector<std::string>{"ID", "City"}));
    EXPECT_EQ(dataSet->FindField("Name"), nullptr) << "a destroyed field must leave the list";

    auto* other = new TClientDataSet(&module);
    // The field is still in dataSet at this point. Setting the new dataset has to take it off the
    // old list first, leaving ID there and City alone in the other.
    city->SetDataSet(other);
    EXPECT_EQ(Names(dataSet->Fields()), (std::vector<std::string>{"ID"})) << "moving leaves the old dataset";
    EXPECT_EQ(Names(other->Fields()), (std::vector<std::string>{"City"}));

    // The module is a plain TComponent, so the call clears the dataset instead of keeping the old
    // one, and the field also leaves that dataset's list.
    city->SetParentComponent(&module);
    EXPECT_EQ(city->DataSet(), nullptr) << "a parent that is no dataset (a stand-in) leaves the field without one";
    EXPECT_EQ(other->Fields().Count(), 0);
}

TEST(DbField, EitherDestructionOrderIsSafe) {
    // Run under AddressSanitizer, a field or a dataset that touches the other after it is gone
    // fails here; the expectations check what the survivor sees.
    {
        // Without an owner, so that it can be deleted by hand while the field and the module that
        // owns it live on.
        auto* dataSet = new TClientDataSet(nullptr);
        TComponent module(nullptr);
        TField* kept = NewField(&module, "Kept");
        kept->SetDataSet(dataSet);
        delete dataSet;
        EXPECT_EQ(kept->DataSet(), nullptr) << "the dataset going first detaches its fields";
        EXPECT_EQ(module.ComponentCount(), 1) << "but leaves them to their owner";
    }
    // The module frees in reverse order of creation: fields made after the dataset go first,
    // fields made before it outlive it.
    for (bool earlyField : {false, true}) {
        // The first pass has only Late, which is destroyed before its dataset. The second adds
        // Early, created before the dataset and so destroyed after it: that field must have been
        // detached by then, or its destructor would reach into a freed dataset.
        auto module = std::make_unique<TComponent>(nullptr);
        TField* early = earlyField ? NewField(module.get(), "Early") : nullptr;
        auto* dataSet = new TClientDataSet(module.get());
        TField* late = NewField(module.get(), "Late");
        late->SetDataSet(dataSet);
        if (early != nullptr)
            early->SetDataSet(dataSet);
        EXPECT_EQ(dataSet->Fields().Count(), earlyField ? 2 : 1);
        module.reset();
    }
}

TEST(DbField, TheDisplayNameIsTheLabelWhenOneIsSetElseTheFieldName) {
    TComponent owner(nullptr);
    auto* field = new TStringField(&owner);
    field->SetFieldName("CustName");
    struct TStep {
        const char* Label;
        const char* DisplayName;
    };
    // A null label stands for a step that sets nothing, which tests the untouched field. The last
    // step goes from "Client" back to an empty label and expects "CustName" again, so the fallback
    // is worked out on reading and not fixed by the first label.
    for (const TStep& step : {TStep{nullptr, "CustName"}, TStep{"", "CustName"}, TStep{"Customer", "Customer"},
                              TStep{"Client", "Client"}, TStep{"", "CustName"}}) {
        if (step.Label != nullptr)
            field->SetDisplayLabel(step.Label);
        // DisplayLabel gives back only what was set, empty included; the fallback to the field
        // name belongs to DisplayName alone.
        EXPECT_EQ(field->DisplayLabel(), step.Label != nullptr ? step.Label : "") << step.DisplayName;
        EXPECT_EQ(field->DisplayName(), step.DisplayName);
        EXPECT_EQ(std::get<std::string>(GetPropValue(*field, "DisplayLabel")), field->DisplayLabel());
    }
}

TEST(DbFieldDefs, DefinitionsAreAddedFoundAndPublishedInOrder) {
    TClientDataSet dataSet(nullptr);
    // The reference is kept so that its address can be compared with what the published property
    // returns further down.
    TFieldDefs& defs = *dataSet.FieldDefs();
    defs.Add("ID", TFieldType::ftInteger);
    TFieldDef* title = defs.Add("Title", TFieldType::ftWideString, 80);

    EXPECT_EQ(defs.Count(), 2);
    // The pointer returned by Add is the definition itself, not a copy: looking up the name gives
    // the same object, and later changes through title reach the collection.
    EXPECT_EQ(defs.Find("TITLE"), title) << "names compare regardless of case";
    EXPECT_EQ(title->Size(), 80);
    // IndexOf reports a missing name as -1, where Find throws.
    EXPECT_EQ(defs.IndexOf("Missing"), -1);
    EXPECT_THROW(defs.Find("Missing"), EDatabaseError);

    std::vector<std::string> published;
    for (const TPropInfo* prop : TFieldDef::StaticClass()->AllProperties())
        published.push_back(prop->Name);
    EXPECT_EQ(published, (std::vector<std::string>{"Name", "Attributes", "ChildDefs", "DataType", "Precision", "Size"}))
        << "as the environment's TFieldDef publishes them";
    // An enumeration travels through SetPropValue as a 64-bit integer, hence the explicit
    // std::int64_t around the ordinal.
    SetPropValue(*title, "DataType", std::int64_t{static_cast<int>(TFieldType::ftMemo)});
    EXPECT_EQ(title->DataType(), TFieldType::ftMemo) << "DataType is settable by ordinal, as the loader sets it";

    const TPropInfo* prop = TClientDataSet::StaticClass()->FindProperty("FieldDefs");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->PropType->ClassType, TFieldDefs::StaticClass()) << "a collection property the loader fills";
    // The getter must hand out the dataset's own collection. If it returned another one, items
    // filled in through the property would never reach the dataset.
    EXPECT_EQ(std::get<TObject*>(prop->Get(dataSet)), &defs);

    TStringList names;
    dataSet.GetFieldNames(names);
    EXPECT_EQ(names.Values(), (std::vector<std::string>{"ID", "Title"})) << "without fields, the definitions";
    // The dataset is both owner and dataset of this field. One field is enough to switch
    // GetFieldNames from the two definitions to the fields.
    NewField(&dataSet, "Only")->SetDataSet(&dataSet);
    // The same list is passed again and ends up with "Only" alone, so GetFieldNames replaces what
    // the list held and does not append to it.
    dataSet.GetFieldNames(names);
    EXPECT_EQ(names.Values(), (std::vector<std::string>{"Only"})) << "with fields, the fields";
}

// Whoever reads a dataset's structure first (a field list, the published FieldDefs, a dialog's
// lookup) has it from the source, which is asked once, also when it reads the definitions
// while it gives them.
TEST(DbFieldDefs, TheSourceIsAskedOnceByTheFirstReadOfTheDefinitions) {
    // GiveFieldDefs calls FieldDefs() on the dataset that is asking, so the dataset has to stop
    // treating the source as pending before it calls it; otherwise that inner read would ask
    // again. The test for an empty collection keeps a repeated request from adding a second ID, so
    // that it shows up in Asked.
    struct TCountingSource : TFieldDefsSource {
        int Asked = 0;
        void GiveFieldDefs(TDataSet& dataSet) override {
            ++Asked;
            if (dataSet.FieldDefs()->Count() == 0)
                dataSet.FieldDefs()->Add("ID", TFieldType::ftInteger);
        }
    };
    // Four ways to reach the definitions: the accessor, the descriptions, the field names and the
    // published property. Whichever is used first has to trigger the request.
    const std::function<void(TDataSet&)> reads[] = {
        [](TDataSet& d) { EXPECT_EQ(d.FieldDefs()->Count(), 1); },
        [](TDataSet& d) { EXPECT_EQ(d.FieldDescriptions().size(), 1u); },
        [](TDataSet& d) {
            TStringList names;
            d.GetFieldNames(names);
            EXPECT_EQ(names.Values(), std::vector<std::string>{"ID"});
        },
        [](TDataSet& d) {
            const TPropInfo* prop = d.ClassType()->FindProperty("FieldDefs");
            EXPECT_EQ(static_cast<TFieldDefs*>(std::get<TObject*>(prop->Get(d)))->Count(), 1);
        },
    };
    // A new source and dataset for each way of reading, so that each one in turn is the first
    // read. The source is declared before the dataset and so outlives it.
    for (const auto& read : reads) {
        TCountingSource source;
        TClientDataSet dataSet(nullptr);
        dataSet.SetFieldDefsSource(&source);
        EXPECT_TRUE(dataSet.HasFieldDefsSource());
        // The first read fetches the definitions and releases the source; the second must find the
        // one definition already there, leaving Asked at 1.
        read(dataSet);
        read(dataSet);
        EXPECT_EQ(source.Asked, 1);
        EXPECT_FALSE(dataSet.HasFieldDefsSource());
    }
}

TEST(DbDataSource, DropsTheDataSetWhenItIsDestroyed) {
    TComponent module(nullptr);
    auto* source = new TDataSource(&module);
    auto* first = new TClientDataSet(&module);
    auto* second = new TClientDataSet(&module);

    source->SetDataSet(first);
    source->SetDataSet(second);
    // The source moved on to second before this, so the end of first must be ignored. A handler
    // that cleared the reference on any dataset's destruction would fail the next line.
    delete first;
    EXPECT_EQ(source->DataSet(), second) << "a dataset no longer referred to must not clear the reference";
    delete second;
    EXPECT_EQ(source->DataSet(), nullptr);

    auto* third = new TClientDataSet(&module);
    // The cast matters: a property value holds object references as TObject*, so the derived
    // pointer is converted before it is passed.
    SetPropValue(*source, "DataSet", static_cast<TObject*>(third));
    EXPECT_EQ(source->DataSet(), third) << "DataSet is published";
    delete source; // the other order: the dataset must not notify a destroyed data source
    delete third;
    // Components deleted by hand take themselves off their owner's list, so the module has nothing
    // left to free a second time.
    EXPECT_EQ(module.ComponentCount(), 0);
}

TEST(DbField, EachClassHasItsTypeAndDefaultSize) {
    TDbUnits units;
    struct TCase {
        const char* ClassName;
        TFieldType Type;
        int Size;
        bool SizePublished;
    };
    // Size is 0 for the classes that do not publish it, and also for the memo and blob fields,
    // which do. The value alone therefore does not tell whether the property exists, hence the
    // separate flag.
    const TCase cases[] = {
        {"TStringField", TFieldType::ftString, 20, true},
        {"TWideStringField", TFieldType::ftWideString, 20, true},
        {"TGuidField", TFieldType::ftGuid, 38, true},
        {"TMemoField", TFieldType::ftMemo, 0, true},
        {"TWideMemoField", TFieldType::ftWideMemo, 0, true},
        {"TBlobField", TFieldType::ftBlob, 0, true},
        {"TBCDField", TFieldType::ftBCD, 4, true},
        {"TDateTimeField", TFieldType::ftDateTime, 0, false},
        {"TDateField", TFieldType::ftDate, 0, false},
        {"TTimeField", TFieldType::ftTime, 0, false},
        {"TIntegerField", TFieldType::ftInteger, 0, false},
        {"TSmallintField", TFieldType::ftSmallint, 0, false},
        {"TLargeintField", TFieldType::ftLargeint, 0, false},
        {"TAutoIncField", TFieldType::ftAutoInc, 0, false},
        {"TBooleanField", TFieldType::ftBoolean, 0, false},
        {"TFloatField", TFieldType::ftFloat, 0, false},
        {"TCurrencyField", TFieldType::ftCurrency, 0, false},
    };
    // Declared after units, so the fields it owns are freed while their classes are still
    // registered.
    TComponent module(nullptr);
    for (const TCase& c : cases) {
        TClass cls = GetClass(c.ClassName);
        ASSERT_NE(cls, nullptr) << c.ClassName << " is not registered";
        ASSERT_TRUE(cls->Factory) << c.ClassName << " is not creatable";
        // The factory returns a general object; the cast checks that it is a field, and the module
        // passed as owner frees it.
        auto* field = ObjectCast<TField>(cls->Factory(&module));
        ASSERT_NE(field, nullptr) << c.ClassName;
        EXPECT_EQ(field->ClassName(), c.ClassName);
        EXPECT_EQ(field->DataType(), c.Type) << c.ClassName;
        EXPECT_EQ(field->Size(), c.Size) << c.ClassName;
        // Compares both ways: a class that should publish Size must have it, and one that should
        // not must lack it.
        EXPECT_EQ(cls->FindProperty("Size") != nullptr, c.SizePublished) << c.ClassName;
        EXPECT_EQ(cls->FindProperty("DataType"), nullptr) << c.ClassName << ": the class fixes its type";
        EXPECT_NE(cls->FindProperty("FieldName"), nullptr) << c.ClassName;
    }
    for (const char* name : {"TClientDataSet", "TDataSource"})
        EXPECT_NE(GetClass(name), nullptr) << name << " is not registered";
}

TEST(DbLoad, ADataModuleWithADataSetItsFieldsAndADataSource) {
    TDbUnits units;
    const std::string text = R"(object Module1: TDataModule
  OldCreateOrder = False
  object People: TClientDataSet
    Active = True
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'Name'
        DataType = ftWideString
        Size = 40
      end>
    StoreDefs = True
    object PeopleID: TIntegerField
      FieldName = 'ID'
    end
    object PeopleName: TWideStringField
      DisplayLabel = 'Full name'
      FieldName = 'Name'
      Size = 40
    end
  end
  object PeopleSource: TDataSource
    DataSet = People
  end
end
)";
    // The null argument gives the result no owner, so the unique_ptr alone frees the module and
    // everything it owns.
    std::unique_ptr<TComponent> module = CreateComponentFromText(text, "Module1.dfm", nullptr);
    auto* people = ObjectCast<TClientDataSet>(module->FindComponent("People"));
    ASSERT_NE(people, nullptr);
    EXPECT_TRUE(people->Active());
    EXPECT_TRUE(people->StoreDefs());

    // Definitions and nested fields are separate lists, filled from separate parts of the text, so
    // they are checked separately although both name ID and Name.
    TFieldDefs& defs = *people->FieldDefs();
    ASSERT_EQ(defs.Count(), 2);
    EXPECT_EQ(defs.Items(0)->Name(), "ID");
    EXPECT_EQ(defs.Items(0)->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(defs.Items(1)->DataType(), TFieldType::ftWideString);
    EXPECT_EQ(defs.Items(1)->Size(), 40);

    EXPECT_EQ(Names(people->Fields()), (std::vector<std::string>{"ID", "Name"}))
        << "the nested field objects join the dataset they are nested in";
    TField* name = people->FieldByName("Name");
    // Two different names lead to one object: the dataset searches by FieldName, "Name", while the
    // module searches by component name, "PeopleName".
    EXPECT_EQ(name, module->FindComponent("PeopleName")) << "owned by the module, listed by the dataset";
    EXPECT_EQ(name->DataType(), TFieldType::ftWideString);
    // The default of this class is 20, so 40 can only have come from the description.
    EXPECT_EQ(name->Size(), 40);
    EXPECT_EQ(name->DisplayName(), "Full name");

    auto* source = ObjectCast<TDataSource>(module->FindComponent("PeopleSource"));
    ASSERT_NE(source, nullptr);
    // The text holds just the name People; loading has to turn it into a reference to the very
    // component found above.
    EXPECT_EQ(source->DataSet(), people);
    // Has to stay last: people, defs, name and source all point into the module and dangle once it
    // is gone.
    module.reset(); // under AddressSanitizer: fields, dataset and data source go in a safe order
}
