#pragma once
// A form in memory: a window that is shown or not, keeps the focus and runs modal loops. When
// it is shown the focus goes to the control the model made active, or else the first one in
// tab order; Tab and Shift+Tab move it along the tab order, wrapping around; when the focused
// control can no longer be focused (disabled, hidden) the focus moves on. Each move that a
// person made is reported to the form (PeerFocusChanged). The modal loop takes queued actions
// from the widget set and runs them until, after one, the form's ModalResult is set.
#include "platform/vcl/FormPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

class TMemoryWidgetSet;

class TMemoryFormPeer : public TMemoryWinControlPeer, public TFormPeer {
public:
    TMemoryFormPeer(TCustomForm& form, TMemoryWidgetSet& widgetSet);
    ~TMemoryFormPeer() override;

    TCustomForm& Form() const { return static_cast<TCustomForm&>(Control()); }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TPosition Position() const { return FPosition; }
    bool Shown() const { return Visible(); }
    bool InModalLoop() const { return FModalDepth > 0; }
    TMemoryWinControlPeer* Focused() const { return FFocused; }

    // What a person does: move the focus (Tab: forward), put it on a control, use the close box.
    void UserTab(bool forward);
    void UserFocus(TMemoryWinControlPeer& peer);
    void UserClose();

    void SetVisible(bool visible) override;
    void SetBorderStyle(TFormBorderStyle style) override { FBorderStyle = style; }
    void SetPosition(TPosition position) override { FPosition = position; }
    void SetActiveControl(TWinControl* control) override;
    void ShowModal() override;
    // The loop checks the form's ModalResult after each action anyway.
    void EndModal() override {}

private:
    friend class TMemoryControlPeer;
    friend class TMemoryWinControlPeer;
    // A peer is going away, or may no longer take the focus.
    void Forget(const TMemoryWinControlPeer* peer);
    void ValidateFocus();
    TMemoryWinControlPeer* FindPeer(const TWinControl* control) const;
    // Moves the focus and tells the form, as a toolkit reports a focus change.
    void MoveFocus(TMemoryWinControlPeer* peer);

    TMemoryWidgetSet& FWidgetSet;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    TMemoryWinControlPeer* FFocused = nullptr;
    int FModalDepth = 0;
};
