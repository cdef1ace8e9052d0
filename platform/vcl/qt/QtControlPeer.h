#pragma once
// The common part of every Qt peer: it owns one widget, made in its parent peer's widget, and
// mirrors into it what the model pushes (geometry, enablement, visibility, colour, font,
// hint). Each kind says which palette roles its colour and its font colour paint: a form its
// window, a button its face, a combo box the base of its edit field. Signals of the widget
// reach the peer through its context object, so that none arrives once the peer is gone. A
// peer that goes away takes its widget off the screen at once and lets Qt delete it later,
// since it may go away inside one of that widget's own signals.
#include "platform/vcl/Control.h"
#include "platform/vcl/ControlPeer.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class TQtWinControlPeer;
class TQtFormPeer;

class TQtControlPeer : public virtual TControlPeer {
public:
    TQtControlPeer(TControl& control, QWidget* widget, TQtWinControlPeer* parent);
    ~TQtControlPeer() override;

    TControl& Control() const { return FControl; }
    QWidget* Widget() const { return FWidget.data(); }
    TQtWinControlPeer* ParentPeer() const { return FParent; }
    // The form peer this peer sits on (itself for a form peer).
    TQtFormPeer* FormPeer() const { return FForm; }
    TColor Color() const { return FColor; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    void SetHint(const std::string& hint) override;

    // The form is about to be shown: a peer that refers to other controls finds their widgets.
    virtual void FormShowing() {}

protected:
    virtual std::vector<QPalette::ColorRole> ColorRoles() const { return {QPalette::Window}; }
    virtual std::vector<QPalette::ColorRole> FontColorRoles() const { return {QPalette::WindowText}; }
    // Paints the colours anew, after a change of what ColorRoles() gives.
    void ApplyColors();
    // The receiver of the widget's signals; it goes with the peer.
    QObject* Context() const { return FContext.get(); }

    TQtFormPeer* FForm = nullptr;

private:
    TControl& FControl;
    QPointer<QWidget> FWidget;
    TQtWinControlPeer* FParent;
    std::unique_ptr<QObject> FContext;
    TColor FColor = clDefault;
    TColor FFontColor = clDefault;
};
