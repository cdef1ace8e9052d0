#pragma once
// The common part of every memory peer: it records what the model pushed (bounds, text,
// enablement, visibility, colour, font, hint) and knows its parent peer, so that it can tell
// whether a person could see and use it: it and every parent visible (or enabled), on a form
// that is shown. Each colour pushed is numbered, across all peers, so that a reader can tell
// in which order code painted controls (a validation that paints each box it finds fault
// with as it writes the box's message).
#include "platform/vcl/Control.h"
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Font.h"

#include <cstdint>
#include <string>

class TMemoryWinControlPeer;
class TMemoryFormPeer;

class TMemoryControlPeer : public virtual TControlPeer {
public:
    TMemoryControlPeer(TControl& control, TMemoryWinControlPeer* parent);
    ~TMemoryControlPeer() override;

    TControl& Control() const { return FControl; }
    TMemoryWinControlPeer* ParentPeer() const { return FParent; }
    // The form peer this peer sits on (itself for a form peer).
    TMemoryFormPeer* FormPeer() const { return FForm; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const std::string& Text() const { return FText; }
    bool Enabled() const { return FEnabled; }
    bool Visible() const { return FVisible; }
    TColor Color() const { return FColor; }
    // The number of the last colour pushed to this peer: larger for a later push to any peer.
    std::uint64_t ColorOrder() const { return FColorOrder; }
    const TFont& Font() const { return FFont; }
    const std::string& Hint() const { return FHint; }

    bool IsShowing() const;
    bool IsEnabledOnScreen() const;

    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    void SetHint(const std::string& hint) override;

protected:
    // The text a person entered, shown before the model hears of it.
    void StoreText(std::string text) { FText = std::move(text); }

    TMemoryFormPeer* FForm = nullptr;

private:
    TControl& FControl;
    TMemoryWinControlPeer* FParent;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    std::string FText;
    bool FEnabled = true;
    bool FVisible = false;
    TColor FColor = clWindow;
    std::uint64_t FColorOrder = 0;
    TFont FFont;
    std::string FHint;
};
