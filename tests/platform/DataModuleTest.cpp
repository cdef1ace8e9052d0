/*
 * Loads data modules from text descriptions and checks the values, event handlers and child
 * components they end up with. The fixture initialises the Classes unit before each test and
 * registers a small TDataModule subclass, so that a description can name it; tear-down undoes both
 * in reverse order. The subclass records the sender of its handler, which lets a test tell a
 * handler that was merely bound from one that has run. Initialisation is counted, so calls have to
 * be paired.
 */
#include "platform/classes/DataModule.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/FormLoader.h"
#include "platform/packages/PlatformUnits.h"

#include <gtest/gtest.h>

namespace {

class TTestDataModule : public TDataModule {
    BRELT_CLASS(TTestDataModule)

    using TDataModule::TDataModule;
    // Registered by name below, so that the text "OnCreate = DataModuleCreate" has a method to
    // bind to.
    void DataModuleCreate(TObject* sender) { CreatedBy = sender; }

    // Null means the handler has not run; the load test relies on that to show that loading does
    // not fire OnCreate.
    TObject* CreatedBy = nullptr;
};

BRELT_DEFINE_CLASS(TTestDataModule, TDataModule,
                   builder.Creatable().Method("DataModuleCreate", &TTestDataModule::DataModuleCreate))

// Unit Classes registers the classes a data module's description names.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        ClassesInitialization();
        RegisterClass(TTestDataModule::StaticClass());
    }
    void TearDown() override {
        UnRegisterClass(TTestDataModule::StaticClass());
        ClassesFinalization();
    }
};

TEST_F(DataModule, UnitClassesRegistersItAndFinalizationDropsIt) {
    EXPECT_EQ(GetClass("TDataModule"), TDataModule::StaticClass());
    // SetUp has already initialised once, so this makes two. The first finalization brings it to
    // one and the class stays; the second brings it to zero and GetClass returns null.
    ClassesInitialization();
    ClassesFinalization();
    EXPECT_EQ(GetClass("TDataModule"), TDataModule::StaticClass()) << "only the last finalization unregisters";
    ClassesFinalization();
    EXPECT_EQ(GetClass("TDataModule"), nullptr);
    ClassesInitialization(); // what TearDown undoes
}

TEST_F(DataModule, LoadsTheDescriptionOfADataModule) {
    std::unique_ptr<TComponent> root = CreateComponentFromText(R"(object DataModule1: TTestDataModule
  OldCreateOrder = True
  OnCreate = DataModuleCreate
  OnDestroy = nil
  Left = 192
  Top = 114
  Height = 300
  Width = 400
  object Storage1: TComponent
    Tag = 7
  end
end
)",
                                                               "DataModule1.dfm", nullptr);
    auto* module = dynamic_cast<TTestDataModule*>(root.get());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->OldCreateOrder());
    EXPECT_EQ(module->Left(), 192);
    EXPECT_EQ(module->Top(), 114);
    EXPECT_EQ(module->Height(), 300);
    EXPECT_EQ(module->Width(), 400);
    EXPECT_FALSE(module->OnDestroy());
    EXPECT_EQ(module->OnCreate().MethodName, "DataModuleCreate");
    EXPECT_EQ(module->CreatedBy, nullptr) << "the module keeps its OnCreate handler but does not call it";
    // OnCreate() returns the stored event and the second pair of parentheses invokes it, with the
    // module as sender.
    module->OnCreate()(module);
    EXPECT_EQ(module->CreatedBy, module) << "the handler is bound to the module's own method";
    ASSERT_NE(module->FindComponent("Storage1"), nullptr);
    EXPECT_EQ(module->FindComponent("Storage1")->Tag(), 7);
}

TEST_F(DataModule, APlainDataModuleIsCreatableByName) {
    std::unique_ptr<TComponent> root =
        CreateComponentFromText("object DataModule2: TDataModule\n  OldCreateOrder = False\nend\n", "DM2.dfm", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ClassType(), TDataModule::StaticClass());
    EXPECT_EQ(root->Name(), "DataModule2");
}

} // namespace
