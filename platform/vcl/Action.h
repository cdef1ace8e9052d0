#pragma once
// Actions: what a control (its Action) or a menu item does, with the caption, image, shortcut
// and state it lends them. TBasicAction is what a control refers to; a TContainedAction sits in
// an action list (a description writes it as a child of the list's object); TAction is the
// one a module makes.
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/classes/StringsPersistent.h"
#include "platform/vcl/ControlTypes.h"

#include <string>

class TActionList;

class TBasicAction : public TComponent {
    BRELT_CLASS(TBasicAction)

    explicit TBasicAction(TComponent* owner) : TComponent(owner) {}

protected:
    TEventTable FEvents;
};

class TContainedAction : public TBasicAction {
    BRELT_CLASS(TContainedAction)

    explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
    ~TContainedAction() override;

    TActionList* ActionList() const { return FActionList; }
    // From the loader: a contained action's parent is its action list.
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;
    const std::string& Category() const { return FCategory; }

private:
    friend class TActionList;
    TActionList* FActionList = nullptr;
    std::string FCategory;
};

using TShortCut = std::uint16_t;

class TAction : public TContainedAction {
    BRELT_CLASS(TAction)

    explicit TAction(TComponent* owner);

    const std::string& Caption() const { return FCaption; }
    bool Checked() const { return FChecked; }
    bool Enabled() const { return FEnabled; }
    bool Visible() const { return FVisible; }
    int ImageIndex() const { return FImageIndex; }
    TShortCut ShortCut() const { return FShortCut; }
    TStringsPersistent* SecondaryShortCuts() const { return &FSecondaryShortCuts; }

private:
    std::string FCaption, FHint, FHelpKeyword, FImageName;
    bool FAutoCheck = false, FChecked = false, FEnabled = true, FVisible = true;
    int FGroupIndex = 0, FHelpContext = 0, FImageIndex = -1;
    THelpType FHelpType = htKeyword;
    TShortCut FShortCut = 0;
    mutable TStringsPersistent FSecondaryShortCuts;
};
