#pragma once
// The Qt 6 Widgets backend: real windows for the control model. CreateQtWidgetSet makes the
// process's QApplication (or adopts the one that exists), registers the fonts the forms are
// designed in, and returns the widget set to install with SetWidgetSet. Qt ends a process
// that finds no display, so ask QtDisplayAvailable first. Install nullptr again before main
// returns, so that Qt goes down while its own globals are still there.
//
// Qt lets no exception pass through its event loop, so every report of user input to the
// model goes through Deliver: an error raised there ends the innermost modal loop, whose
// ShowModal raises it; with no loop running it is kept for TakePendingError.
//
// This header includes no Qt header: the host uses it without Qt of its own.
#include "platform/vcl/WidgetSet.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QApplication;
class TQtFormPeer;

// A display Qt can use: QT_QPA_PLATFORM chooses one (offscreen needs none), or an X11 or
// Wayland display is set.
bool QtDisplayAvailable();

class TQtWidgetSet : public TWidgetSet {
public:
    // Qt keeps argc and argv: they must outlive the widget set.
    TQtWidgetSet(int& argc, char** argv);
    ~TQtWidgetSet() override;

    // Whether the Tahoma-metric font was found; without it forms are shown in the system font.
    bool HasDesignFont() const { return FHasDesignFont; }

    void Deliver(const std::function<void()>& report);
    // The first error that Deliver kept while no modal loop ran, or null; clears it.
    std::exception_ptr TakePendingError() { return std::exchange(FPendingError, nullptr); }

    // Form peers say when their modal loops start and end.
    void EnterModal(TQtFormPeer& form) { FModalForms.push_back(&form); }
    void LeaveModal(TQtFormPeer& form);

    std::unique_ptr<TFormPeer> CreateFormPeer(TCustomForm& form) override;
    std::unique_ptr<TWinControlPeer> CreateWinControlPeer(TWinControl& control, TWinControlPeer& parent) override;
    std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TGroupBox& groupBox, TWinControlPeer& parent) override;
    std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& label, TWinControlPeer& parent) override;
    std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& button, TWinControlPeer& parent) override;
    std::unique_ptr<TComboBoxPeer> CreateComboBoxPeer(TComboBox& comboBox, TWinControlPeer& parent) override;
    // A modal Qt message box; see QtMessageDialog.h.
    int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) override;

private:
    std::unique_ptr<QApplication> FOwnApplication; // null when the application was there before
    bool FHasDesignFont = false;
    std::vector<TQtFormPeer*> FModalForms;
    std::exception_ptr FPendingError;
};

std::unique_ptr<TWidgetSet> CreateQtWidgetSet(int& argc, char** argv);
// The current widget set as the Qt backend; raises EInvalidOperation when it is another.
TQtWidgetSet& QtWidgetSet();
