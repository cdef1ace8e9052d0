#pragma once
// A list of actions, a non-visual component: its actions are its children in a description,
// owned by the module's root like every component of it. Images is the image list whose
// pictures the actions' ImageIndex choose.
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"

#include <vector>

class TContainedAction;
class TCustomImageList;

enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };
BRELT_DECLARE_TYPEINFO(TActionListState);

class TActionList : public TComponent {
    BRELT_CLASS(TActionList)

    explicit TActionList(TComponent* owner);
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    // Raises EListError for an index out of range.
    TContainedAction* Actions(int index) const;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    void ExpectChildren(std::size_t count) override { FActions.reserve(FActions.size() + count); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);

    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
    TActionListState FState = asNormal;
    TEventTable FEvents;
};
