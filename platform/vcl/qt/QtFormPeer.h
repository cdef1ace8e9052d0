#pragma once
// A form as a top-level Qt window. Its client area has the model's size, fixed unless the
// border is sizeable; it is centred when shown if its Position says so, and application
// modal while the model runs it modally. It keeps the focus as the memory peer does: when
// shown, on the control the model made active or else the first in tab order; Tab and
// Shift+Tab move it along the model's tab order, wrapping around; when the focused control
// can no longer hold it (disabled, hidden) it moves on. Each move a person made, with Tab or
// by clicking, is reported to the form; moves the model asked for are not. Escape clicks the
// button marked Cancel, Enter the focused button or else the one marked Default; with none,
// either key does nothing. The close box asks the model (PeerCloseRequested).
//
// The modal loop is a QEventLoop that ends when, after one event, the form's ModalResult is
// set, or when the model raised an error in a handler, which ShowModal then raises.
#include "platform/vcl/FormPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <exception>
#include <vector>

class QEventLoop;
class TQtFormWidget;
class TQtWidgetSet;

class TQtFormPeer : public TQtWinControlPeer, public TFormPeer {
public:
    TQtFormPeer(TCustomForm& form, TQtWidgetSet& widgetSet);
    ~TQtFormPeer() override;

    TCustomForm& Form() const { return static_cast<TCustomForm&>(Control()); }
    TQtWidgetSet& WidgetSet() const { return FWidgetSet; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TPosition Position() const { return FPosition; }
    bool Shown() const;
    bool InModalLoop() const { return FLoop != nullptr; }
    // The peer of the control that has the focus, as this peer keeps it.
    TQtWinControlPeer* Focused() const { return FFocused; }

    // What a person does to the window, as its widget hears it.
    void UserTab(bool forward);
    void UserEscape();
    void UserEnter();
    void UserClose();

    // An error the model raised while it handled input during this form's modal loop.
    void Fail(std::exception_ptr error);

    void SetText(const std::string& text) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetBorderStyle(TFormBorderStyle style) override;
    void SetPosition(TPosition position) override { FPosition = position; }
    void SetActiveControl(TWinControl* control) override;
    void ShowModal() override;
    void EndModal() override;

    // While one lives, what Qt does to the focus is neither acted on nor reported: the peers
    // change widgets (hide, disable, delete) and then put the focus where the model wants it.
    class TQuiet {
    public:
        explicit TQuiet(TQtFormPeer* form) : FForm(form) {
            if (FForm != nullptr)
                ++FForm->FQuiet;
        }
        ~TQuiet() {
            if (FForm != nullptr)
                --FForm->FQuiet;
        }
        TQuiet(const TQuiet&) = delete;
        TQuiet& operator=(const TQuiet&) = delete;

    private:
        TQtFormPeer* FForm;
    };

private:
    friend class TQtControlPeer;
    void Register(TQtControlPeer* peer) { FPeers.push_back(peer); }
    void Forget(TQtControlPeer* peer);
    // A control could no longer hold the focus: it moves on, as Tab would.
    void ValidateFocus();
    bool CanHoldFocus(const TQtWinControlPeer& peer) const;
    TQtWinControlPeer* PeerOf(const TWinControl* control) const;
    TQtWinControlPeer* PeerOfWidget(QWidget* widget) const;
    // Moves the focus and tells the form, as a toolkit reports a focus change. Every move but
    // a click comes as Tab's, so that an edit field selects its text as it takes the focus.
    void MoveFocus(TQtWinControlPeer* peer, Qt::FocusReason reason);
    // Puts Qt's focus where this peer keeps it, without telling the form.
    void ShowFocus(Qt::FocusReason reason);
    void QtFocusChanged(QWidget* now);
    void ApplyFrame();
    void ApplyGeometry();
    void PlaceWindow();
    TQtFormWidget& FormWidget() const;

    TQtWidgetSet& FWidgetSet;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    std::vector<TQtControlPeer*> FPeers; // every peer on the form, in the order they were made
    TQtWinControlPeer* FFocused = nullptr;
    int FQuiet = 0;
    QEventLoop* FLoop = nullptr;
    std::exception_ptr FError;
};
