// The Components pane holds every component the module's designer holds, as inspect lists them:
// those an inherited form takes from its ancestors three levels up, and those each placed frame
// takes from its frame's module, each under the one that encloses it, marked with where it
// comes from, and with its inspector when its class is known. A value of such a component,
// changed, goes into the module's own file as the environment writes an override.
#include "tests/window/DesignerWindowFixture.h"

#include "host/window/ComponentTreeModel.h"

#include <nlohmann/json.hpp>

#include <QFont>

#include <ostream>
#include <set>
#include <span>
#include <tuple>

namespace {

using json = nlohmann::json;

// Three levels: FrmOrders inherits FrmMiddle, which inherits FrmBase; each level's module
// beside its unit.
const std::pair<const char*, const char*> InheritedForm[] = {
    {"FrmBase.pas", "unit FrmBase;\ninterface\ntype\n  TFrmBase = class(TForm)\n    Label1: TLabel;\n  end;\nend.\n"},
    {"FrmBase.dfm", "object FrmBase: TFrmBase\n  Caption = 'Base'\n  object ToolBar1: TToolBar\n    Width = 400\n"
                    "    object btnNew: TToolButton\n      Caption = 'New'\n    end\n"
                    "    object btnOpen: TToolButton\n      Caption = 'Open'\n    end\n  end\n"
                    "  object Panel1: TPanel\n    Top = 29\n    object Label1: TLabel\n      Left = 8\n"
                    "      Caption = 'Name'\n    end\n  end\n"
                    "  object ActionList1: TActionList\n    Left = 200\n  end\nend\n"},
    {"FrmMiddle.pas", "unit FrmMiddle;\ninterface\ntype\n  TFrmMiddle = class(TFrmBase)\n  end;\nend.\n"},
    {"FrmMiddle.dfm", "inherited FrmMiddle: TFrmMiddle\n  Caption = 'Middle'\n  inherited Panel1: TPanel\n"
                      "    inherited Label1: TLabel\n      Caption = 'Customer'\n    end\n"
                      "    object Label2: TLabel\n      Left = 80\n      Caption = 'Since'\n    end\n  end\nend\n"},
    {"FrmOrders.pas", "unit FrmOrders;\ninterface\ntype\n  TFrmOrders = class(TFrmMiddle)\n"
                      "    Button1: TButton;\n  end;\nend.\n"},
    {"FrmOrders.dfm", "inherited FrmOrders: TFrmOrders\n  Caption = 'Orders'\n  inherited Panel1: TPanel\n"
                      "    inherited Label2: TLabel\n      Caption = 'Since when'\n    end\n  end\n"
                      "  object Button1: TButton\n    Left = 8\n    Top = 80\n    Caption = 'OK'\n  end\nend\n"},
};

// A form with one frame placed twice, the second time with a value of its own.
const std::pair<const char*, const char*> FramedForm[] = {
    {"FrameOrders.pas", "unit FrameOrders;\ninterface\ntype\n  TFrameOrders = class(TFrame)\n  end;\nend.\n"},
    {"FrameOrders.dfm", "object FrameOrders: TFrameOrders\n  Width = 320\n  object Panel1: TPanel\n"
                        "    object lblQry: TLabel\n      Left = 8\n      Caption = 'Query'\n    end\n"
                        "    object btnGo: TButton\n      Left = 100\n      Caption = 'Go'\n    end\n  end\n"
                        "  object Rows: TClientDataSet\n    Left = 40\n  end\nend\n"},
    {"FrmMain.pas", "unit FrmMain;\ninterface\ntype\n  TFrmMain = class(TForm)\n  end;\nend.\n"},
    {"FrmMain.dfm", "object FrmMain: TFrmMain\n  Caption = 'Main'\n  object Label1: TLabel\n    Caption = 'Main'\n"
                    "  end\n  inline Frame1: TFrameOrders\n    Top = 40\n  end\n"
                    "  inline Frame2: TFrameOrders\n    Top = 300\n    inherited Panel1: TPanel\n"
                    "      inherited lblQry: TLabel\n        Caption = 'Two'\n      end\n    end\n  end\nend\n"},
};

std::string OwnerPath(const TComponent& component) {
    std::string path = component.Name();
    for (const TComponent* owner = component.Owner(); owner != nullptr; owner = owner->Owner())
        path = owner->Name() + "." + path;
    return path;
}

// A row as the pane shows it: its component's owner path, the enclosing row's, and its text.
using TRow = std::tuple<std::string, std::string, std::string, std::string, bool>;

class ComponentTree : public DesignerWindow {
protected:
    void WriteAll(const std::pair<const char*, const char*>* files, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            Folder.Write(files[i].first, files[i].second);
    }

    // Every row below the root: (path, enclosing path, name, class, marked as not its own).
    std::set<TRow> TreeRows() {
        auto& model = dynamic_cast<TComponentTreeModel&>(*Window->Components()->model());
        std::set<TRow> rows;
        const auto walk = [&](const auto& self, const QModelIndex& parent) -> void {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                rows.insert({OwnerPath(*model.ComponentAt(index)), OwnerPath(*model.ComponentAt(parent)),
                             index.data().toString().toStdString(),
                             index.siblingAtColumn(1).data().toString().toStdString(),
                             !index.siblingAtColumn(2).data().toString().isEmpty()});
                EXPECT_EQ(index.data(Qt::FontRole).value<QFont>().italic(),
                          !index.siblingAtColumn(2).data().toString().isEmpty())
                    << index.data().toString().toStdString() << ": what is not the module's own is in italics";
                self(self, index);
            }
        };
        walk(walk, model.index(0, 0));
        return rows;
    }

    // The same rows as inspect lists the components: each under its parent, or else its owner.
    std::set<TRow> InspectRows(const std::string& module) {
        const THostRun run = RunHost({"inspect", "--json", Folder.File(module)});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        std::set<TRow> rows;
        const json report = json::parse(run.Out);
        for (const json& c : report["components"]) {
            const std::string path = c["path"];
            const std::string enclosing = c.value("parent", path.substr(0, path.rfind('.')));
            const std::string written = c["class"];
            rows.insert({path, enclosing, c["name"], c["known"] ? written : written + " (unknown class)",
                         c.contains("kind") && c["kind"] != "inline"});
        }
        return rows;
    }

    // The value typed over in the selected component's cell.
    void TypeValue(const std::string& path, const char* value) {
        QWidget* editor = StartEditing(path);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, value);
        PressEnter(editor);
    }

    std::string From(const std::string& path) {
        auto& model = dynamic_cast<TComponentTreeModel&>(*Window->Components()->model());
        const auto find = [&](const auto& self, const QModelIndex& parent) -> QModelIndex {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                if (OwnerPath(*model.ComponentAt(index)) == path)
                    return index;
                if (const QModelIndex inner = self(self, index); inner.isValid())
                    return inner;
            }
            return {};
        };
        const QModelIndex found = find(find, {});
        EXPECT_TRUE(found.isValid()) << path << " is not in the pane";
        return found.siblingAtColumn(2).data().toString().toStdString();
    }
};

TEST_F(ComponentTree, AnInheritedFormThreeLevelsDownHoldsWhatInspectLists) {
    WriteAll(InheritedForm, std::size(InheritedForm));
    OpenWindow("FrmOrders.dfm");
    const std::set<TRow> rows = TreeRows();
    EXPECT_EQ(rows, InspectRows("FrmOrders.dfm"));
    EXPECT_EQ(rows.size(), 8u) << "the toolbar with its two buttons, the panel with two labels, the action list, "
                                  "and the button of the module's own";
    EXPECT_EQ(From("FrmOrders.Label1"), "inherited from TFrmBase");
    EXPECT_EQ(From("FrmOrders.btnOpen"), "inherited from TFrmBase") << "named by no module below the first";
    EXPECT_EQ(From("FrmOrders.Label2"), "inherited from TFrmMiddle");
    EXPECT_EQ(From("FrmOrders.Button1"), "");
    EXPECT_EQ(Window->Components()->model()->index(0, 1).data().toString().toStdString(), "TFrmOrders (TForm)")
        << "the root's class is the module's own, not its farthest ancestor's";
    EXPECT_TRUE(rows.contains({"FrmOrders.btnNew", "FrmOrders.ToolBar1", "btnNew", "TToolButton", true}))
        << "under the toolbar that holds it";

    // The inherited label is a label, with the values its ancestors gave it.
    ClickComponent("Label1");
    EXPECT_EQ(ValueCell("Caption").data().toString().toStdString(), "Customer");
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "8");
    EXPECT_EQ(Window->InspectorModel()->EditKind(ValueCell("Name")), TInPlaceEdit::None)
        << "the name is the ancestor's";
    ClickComponent("Button1");
    EXPECT_EQ(Window->InspectorModel()->EditKind(ValueCell("Name")), TInPlaceEdit::Text) << "the module's own";
}

TEST_F(ComponentTree, AFormWithPlacedFramesHoldsWhatInspectLists) {
    WriteAll(FramedForm, std::size(FramedForm));
    OpenWindow("FrmMain.dfm");
    const std::set<TRow> rows = TreeRows();
    EXPECT_EQ(rows, InspectRows("FrmMain.dfm"));
    EXPECT_TRUE(rows.contains({"FrmMain.Frame1.btnGo", "FrmMain.Frame1.Panel1", "btnGo", "TButton", true}))
        << "the frame's button, a TButton, under the frame's panel";
    EXPECT_TRUE(rows.contains({"FrmMain.Frame1.Rows", "FrmMain.Frame1", "Rows", "TClientDataSet", true}))
        << "the frame's dataset under the frame";
    EXPECT_EQ(From("FrmMain.Frame2.lblQry"), "in frame Frame2");
    EXPECT_EQ(From("FrmMain.Frame2"), "") << "the placed frame itself is the form's";

    // The button inside the second frame, selected in the pane, shows its own inspector.
    auto& model = dynamic_cast<TComponentTreeModel&>(*Window->Components()->model());
    TComponent* frame2 = Window->Session()->Document().FindComponent("Frame2");
    ASSERT_NE(frame2, nullptr);
    TComponent* button = frame2->FindComponent("btnGo");
    ASSERT_NE(button, nullptr);
    QTreeView* tree = Window->Components();
    const QModelIndex row = model.IndexOf(button);
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
    EXPECT_EQ(Window->InspectorModel()->Selection(), std::vector<TComponent*>{button});
    EXPECT_EQ(ValueCell("Caption").data().toString().toStdString(), "Go");
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "100");
    EXPECT_EQ(Window->InspectorModel()->EditKind(ValueCell("Name")), TInPlaceEdit::None) << "the name is the frame's";
}

// The override goes where the environment writes it: among the children of the object that
// encloses the component, after the siblings made before it (else first), with the enclosing
// objects the file lacks; the ancestors' and the frame's modules stay as they were.
struct TOverrideCase {
    const char* Name;
    bool Framed;
    const char* Component;
    const char* Property;
    const char* Typed;
    const char* Before; // of the module's text, replaced by After
    const char* After;
};

const TOverrideCase OverrideCases[] = {
    {"BeforeTheSiblingMadeAfterIt", false, "Label1", "Caption", "Client",
     "  inherited Panel1: TPanel\n    inherited Label2: TLabel\n",
     "  inherited Panel1: TPanel\n    inherited Label1: TLabel\n      Caption = 'Client'\n    end\n"
     "    inherited Label2: TLabel\n"},
    {"AtItsDefaultOverAnAncestorsValue", false, "Label1", "Left", "0",
     "  inherited Panel1: TPanel\n    inherited Label2: TLabel\n",
     "  inherited Panel1: TPanel\n    inherited Label1: TLabel\n      Left = 0\n    end\n"
     "    inherited Label2: TLabel\n"},
    {"AfterTheSiblingMadeBeforeIt", true, "Frame2.btnGo", "Caption", "Run", "        Caption = 'Two'\n      end\n",
     "        Caption = 'Two'\n      end\n      inherited btnGo: TButton\n        Caption = 'Run'\n      end\n"},
    {"InsideThePlacedFrame", true, "Frame1.btnGo", "Caption", "Run",
     "  inline Frame1: TFrameOrders\n    Top = 40\n  end\n",
     "  inline Frame1: TFrameOrders\n    Top = 40\n    inherited Panel1: TPanel\n      inherited btnGo: TButton\n"
     "        Caption = 'Run'\n      end\n    end\n  end\n"},
};

void PrintTo(const TOverrideCase& c, std::ostream* out) { *out << c.Name; }

class ComponentOverride : public ComponentTree, public ::testing::WithParamInterface<TOverrideCase> {
protected:
    // A click on the row of the component of that owner path below the root (Frame2.btnGo).
    void ClickPath(const std::string& path) {
        TComponent* component = &Window->Session()->Document().Root();
        for (std::size_t start = 0; component != nullptr;) {
            const std::size_t dot = path.find('.', start);
            component = component->FindComponent(path.substr(start, dot - start));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        ASSERT_NE(component, nullptr) << path;
        auto& model = dynamic_cast<TComponentTreeModel&>(*Window->Components()->model());
        QTreeView* tree = Window->Components();
        const QModelIndex row = model.IndexOf(component);
        tree->scrollTo(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
    }
};

TEST_P(ComponentOverride, IsWrittenIntoTheModulesOwnFileOnly) {
    const TOverrideCase& c = GetParam();
    if (c.Framed)
        WriteAll(FramedForm, std::size(FramedForm));
    else
        WriteAll(InheritedForm, std::size(InheritedForm));
    const std::string module = c.Framed ? "FrmMain.dfm" : "FrmOrders.dfm";
    const std::string opened = Folder.Read(module);
    OpenWindow(module);
    ClickPath(c.Component);
    const std::string property = c.Property;
    TypeValue(property, c.Typed);
    SaveWithKeys();

    std::string expected = opened;
    const std::size_t at = expected.find(c.Before);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, std::string(c.Before).size(), c.After);
    EXPECT_EQ(Folder.Read(module), expected);
    using TFiles = std::span<const std::pair<const char*, const char*>>;
    for (const auto& [name, text] : c.Framed ? TFiles(FramedForm) : TFiles(InheritedForm)) {
        if (name != module) {
            EXPECT_EQ(Folder.Read(name), text) << name << " is not this module's file";
        }
    }

    // Opened again, the component has the value the module gave it.
    OpenWindow(module);
    ClickPath(c.Component);
    EXPECT_EQ(ValueCell(property).data().toString().toStdString(), c.Typed);

    // Undone, the module is its file as it was opened, the object made for the override gone.
    TypeValue(property, "7");
    KeyInWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->Session()->Text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentOverride, ::testing::ValuesIn(OverrideCases),
                         [](const ::testing::TestParamInfo<TOverrideCase>& info) { return info.param.Name; });

} // namespace
