#include "platform/vcl/Action.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/ActionList.h"

BRELT_DEFINE_CLASS(TBasicAction, TComponent,
                   builder.Event("OnExecute", &TBasicAction::FEvents).Event("OnUpdate", &TBasicAction::FEvents))

BRELT_DEFINE_CLASS(TContainedAction, TBasicAction, builder.DataProperty("Category", &TContainedAction::FCategory))

BRELT_DEFINE_CLASS(TAction, TContainedAction,
                   builder.Creatable()
                       .DataProperty("AutoCheck", &TAction::FAutoCheck)
                       .Default(false)
                       .DataProperty("Caption", &TAction::FCaption)
                       .DataProperty("Checked", &TAction::FChecked)
                       .Default(false)
                       .DataProperty("Enabled", &TAction::FEnabled)
                       .Default(true)
                       .DataProperty("GroupIndex", &TAction::FGroupIndex)
                       .Default(0)
                       .DataProperty("HelpContext", &TAction::FHelpContext)
                       .Default(0)
                       .DataProperty("HelpKeyword", &TAction::FHelpKeyword)
                       .DataProperty("HelpType", &TAction::FHelpType)
                       .Default(htKeyword)
                       .DataProperty("Hint", &TAction::FHint)
                       .DataProperty("ImageIndex", &TAction::FImageIndex)
                       .Default(-1)
                       .DataProperty("ImageName", &TAction::FImageName)
                       .DataProperty("ShortCut", &TAction::FShortCut)
                       .Default(0)
                       .ReadOnlyProperty("SecondaryShortCuts", &TAction::SecondaryShortCuts)
                       .DataProperty("Visible", &TAction::FVisible)
                       .Default(true)
                       .Event("OnHint", &TAction::FEvents, "THintEvent")
                       .FullyModelled())

TContainedAction::~TContainedAction() { SetParentComponent(nullptr); }

void TContainedAction::SetParentComponent(TComponent* parent) {
    auto* list = dynamic_cast<TActionList*>(parent);
    if (list == FActionList)
        return;
    if (FActionList != nullptr)
        FActionList->RemoveAction(this);
    if (list != nullptr)
        list->AddAction(this);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

TAction::TAction(TComponent* owner) : TContainedAction(owner) {}
