/*
 * Holds the layout settings pushed for a label, so that they can be read back without a screen.
 * Each setter overwrites one field and its getter returns it; nothing is measured or drawn, and
 * the initial values stand until the first push.
 */
#pragma once
// A label in memory: records its caption (the text) and how it lays it out.
#include "platform/vcl/LabelPeer.h"
#include "platform/vcl/memory/MemoryControlPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

// Not a TMemoryWinControlPeer, so the form peer's search for a control to focus passes over it.
class TMemoryLabelPeer : public TMemoryControlPeer, public TLabelPeer {
public:
    TMemoryLabelPeer(TLabel& label, TMemoryWinControlPeer& parent) : TMemoryControlPeer(label, &parent) {}

    TAlignment Alignment() const { return FAlignment; }
    TTextLayout Layout() const { return FLayout; }
    bool AutoSize() const { return FAutoSize; }
    bool Transparent() const { return FTransparent; }
    bool WordWrap() const { return FWordWrap; }
    TWinControl* FocusControl() const { return FFocusControl; }

    void SetAlignment(TAlignment alignment) override { FAlignment = alignment; }
    void SetLayout(TTextLayout layout) override { FLayout = layout; }
    void SetAutoSize(bool autoSize) override { FAutoSize = autoSize; }
    void SetTransparent(bool transparent) override { FTransparent = transparent; }
    void SetWordWrap(bool wordWrap) override { FWordWrap = wordWrap; }
    void SetFocusControl(TWinControl* control) override { FFocusControl = control; }

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
    // Borrowed, and null until a control is set; this class stores the pointer and never
    // dereferences it.
    TWinControl* FFocusControl = nullptr;
};
