#pragma once
// A module of non-visual components (datasets, data sources, storages) that one description
// holds, as `object DataModule1: TDataModule`. It publishes what such descriptions carry: its
// designer's position and size, OldCreateOrder, and the OnCreate and OnDestroy handlers, which
// it keeps for the designer and the writer but does not call. A descendant with a description
// of its own calls InitInheritedComponent(*this) in its constructor.
#include "platform/classes/Component.h"

class TDataModule : public TComponent {
    BRELT_CLASS(TDataModule)

    explicit TDataModule(TComponent* owner);

    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& value) { FOnCreate = value; }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(const TNotifyEvent& value) { FOnDestroy = value; }

private:
    bool FOldCreateOrder = false;
    int FLeft = 0;
    int FTop = 0;
    // The size the designer gives a new module.
    int FWidth = 215;
    int FHeight = 150;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
};
