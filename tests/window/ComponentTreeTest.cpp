// The Components pane holds every component the module's designer holds, as inspect lists them:
// those an inherited form takes from its ancestors three levels up, and those each placed frame
// takes from its frame's module, each under the one that encloses it, marked with where it
// comes from, and with its inspector when its class is known.
#include "tests/window/DesignerWindowFixture.h"

#include "host/window/ComponentTreeModel.h"

#include <nlohmann/json.hpp>

#include <QFont>

#include <set>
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
    EXPECT_TRUE(
        rows.contains({"FrmOrders.btnNew", "FrmOrders.ToolBar1", "btnNew", "TToolButton (unknown class)", true}))
        << "under the toolbar that holds it";

    // The inherited label is a label, with the values its ancestors gave it.
    ClickComponent("Label1");
    EXPECT_EQ(ValueCell("Caption").data().toString().toStdString(), "Customer");
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "8");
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
}

} // namespace
