#pragma once
// A control that can hold the focus and child controls. TabOrder is the control's position in
// its parent's tab list: setting it moves the control there and renumbers its siblings, and a
// value out of range moves it to the end. While a description loads, TabOrder values are kept
// and sorted out once the siblings exist (Loaded). The destructor frees the child controls
// first, whoever owns them, so that no child outlives the parent it refers to.
#include "platform/vcl/Control.h"

#include <vector>

class TWinControl : public TControl {
    BRELT_CLASS(TWinControl)

    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    // The child windows in tab order.
    const std::vector<TWinControl*>& TabList() const { return FTabList; }

    int TabOrder() const;
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);

    // The space its aligned children keep from its edges.
    TPadding* Padding() const { return &FPadding; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool doubleBuffered);
    bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
    void SetParentDoubleBuffered(bool parentDoubleBuffered);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool ctl3D);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool parentCtl3D);
    // Whether the control shows its parent's background (a themed panel), rather than its Color.
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool parentBackground) { FParentBackground = parentBackground; }
    // The bevel drawn inside the edges of an edit or a panel.
    TBevelKind BevelKind() const { return FBevelKind; }
    TBevelCut BevelInner() const { return FBevelInner; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    int BevelWidth() const { return FBevelWidth; }

    bool IsDoubleBufferedStored() const { return !FParentDoubleBuffered; }
    bool IsCtl3DStored() const { return !FParentCtl3D; }

    // Every control inside this one that the Tab key can reach, in the order it does: each
    // child in tab order, followed by its own children (a group box's stand in its place).
    // Disabled, invisible and non-tab-stop controls are left out; so are their children when
    // they are disabled or invisible.
    std::vector<TWinControl*> TabOrderList() const;
    // The control that Tab (goForward) or Shift+Tab moves the focus to from current: every
    // window inside this one in tab order (each child followed by its own), walked round from
    // current's own place, whether Tab reaches current or not (from the end, or the start going
    // back, when current is null or not inside), to the first that can take the focus and, with
    // checkTabStop, is a tab stop. Current itself when no other one is; null when none is. The
    // one rule every peer asks.
    TWinControl* FindNextControl(const TWinControl* current, bool goForward, bool checkTabStop = true) const;
    // Visible and enabled, with every parent, on a form that is shown.
    bool CanFocus() const;
    bool Focused() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    void SetFocus();

    // Creates the peers of this control, its parents and children (a control without a form
    // raises EInvalidOperation). A form does it when it is shown.
    void HandleNeeded();
    bool HandleAllocated() const { return Peer() != nullptr; }

    void Loaded() override;

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;
    void FontChanged() override;
    void ColorChanged() override;
    void ParentValuesChanged() override;

    TBevelKind FBevelKind = bkNone;
    TBevelCut FBevelInner = bvRaised, FBevelOuter = bvLowered;
    TBevelEdges FBevelEdges = AllBevelEdges;
    int FBevelWidth = 1;
    bool FParentBackground = false;
    bool FUseDockManager = false, FDockSite = false;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AdoptParentWindowValues();
    void MoveInTabList(TWinControl* control, int position);
    void RenumberTabList();
    void FixupTabList();
    void CreateChildPeers(TWidgetSet& widgetSet) override;
    void DestroyChildPeers() override;
    bool BeingDestroyed() const;

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    int FPendingTabOrder = -1; // a TabOrder set while loading or without a parent
    bool FTabStop = false;
    bool FDestroying = false;
    mutable TPadding FPadding;
    bool FDoubleBuffered = false, FParentDoubleBuffered = true;
    bool FCtl3D = true, FParentCtl3D = true;
    bool FAdoptingWindowValues = false;
    TImeMode FImeMode = imDontCare;
    std::string FImeName;
};
