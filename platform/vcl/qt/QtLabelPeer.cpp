/*
 * Setters store what the model pushes, and helpers work out the label's text, size, alignment and
 * fill from the stored values, so text, font and bounds may arrive in any order. A change of
 * caption runs on into the size, since the width may depend on the text. The geometry starts from
 * the model's bounds, not the widget's, so a widened label shrinks back with its text.
 */
#include "platform/vcl/qt/QtLabelPeer.h"

#include "platform/vcl/Accelerator.h"

#include <QFontMetrics>

#include <algorithm>

TQtLabelPeer::TQtLabelPeer(TLabel& label, TQtWinControlPeer& parent)
    : TQtControlPeer(label, new QLabel(parent.Widget()), &parent) {
    // Keeps Qt from taking a caption that contains HTML tags for rich text.
    Label()->setTextFormat(Qt::PlainText);
    Label()->setFocusPolicy(Qt::NoFocus);
    ApplyBackground();
    ApplyAlignment();
}

void TQtLabelPeer::SetTransparent(bool transparent) {
    FTransparent = transparent;
    ApplyBackground();
}

void TQtLabelPeer::SetColor(TColor color) {
    TQtControlPeer::SetColor(color);
    ApplyBackground();
}

void TQtLabelPeer::ApplyBackground() {
    // A label that takes its parent's colour lets the parent's own painting show through, so
    // that it leaves no rectangle of another shade on a group box; only a colour of its own is
    // filled in.
    Label()->setAutoFillBackground(!FTransparent && !Control().ParentColor());
}

void TQtLabelPeer::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    ApplySize();
}

void TQtLabelPeer::SetFont(const TFont& font) {
    // Must come first: ApplySize measures with the font this puts on the widget.
    TQtControlPeer::SetFont(font);
    ApplySize();
}

void TQtLabelPeer::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    ApplySize();
}

void TQtLabelPeer::SetWordWrap(bool wordWrap) {
    FWordWrap = wordWrap;
    Label()->setWordWrap(wordWrap);
    ApplySize();
}

void TQtLabelPeer::SetText(const std::string& text) {
    FCaption = text;
    ShowCaption();
}

void TQtLabelPeer::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    ApplyAlignment();
}

void TQtLabelPeer::SetLayout(TTextLayout layout) {
    FLayout = layout;
    ApplyAlignment();
}

void TQtLabelPeer::SetFocusControl(TWinControl* control) {
    FFocusControl = control;
    ShowCaption();
}

void TQtLabelPeer::ShowCaption() {
    // Without a peer, or with one of another kind, the cast gives null and the caption loses its
    // marks; FormShowing looks again.
    auto* target = FFocusControl != nullptr ? dynamic_cast<TQtControlPeer*>(FFocusControl->Peer()) : nullptr;
    QWidget* buddy = target != nullptr ? target->Widget() : nullptr;
    Label()->setBuddy(buddy);
    Label()->setText(QString::fromStdString(buddy != nullptr ? FCaption : WithoutAccelerator(FCaption)));
    ApplySize();
}

void TQtLabelPeer::ApplySize() {
    int width = FWidth;
    if (FAutoSize && !FWordWrap) {
        // The shown text, without the & of an accelerator, measured in the label's own font.
        const QString shown = QString::fromStdString(WithoutAccelerator(FCaption));
        // At a model width of 60, text measuring 72 gives 72, while text measuring 40 keeps 60. A
        // wrapping label keeps the model's width, where its lines break.
        width = std::max(width, QFontMetrics(Label()->font()).horizontalAdvance(shown));
    }
    Label()->setGeometry(FLeft, FTop, width, FHeight);
}

void TQtLabelPeer::ApplyAlignment() {
    Qt::Alignment horizontal = FAlignment == taRightJustify ? Qt::AlignRight
                               : FAlignment == taCenter     ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
    Qt::Alignment vertical = FLayout == tlCenter   ? Qt::AlignVCenter
                             : FLayout == tlBottom ? Qt::AlignBottom
                                                   : Qt::AlignTop;
    // Qt takes both directions as one value, so a change of either sets both.
    Label()->setAlignment(horizontal | vertical);
}
