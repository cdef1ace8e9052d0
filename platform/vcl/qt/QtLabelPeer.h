#pragma once
// A label as a QLabel with plain text. A caption's accelerator (&Name) works when the label
// has a focus control with a Qt peer, which Qt then focuses (its buddy); without one the
// caption is shown without its & marks ("&&" stands for one ampersand). With AutoSize, a
// caption that this machine's font draws wider than the model's width widens the widget to
// the right, so that no glyph is cut off; the model keeps the width it was designed with.
#include "platform/vcl/Label.h"
#include "platform/vcl/LabelPeer.h"
#include "platform/vcl/qt/QtControlPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QLabel>

class TQtLabelPeer : public TQtControlPeer, public TLabelPeer {
public:
    TQtLabelPeer(TLabel& label, TQtWinControlPeer& parent);

    QLabel* Label() const { return static_cast<QLabel*>(Widget()); }
    bool AutoSize() const { return FAutoSize; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetFont(const TFont& font) override;
    void SetText(const std::string& text) override;
    void SetAlignment(TAlignment alignment) override;
    void SetLayout(TTextLayout layout) override;
    void SetAutoSize(bool autoSize) override;
    void SetTransparent(bool transparent) override;
    void SetColor(TColor color) override;
    void SetWordWrap(bool wordWrap) override;
    void SetFocusControl(TWinControl* control) override;

    void FormShowing() override { ShowCaption(); }

private:
    void ShowCaption();
    void ApplyAlignment();
    void ApplySize();
    void ApplyBackground();

    bool FTransparent = false;
    std::string FCaption;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FFocusControl = nullptr;
};
