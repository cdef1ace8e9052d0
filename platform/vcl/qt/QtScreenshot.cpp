/*
 * Has Qt paint the form's widget into a pixmap and saves that, rather than copying the screen, so
 * windows lying over the form do not appear in the file.
 */
#include "platform/vcl/qt/QtScreenshot.h"

#include "platform/vcl/qt/QtFormPeer.h"

#include <QPixmap>

void SaveFormScreenshot(const TCustomForm& form, const std::string& fileName) {
    auto* peer = dynamic_cast<TQtFormPeer*>(form.Peer());
    if (peer == nullptr || !peer->Shown())
        throw EInvalidOperation("Form " + form.Name() + " is not shown in a Qt window");
    const QPixmap picture = peer->Widget()->grab();
    if (!picture.save(QString::fromStdString(fileName), "PNG"))
        throw Exception("Cannot write the screenshot " + fileName);
}
