#pragma once
// A caption drawn on its parent. It never takes the focus; its FocusControl is the control
// that the caption's accelerator (&Name) focuses, and is dropped when that control goes away.
#include "platform/classes/Alignment.h"
#include "platform/vcl/GraphicControl.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
BRELT_DECLARE_TYPEINFO(TTextLayout);
BRELT_DECLARE_TYPEINFO(TEllipsisPosition);

class TLabel : public TGraphicControl {
    BRELT_CLASS(TLabel)

    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout layout);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);
    // Whether an & in the caption marks the accelerator (&Name) rather than standing for itself.
    bool ShowAccelChar() const { return FShowAccelChar; }

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TEllipsisPosition FEllipsisPosition = epNone;
    int FGlowSize = 0;
    TWinControl* FFocusControl = nullptr;
    TComponent* FFocusComponent = nullptr; // the same object, compared when it goes away
};
