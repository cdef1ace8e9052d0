#pragma once
// The top-level widget of a form peer. It hands its peer what a person does to the window as
// a whole: Tab and Shift+Tab (Qt asks the window to move the focus), Escape and Enter that no
// control took, and the close box, which it never lets Qt act on by itself: the model decides
// whether the window closes. A plain QWidget rather than a QDialog, which would close on
// Escape and press its default button on Enter.
#include <QWidget>

class TQtFormPeer;

class TQtFormWidget : public QWidget {
public:
    TQtFormWidget();

    // Null once the peer is gone: the widget may outlive it until Qt deletes it.
    void SetPeer(TQtFormPeer* peer) { FPeer = peer; }

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TQtFormPeer* FPeer = nullptr;
};
