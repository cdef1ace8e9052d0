#pragma once
// A small dialog built in code for the control library's tests, and a fixture that resets the
// memory backend's queues around each test.
//
//   Form1
//     Box1 (TabOrder 0): Label1, Combo1 (0), Combo2 (1)
//     Box2 (TabOrder 1): Combo3 (0), Apply (1)
//     OK (2, Default, mrOk), Cancel (3, Cancel, mrCancel)
//
// The controls are created in another order than the tab order, so that the order Tab follows
// can only come from TabOrder.
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <gtest/gtest.h>

#include <memory>

struct TTestDialog {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TButton* Cancel = Make<TButton>("Cancel", Form.get());
    TGroupBox* Box2 = Make<TGroupBox>("Box2", Form.get());
    TButton* Apply = Make<TButton>("Apply", Box2);
    TComboBox* Combo3 = Make<TComboBox>("Combo3", Box2);
    TButton* OK = Make<TButton>("OK", Form.get());
    TGroupBox* Box1 = Make<TGroupBox>("Box1", Form.get());
    TLabel* Label1 = Make<TLabel>("Label1", Box1);
    TComboBox* Combo2 = Make<TComboBox>("Combo2", Box1);
    TComboBox* Combo1 = Make<TComboBox>("Combo1", Box1);

    TTestDialog() {
        Form->SetName("Form1");
        Form->SetCaption("Test dialog");
        Box1->SetTabOrder(0);
        Box2->SetTabOrder(1);
        OK->SetTabOrder(2);
        Cancel->SetTabOrder(3);
        Combo1->SetTabOrder(0);
        Combo3->SetTabOrder(0);
        OK->SetCaption("&OK");
        OK->SetDefault(true);
        OK->SetModalResult(mrOk);
        Cancel->SetCaption("Cancel");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Apply->SetCaption("&Apply");
        Label1->SetCaption("&Name:");
        Label1->SetFocusControl(Combo1);
        for (TComboBox* combo : {Combo1, Combo2, Combo3})
            for (const char* item : {"alpha", "beta", "gamma"})
                combo->Items()->Add(item);
    }

    template <class T> T* Make(const char* name, TWinControl* parent) {
        auto* control = new T(Form.get());
        control->SetName(name);
        control->SetParent(parent);
        return control;
    }

    TMemoryDriver Driver() { return TMemoryDriver(*Form); }
};

class VclTest : public ::testing::Test {
protected:
    void SetUp() override { MemoryWidgetSet().Reset(); }
    void TearDown() override { MemoryWidgetSet().Reset(); }
    TMemoryWidgetSet& Backend() { return MemoryWidgetSet(); }
};
