// Where a tolerant load names the children of components of unknown classes: in the root's
// scope, as the children of known classes, until a name clashes; then in the stand-in's own,
// as a frame's (a report component owns its pages, and two reports each have a page named
// Data). A clash that no owner explains stays an error that names both lines.
#include "platform/forms/FormLoader.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StandIn.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/ParserError.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Loads form texts with vendor classes that are not registered, and checks which component ends up
// owning each name. The fixture registers the known classes and has the loader make a
// TScopeStandIn for an unknown one; Load parses a text, fills Form from it and turns the report
// into owner paths. The table of cases compares those paths, or the error of a clash, and the
// tests after it follow references and a load from two descriptions. Owner and parent are separate
// throughout: the parent is the object that encloses a component in the text, while the owner is
// the scope its name lives in.
class TScopeForm : public TComponent {
    BRELT_CLASS(TScopeForm)
    using TComponent::TComponent;
};

BRELT_DEFINE_CLASS(TScopeForm, TComponent, builder.Creatable())

// A known control: it records its parent, and refers to another component.
class TScopeControl : public TComponent {
    BRELT_CLASS(TScopeControl)
    using TComponent::TComponent;

    // Records the enclosing object only. The owner was settled by the constructor, so a page can
    // have Report1 as parent while the form owns its name.
    void SetParentComponent(TComponent* parent) override { FParent = parent; }
    TComponent* GetParentComponent() const override { return FParent; }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* value) { FBuddy = value; }

private:
    // Both pointers merely refer to other components; this class frees neither.
    TComponent* FParent = nullptr;
    TComponent* FBuddy = nullptr;
};

// Publishes Buddy under the name the texts use, so that a line such as "Buddy = Data" reaches
// SetBuddy with the component found.
BRELT_DEFINE_CLASS(TScopeControl, TComponent,
                   builder.Creatable().Property("Buddy", &TScopeControl::Buddy, &TScopeControl::SetBuddy))

// What a tolerant load makes of a class it does not know: it models none of its values.
class TScopeStandIn : public TScopeControl, public IStandIn {
public:
    TScopeStandIn(TComponent* owner, std::string className) : TScopeControl(owner), FClassName(std::move(className)) {}
    const std::string& StandInClassName() const override { return FClassName; }
    // The answer is no for every name, so the loader is told of no property it could set here.
    bool ModelsProperty(const std::string&) const override { return false; }

private:
    // A copy of its own: the parsed tree is a local of Load and is gone when the tests look at the
    // component.
    std::string FClassName;
};

class FormLoaderScopes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClass(TScopeForm::StaticClass());
        RegisterClass(TScopeControl::StaticClass());
        // Options only points at the report, so the report has to live as long as a load uses
        // these options. One test below points it at another report for its second load.
        Options.Report = &Report;
        Options.CreateStandIn = [](const TFormObject& node, TComponent& owner) -> TComponent* {
            return new TScopeStandIn(&owner, std::string(node.ClassName));
        };
    }
    // The registrations are made outside the fixture, so they have to be undone here for the next
    // test to make them again. Form and its components still exist at this point, as members are
    // destroyed after TearDown.
    void TearDown() override {
        UnRegisterClass(TScopeForm::StaticClass());
        UnRegisterClass(TScopeControl::StaticClass());
    }

    // Loads the text into Form, and gives each component's owner path below the root
    // (Report2.Data), in the order of the description.
    std::vector<std::string> Load(const std::string& text) {
        // The load gets the address of this tree, so the tree must stay alive until the call
        // returns. The file name given here and in the list below is the one an error carries.
        const TFormTree tree = ParseFormText(text, "Reports.dfm");
        LoadComponentFromDescriptions(Form, {{&tree, "Reports.dfm"}}, Options);
        std::vector<std::string> paths;
        // Starts at 1 because the first entry is the root itself, which has no path below itself.
        for (std::size_t i = 1; i < Report.Objects.size(); ++i)
            paths.push_back(OwnerPath(*Report.Objects[i].Component));
        return paths;
    }

    // Puts the name of each owner in front, from the inside out, and stops short of the root. For
    // a Data owned by Report2, the path starts as "Data"; Report2 has an owner, so it becomes
    // "Report2.Data"; the form has none, so the walk ends. A component owned by the form keeps its
    // bare name.
    static std::string OwnerPath(const TComponent& component) {
        std::string path = component.Name();
        // The first condition covers a component with no owner at all, and the second keeps the
        // root's name out of the path.
        for (const TComponent* owner = component.Owner(); owner != nullptr && owner->Owner() != nullptr;
             owner = owner->Owner())
            path = owner->Name() + "." + path;
        return path;
    }

    // Made without an owner, which is how OwnerPath recognizes the root. The texts call its class
    // TUserForm, but the load fills this existing object and does not make one.
    TScopeForm Form{nullptr};
    // Filled by a load through Options. Its entries point at components that belong to Form, so it
    // is of use only while Form lives.
    TLoadReport Report;
    TLoadOptions Options;
};

// One description: where each of its components is named, or the clash that no owner explains.
struct TScopeCase {
    // Also becomes the name of the generated test, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* Name;
    const char* Text;
    std::vector<std::string> Paths; // empty: an error
    // Line, column and reason are read only when Paths is empty; cases that load leave them at
    // their defaults. The position is that of the second component, the one that clashes, and the
    // reason names the line of the first.
    int Line = 0;
    int Column = 0;
    const char* Reason = "";
};

// Found by GoogleTest because it is in the same namespace as the type. Without it a failing case
// would be printed as raw bytes.
void PrintTo(const TScopeCase& c, std::ostream* out) { *out << c.Name; }

// Adds the parameter to the existing fixture. WithParamInterface has no Test base of its own,
// which TestWithParam would bring in a second time.
class FormLoaderScopeCases : public FormLoaderScopes, public ::testing::WithParamInterface<TScopeCase> {};

TEST_P(FormLoaderScopeCases, NameEachChildInTheScopeThatExplainsIt) {
    const TScopeCase& c = GetParam();
    // An empty list selects the error branch, so a case that is meant to load must name at least
    // one path.
    if (!c.Paths.empty()) {
        // The whole list is compared, in order, so a component that is missing, extra or named in
        // another scope fails the case.
        EXPECT_EQ(Load(c.Text), c.Paths);
        return;
    }
    try {
        Load(c.Text);
        // Reached only if nothing was thrown; without it a clash that was silently accepted would
        // pass.
        FAIL() << "the description loaded";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "Reports.dfm");
        EXPECT_EQ(e.Line, c.Line) << e.Message;
        EXPECT_EQ(e.Column, c.Column) << e.Message;
        // Reason is the bare text, without file and position, which are checked one by one above.
        EXPECT_EQ(e.Reason, c.Reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Clashes, FormLoaderScopeCases,
                         ::testing::Values(TScopeCase{"NoClashLeavesEveryNameInTheRoot",
                                                      "object Form1: TUserForm\n"
                                                      "  object Report1: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Report1", "Data"}},
                                           TScopeCase{"TwoReportsEachWithPagesOfTheSameNames",
                                                      "object Form1: TUserForm\n"
                                                      "  object Report1: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "    object Page1: TVendorPage\n"
                                                      "      object Memo1: TVendorMemo\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "    object Page1: TVendorPage\n"
                                                      "      object Memo1: TVendorMemo\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Report1", "Data", "Page1", "Memo1", "Report2", "Report2.Data",
                                                       "Report2.Page1", "Report2.Memo1"}},
                                           TScopeCase{"TheChildrenBeforeTheFirstClashKeepTheRootsScope",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Header: TVendorBand\n"
                                                      "    end\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "    object Footer: TVendorBand\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Data", "Report2", "Header", "Report2.Data", "Report2.Footer"}},
                                           TScopeCase{"AClashDeepDownIsOwnedByTheStandInThatHoldsIt",
                                                      "object Form1: TUserForm\n"
                                                      "  object Memo1: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Page2: TVendorPage\n"
                                                      "      object Memo1: TVendorMemo\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Memo1", "Report2", "Page2", "Page2.Memo1"}},
                                           TScopeCase{"AClashInsideAnOwnerIsOwnedByTheStandInBelowIt",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "      object Memo1: TVendorMemo\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "    object Page2: TVendorPage\n"
                                                      "      object Memo1: TVendorMemo\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Data", "Report2", "Report2.Data", "Report2.Memo1",
                                                       "Report2.Page2", "Report2.Page2.Memo1"}},
                                           TScopeCase{"AKnownControlBelowAnOwnerIsNamedInTheOwnersScope",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "      object Button1: TScopeControl\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {"Data", "Report2", "Report2.Data", "Report2.Button1"}},
                                           TScopeCase{"TwoComponentsOfTheRootWithOneName",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TVendorPage\n"
                                                      "  end\n"
                                                      "  object data: TVendorPage\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {},
                                                      4,
                                                      3,
                                                      "A component named data already exists (first at line 2)"},
                                           TScopeCase{"TwoChildrenOfOneStandInWithOneName",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {},
                                                      7,
                                                      5,
                                                      "A component named Data already exists (first at line 5)"},
                                           TScopeCase{"AClashBelowAKnownControlWhichOwnsNoNames",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Panel1: TScopeControl\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {},
                                                      5,
                                                      5,
                                                      "A component named Data already exists (first at line 2)"},
                                           TScopeCase{"AClashBelowAKnownControlInsideAnOwner",
                                                      "object Form1: TUserForm\n"
                                                      "  object Data: TScopeControl\n"
                                                      "  end\n"
                                                      "  object Report2: TVendorReport\n"
                                                      "    object Data: TVendorPage\n"
                                                      "    end\n"
                                                      "    object Panel1: TScopeControl\n"
                                                      "      object Data: TVendorPage\n"
                                                      "      end\n"
                                                      "    end\n"
                                                      "  end\n"
                                                      "end\n",
                                                      {},
                                                      8,
                                                      7,
                                                      "A component named Data already exists (first at line 5)"}),
                         [](const ::testing::TestParamInfo<TScopeCase>& info) { return std::string(info.param.Name); });

// A reference sees the names of the scope it was read in first, then the root's; a dotted one
// reaches a stand-in's children through it, whichever scope they were named in, but a known
// control, which owns no names, is no way in.
TEST_F(FormLoaderScopes, ReferencesResolveThroughTheOwnerOfTheName) {
    // The first Data is named in the form's scope. The second clashes with it and goes to Report2,
    // and Near, read after that, goes there too. Near's plain "Data" therefore has two candidates,
    // and Report1.Data must be found although Report1 does not own it. Button1 is owned by the
    // form, so the path through Panel1 leads nowhere.
    Load("object Form1: TUserForm\n"
         "  object Report1: TVendorReport\n"
         "    object Data: TVendorPage\n"
         "    end\n"
         "  end\n"
         "  object Report2: TVendorReport\n"
         "    object Data: TVendorPage\n"
         "      object Near: TScopeControl\n"
         "        Buddy = Data\n"
         "      end\n"
         "    end\n"
         "  end\n"
         "  object Panel1: TScopeControl\n"
         "    object Button1: TScopeControl\n"
         "    end\n"
         "  end\n"
         "  object ToFirst: TScopeControl\n"
         "    Buddy = Report1.Data\n"
         "  end\n"
         "  object ToSecond: TScopeControl\n"
         "    Buddy = Report2.Data\n"
         "  end\n"
         "  object ThroughAKnownControl: TScopeControl\n"
         "    Buddy = Panel1.Button1\n"
         "  end\n"
         "  object ToNothing: TScopeControl\n"
         "    Buddy = Report1.Page9\n"
         "  end\n"
         "end\n");
    // FindComponent on the form gives what the form owns, so finding both reports here shows that
    // they kept the root's scope.
    TComponent* report1 = Form.FindComponent("Report1");
    TComponent* report2 = Form.FindComponent("Report2");
    // Fatal, because report2 is dereferenced below.
    ASSERT_NE(report1, nullptr);
    ASSERT_NE(report2, nullptr);
    // The same name looked up in two scopes gives two different components: the page of Report1
    // from the form and the page of Report2 from Report2.
    TComponent* first = Form.FindComponent("Data");
    TComponent* second = report2->FindComponent("Data");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The parent tells which page is which: the first Data sits in Report1 although the form owns
    // its name.
    EXPECT_EQ(first->GetParentComponent(), report1);
    EXPECT_EQ(second->GetParentComponent(), report2);
    auto buddy = [](TComponent* c) { return c != nullptr ? static_cast<TScopeControl*>(c)->Buddy() : nullptr; };
    EXPECT_EQ(buddy(report2->FindComponent("Near")), second) << "its own scope first";
    // Report1.Data reaches the page through its parent, since the page's name is in the form's
    // scope and not in Report1's.
    EXPECT_EQ(buddy(Form.FindComponent("ToFirst")), first);
    // Here the owner and the parent are both Report2, so the dotted name follows the scope
    // directly.
    EXPECT_EQ(buddy(Form.FindComponent("ToSecond")), second);
    // Null by itself could also mean that the control is missing; the list of unresolved values
    // below shows that it was loaded and that its reference was left open.
    EXPECT_EQ(buddy(Form.FindComponent("ThroughAKnownControl")), nullptr);
    EXPECT_EQ(buddy(Form.FindComponent("ToNothing")), nullptr);
    // A reference without a target does not stop a tolerant load. It leaves the property unset and
    // is kept in the report with its source text, which is collected here as "component.property =
    // text".
    std::vector<std::string> unresolved;
    for (const TLoadedObject& object : Report.Objects)
        for (const TKeptValue& kept : Report.KeptOf(object))
            if (kept.Reason == TKeptReason::Unresolved)
                unresolved.push_back(object.Component->Name() + "." + kept.Name + " = " + kept.Text);
    // In the order of the report's objects, which is that of the description. The exact match also
    // proves that Near, ToFirst and ToSecond left nothing unresolved.
    EXPECT_EQ(unresolved, (std::vector<std::string>{"ThroughAKnownControl.Buddy = Panel1.Button1",
                                                    "ToNothing.Buddy = Report1.Page9"}));
}

// A descendant module's `inherited` objects are found where its ancestor's description named
// them, in a stand-in's scope too; a clash with an ancestor's component names the ancestor's file.
TEST_F(FormLoaderScopes, AnAncestorsOwnersStayOwnersAndItsLinesAreNamedWithItsFile) {
    // Gives the root a Data and Report2 another one, so the descendant below has two components of
    // that name to choose from.
    const TFormTree base = ParseFormText("object Form1: TUserForm\n"
                                         "  object Data: TScopeControl\n"
                                         "  end\n"
                                         "  object Report2: TVendorReport\n"
                                         "    object Data: TVendorPage\n"
                                         "    end\n"
                                         "  end\n"
                                         "end\n",
                                         "Base.dfm");
    // The inherited Data stands inside Report2, so it must match Report2.Data and not the form's.
    // Memo1 is declared with object and is therefore new.
    const TFormTree derived = ParseFormText("inherited Form1: TUserForm\n"
                                            "  inherited Report2: TVendorReport\n"
                                            "    inherited Data: TVendorPage\n"
                                            "      object Memo1: TVendorMemo\n"
                                            "      end\n"
                                            "    end\n"
                                            "  end\n"
                                            "end\n",
                                            "Derived.dfm");
    // The ancestor comes first, since the descendant's inherited entries refer to components that
    // the ancestor's description has made. Both trees must outlive the call.
    LoadComponentFromDescriptions(Form, {{&base, "Base.dfm"}, {&derived, "Derived.dfm"}}, Options);
    TComponent* report2 = Form.FindComponent("Report2");
    ASSERT_NE(report2, nullptr);
    // Searched in Report2 and not in the form, where the other Data would be found.
    TComponent* data = report2->FindComponent("Data");
    ASSERT_NE(data, nullptr);
    // Report2 already owns the Data around it, so the new Memo1 is named in Report2's scope as
    // well, although it comes from another file.
    EXPECT_NE(report2->FindComponent("Memo1"), nullptr);
    // The ancestor gives Form1, Data, Report2 and Report2.Data, and the descendant adds Memo1:
    // five. A second Data made for the inherited entry would be the sixth.
    EXPECT_EQ(Report.Objects.size(), 5u) << "the inherited Data is filled, not made again";

    // A fresh form, because the first one already holds the components of the load above and would
    // clash with the ancestor's own names.
    TScopeForm other(nullptr);
    TLoadReport report;
    // Directs the second load into its own report. Both locals end with this test, and no load
    // uses the options after that.
    Options.Report = &report;
    const TFormTree clashing = ParseFormText("inherited Form1: TUserForm\n"
                                             "  object Data: TScopeControl\n"
                                             "  end\n"
                                             "end\n",
                                             "Derived.dfm");
    try {
        LoadComponentFromDescriptions(other, {{&base, "Base.dfm"}, {&clashing, "Derived.dfm"}}, Options);
        FAIL() << "a second Data loaded into the root";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "Derived.dfm");
        EXPECT_EQ(e.Line, 2);
        // The file of the first component is added because it is not the one the error is in; the
        // clashes within one description above give the line alone.
        EXPECT_EQ(e.Reason, "A component named Data already exists (first at line 2 of Base.dfm)");
    }
}

} // namespace
