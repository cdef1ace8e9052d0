#include "platform/vcl/qt/QtGroupBoxPeer.h"

#include "platform/vcl/Accelerator.h"

#include <QPainter>
#include <QStyle>

namespace {

// A group box drawn as the environment draws one: an etched frame whose top line runs through
// the middle of the caption's line, and the caption standing on it, 8 pixels in from the left,
// on the box's own colour. The toolkit's style would put the caption above the frame, flush
// with the left edge, and tint the inside of the frame.
class TQtGroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2 - 1;
        const QRect frame(0, top, width() - 1, height() - top - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        if (title().isEmpty())
            return;
        const QRect caption(
            CaptionIndent, 0,
            metrics.horizontalAdvance(QString::fromStdString(WithoutAccelerator(title().toStdString()))),
            metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }

private:
    static constexpr int CaptionIndent = 8;
};

} // namespace

TQtGroupBoxPeer::TQtGroupBoxPeer(TGroupBox& groupBox, TQtWinControlPeer& parent)
    : TQtWinControlPeer(groupBox, new TQtGroupBoxWidget(parent.Widget()), &parent) {
    GroupBox()->setAutoFillBackground(true);
    GroupBox()->setFocusPolicy(Qt::NoFocus);
}
