// The design surface's layout, with no window: controls at their bounds in their parents'
// client areas, Align applied in the environment's order, a page control's active sheet the
// only one shown, components that are no controls as icons where Left and Top put them, and
// each control's look and values, from its published properties or, for a stand-in, from its
// lines in the module.
#include "host/window/SurfaceModel.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Each test puts a module in a temporary folder, loads it as a TModuleDocument and has the one
// TSurfaceModel build its items from it. The tests then look items up by component name, through
// the document and the model together, so both must come from the same load. Item 0 is the form or
// data module itself, and the expected rectangles are mostly worked out from its client area or a
// parent's, so they do not depend on where the surface puts that area. No window or painting is
// involved.
const char* const DataModuleText = "object DmOrders: TDataModule\n"
                                   "  Height = 200\n"
                                   "  Width = 300\n"
                                   "  object Connection: TFDConnection\n"
                                   "    Params.Strings = ('DriverID=SQLite')\n"
                                   "    Left = 40\n"
                                   "    Top = 24\n"
                                   "  end\n"
                                   "  object qryOrders: TFDQuery\n"
                                   "    Left = 120\n"
                                   "    Top = 24\n"
                                   "    object qryOrdersID: TIntegerField\n"
                                   "      FieldName = 'ID'\n"
                                   "    end\n"
                                   "  end\n"
                                   "  object OrderSource: TDataSource\n"
                                   "    Left = 120\n"
                                   "    Top = 96\n"
                                   "  end\n"
                                   "end\n";

class SurfaceModel : public ::testing::Test {
protected:
    void SetUp() override { InitPlatform(); }
    // The document goes before DonePlatform, so its components are destroyed while the platform is
    // still set up. Left to the fixture's destructor, they would outlive it, as that runs after
    // TearDown.
    void TearDown() override {
        Document.reset();
        DonePlatform();
    }

    // The reference returned is to the fixture's own Model, so a second call in a test changes
    // what the first one returned.
    const TSurfaceModel& Open(const std::string& name, const std::string& text) {
        Folder.Write(name, text);
        Document = std::make_unique<TModuleDocument>(Folder.File(name));
        Model.Build(*Document);
        return Model;
    }
    // Once per test: copy_file without an overwrite option throws when the target is already
    // there.
    const TSurfaceModel& OpenOrders() {
        std::filesystem::copy_file(std::string(BRELT_SOURCE_DIR) + "/tests/window/fixtures/Orders.dfm",
                                   Folder.File("Orders.dfm"));
        Document = std::make_unique<TModuleDocument>(Folder.File("Orders.dfm"));
        Model.Build(*Document);
        return Model;
    }
    // IndexOf gives -1 for a component without an item. The failure is recorded, but a function
    // that returns a reference cannot stop the test with ASSERT, so the index is raised to 0 and
    // the test goes on with the root item instead of reading out of range.
    const TSurfaceItem& Item(const std::string& name) const {
        const int index = Model.IndexOf(Document->FindComponent(name));
        EXPECT_GE(index, 0) << name << " is not on the surface";
        return Model.Item(std::max(index, 0));
    }

    TTempFolder Folder;
    // Null until a test loads its module, as the file has to be in the folder first.
    std::unique_ptr<TModuleDocument> Document;
    TSurfaceModel Model;
};

TEST_F(SurfaceModel, AlignsTopBottomAndClientInTheFormsClientArea) {
    OpenOrders();
    const TSurfaceRect client = Model.Item(0).Client;
    EXPECT_EQ(client.Width, 560);
    EXPECT_EQ(client.Height, 360);
    EXPECT_EQ(Item("pnlTop").Rect, (TSurfaceRect{client.Left, client.Top, 560, 41}));
    EXPECT_EQ(Item("pnlButtons").Rect, (TSurfaceRect{client.Left, client.Bottom() - 41, 560, 41}));
    // What the two panels leave: 41 is taken at the top and 41 at the bottom, so the page control
    // starts at 41 and is 360 - 82 = 278 high.
    EXPECT_EQ(Item("Pages").Rect, (TSurfaceRect{client.Left, client.Top + 41, 560, 360 - 82}));
    EXPECT_FALSE(Item("Pages").Movable) << "what Align places does not move by the mouse";
    // A control without Align sits at its bounds in its parent's client area (a panel's inside
    // its bevel).
    const TSurfaceRect buttons = Item("pnlButtons").Client;
    EXPECT_EQ(Item("btnOK").Rect, (TSurfaceRect{buttons.Left + 392, buttons.Top + 8, 75, 25}));
    EXPECT_TRUE(Item("btnOK").Movable);
}

TEST_F(SurfaceModel, ShowsThePageControlsActivePageOnly) {
    OpenOrders();
    const TSurfaceItem& pages = Item("Pages");
    // ActivePage counts within Children, and Children holds indexes into the model, hence the two
    // lookups below. A negative value has to stop the test here, since the cast to size_t would
    // turn it into a huge index.
    ASSERT_GE(pages.ActivePage, 0);
    EXPECT_EQ(Model.Item(pages.Children[static_cast<std::size_t>(pages.ActivePage)]).Name, "tsOrder");
    EXPECT_TRUE(Item("edtCustomer").Visible);
    EXPECT_FALSE(Item("tsLines").Visible);
    EXPECT_FALSE(Item("grdLines").Visible) << "a hidden page's controls are hidden with it";
    // Hidden pages are laid out too, so a rectangle does not tell that a control is shown; Visible
    // does.
    EXPECT_EQ(Item("grdLines").Rect, Item("tsLines").Rect) << "Align = alClient on its page";
    // The hidden grid fills the page, but the point shows the active page's edit.
    const TSurfaceRect edit = Item("edtCustomer").Rect;
    EXPECT_EQ(Model.ItemAt(edit.Left + 2, edit.Top + 2), Model.IndexOf(Document->FindComponent("edtCustomer")));
}

TEST_F(SurfaceModel, ReadsTheLookAndValuesOfEachControl) {
    OpenOrders();
    struct TCase {
        const char* Name;
        TSurfaceLook Look;
        const char* Caption;
    };
    // Caption is the text a control shows, whichever property holds it: the edit's is "Smith &
    // Sons", the combo box's "Open". It is empty for the memo, whose text is in Lines.
    const TCase cases[] = {
        {"pnlTop", TSurfaceLook::Panel, "Customer orders"},
        {"btnOK", TSurfaceLook::Button, "OK"},
        {"lblCustomer", TSurfaceLook::Label, "Customer:"},
        {"edtCustomer", TSurfaceLook::Edit, "Smith & Sons"},
        {"cbxState", TSurfaceLook::ComboBox, "Open"},
        {"chkPaid", TSurfaceLook::CheckBox, "Paid"},
        {"rbPost", TSurfaceLook::RadioButton, "Post"},
        {"grpShipping", TSurfaceLook::GroupBox, "Shipping"},
        {"memNotes", TSurfaceLook::Memo, ""},
        {"lstItems", TSurfaceLook::ListBox, ""},
        {"imgLogo", TSurfaceLook::Image, ""},
        {"grdLines", TSurfaceLook::Grid, ""},
        {"tsOrder", TSurfaceLook::TabSheet, "Order"},
        {"Pages", TSurfaceLook::PageControl, ""},
        {"vendorChart", TSurfaceLook::Box, ""},
        {"tmrRefresh", TSurfaceLook::Icon, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Item(c.Name).Look, c.Look) << c.Name;
        EXPECT_EQ(Item(c.Name).Caption, c.Caption) << c.Name;
    }
    EXPECT_TRUE(Item("chkPaid").Checked);
    EXPECT_FALSE(Item("rbCourier").Checked);
    EXPECT_EQ(Item("memNotes").Lines, (std::vector<std::string>{"Deliver before noon.", "Ring twice."}));
    EXPECT_EQ(Item("lstItems").ItemIndex, 1);
    // The plain Box look still keeps the class name the module gives.
    EXPECT_EQ(Item("vendorChart").ClassName, "TcxChart");
    // The radio buttons sit in the group box's client area, below its caption.
    EXPECT_GT(Item("rbPost").Rect.Top, Item("grpShipping").Rect.Top + 24);
}

TEST_F(SurfaceModel, ShowsADataModulesComponentsAsIconsWhereLeftAndTopPutThem) {
    Open("DmOrders.dfm", DataModuleText);
    ASSERT_EQ(Model.Item(0).Look, TSurfaceLook::DataModule);
    const TSurfaceRect area = Model.Item(0).Client;
    for (const char* name : {"Connection", "qryOrders", "OrderSource"})
        EXPECT_EQ(Item(name).Look, TSurfaceLook::Icon) << name;
    // Left = 40 and Top = 24 count from the corner of the client area, and the icon's size is
    // fixed, as the module stores none.
    EXPECT_EQ(Item("Connection").Rect,
              (TSurfaceRect{area.Left + 40, area.Top + 24, TSurfaceModel::IconSize, TSurfaceModel::IconSize}));
    EXPECT_EQ(Item("OrderSource").Rect.Top, area.Top + 96);
    // IndexOf is asked directly, because Item would record a failure for the -1 expected here.
    EXPECT_EQ(Model.IndexOf(Document->FindComponent("qryOrdersID")), -1) << "a dataset's field has no icon";
    // The module's Width and Height are a lower limit: the area may be larger than 300 by 200.
    EXPECT_GE(area.Width, 300);
    EXPECT_GE(area.Height, 200);
    // The name under an icon is part of it.
    const TSurfaceRect icon = Item("OrderSource").Rect;
    // The point is 4 below the icon's Rect, so ItemAt has to accept more than the Rect itself.
    EXPECT_EQ(Model.ItemAt(icon.Left + 4, icon.Bottom() + 4), Model.IndexOf(Document->FindComponent("OrderSource")));
}

TEST_F(SurfaceModel, DrawsWhatPlacedFramesHoldWithTheFormsOverrides) {
    // The frame's own module supplies the values the form does not override, so its files are
    // copied beside the form's.
    for (const char* name : {"CustomerForm.dfm", "CustomerForm.pas", "AddressFrame.dfm", "AddressFrame.pas"})
        std::filesystem::copy_file(std::string(BRELT_SOURCE_DIR) + "/examples/" + name, Folder.File(name));
    Document = std::make_unique<TModuleDocument>(Folder.File("CustomerForm.dfm"));
    Model.Build(*Document);
    // Both frames hold components of the same names, so the search starts at the frame, which must
    // exist in the form. The return type is spelled out to give a reference to the model's item;
    // deduced, it would be a copy.
    const auto inFrame = [this](const char* frame, const char* name) -> const TSurfaceItem& {
        const TComponent* component = Document->FindComponent(frame)->FindComponent(name);
        const int index = Model.IndexOf(component);
        EXPECT_GE(index, 0) << frame << "." << name;
        return Model.Item(std::max(index, 0));
    };
    EXPECT_EQ(Item("frmBilling").Look, TSurfaceLook::Frame);
    // Taking the difference, 264, cancels the origin of the form's client area.
    EXPECT_EQ(Item("frmShipping").Rect.Left - Item("frmBilling").Rect.Left, 280 - 16);
    EXPECT_EQ(inFrame("frmBilling", "grpAddress").Caption, "Billing address") << "the form's override";
    EXPECT_EQ(inFrame("frmShipping", "grpAddress").Caption, "Shipping address");
    EXPECT_TRUE(inFrame("frmBilling", "chkDefault").Checked);
    EXPECT_FALSE(inFrame("frmShipping", "chkDefault").Checked) << "the frame module's own value";
    EXPECT_EQ(inFrame("frmShipping", "grpAddress").Rect, Item("frmShipping").Rect) << "Align = alClient in the frame";
    const TSurfaceItem& street = inFrame("frmShipping", "edtStreet");
    // Rectangles share the surface's coordinates at every depth, so the edit's 72 is added to the
    // group box's client edge, not to the frame's or the form's.
    EXPECT_EQ(street.Rect.Left, inFrame("frmShipping", "grpAddress").Client.Left + 72);
    EXPECT_EQ(street.Rect.Width, 169);
    EXPECT_FALSE(street.Movable) << "what a placed frame holds is its module's";
    EXPECT_TRUE(Item("frmShipping").Movable);
    EXPECT_EQ(Item("dsCustomer").Look, TSurfaceLook::Icon);
}

} // namespace
