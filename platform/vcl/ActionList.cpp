#include "platform/vcl/ActionList.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ImageList.h"

#include <algorithm>

BRELT_ENUM_TYPEINFO(TActionListState, "asNormal", "asSuspended", "asSuspendedEnabled")

BRELT_DEFINE_CLASS(TActionList, TComponent,
                   builder.Creatable()
                       .Property("Images", &TActionList::Images, &TActionList::SetImages)
                       .DataProperty("State", &TActionList::FState)
                       .Default(asNormal)
                       .Event("OnChange", &TActionList::FEvents)
                       .Event("OnExecute", &TActionList::FEvents, "TActionEvent")
                       .Event("OnStateChange", &TActionList::FEvents)
                       .Event("OnUpdate", &TActionList::FEvents, "TActionEvent")
                       .FullyModelled())

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
    SetImages(nullptr);
    for (TContainedAction* action : FActions)
        action->FActionList = nullptr;
}

TContainedAction* TActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FActions[static_cast<std::size_t>(index)];
}

void TActionList::SetImages(TCustomImageList* images) { SetReference(*this, FImages, images); }

void TActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove)
        DropReference(FImages, component);
}

void TActionList::AddAction(TContainedAction* action) {
    FActions.push_back(action);
    action->FActionList = this;
}

void TActionList::RemoveAction(TContainedAction* action) {
    FActions.erase(std::remove(FActions.begin(), FActions.end(), action), FActions.end());
    action->FActionList = nullptr;
}
