#pragma once
// Acts on a shown form as a person would, through its memory peers. Controls are named by
// their Name (a button also by its caption, without the & of its accelerator). Typing, picking
// and clicking put the focus on the control first, as a click into it does. Keys act on the
// focused control: Tab and Shift+Tab move the focus; Escape clicks the button marked Cancel,
// if any; Enter clicks the focused button, else the one marked Default, if any (a combo box's
// list never changes from Enter). Whatever a person could not do raises EUserActionError.
#include "platform/vcl/Form.h"
#include "platform/vcl/memory/UserActionError.h"

#include <string>

class TMemoryControlPeer;
class TMemoryWinControlPeer;
class TMemoryFormPeer;
class TMemoryButtonPeer;
class TMemoryComboBoxPeer;

enum class TMemoryKey { Tab, ShiftTab, Enter, Escape };
// "Tab", "Shift+Tab", "Enter" (or "Return"), "Escape" (or "Esc"), in any case.
TMemoryKey KeyFromName(const std::string& name);

class TMemoryDriver {
public:
    explicit TMemoryDriver(TCustomForm& form) : FForm(form) {}

    TCustomForm& Form() const { return FForm; }
    // Replaces the whole text of a combo box that can be edited: one OnChange.
    void Type(const std::string& control, const std::string& text);
    // Picks the entry with that text from a combo box's list: one OnChange.
    void Pick(const std::string& control, const std::string& entry);
    // The same on a combo box of the shown form already found, by its peer: a caller that acts
    // on many boxes again and again need not look each one up by name.
    void Type(TMemoryComboBoxPeer& combo, const std::string& text);
    void Pick(TMemoryComboBoxPeer& combo, const std::string& entry);
    void Click(const std::string& nameOrCaption);
    void Focus(const std::string& control);
    void Press(TMemoryKey key);
    void Press(const std::string& keyName) { Press(KeyFromName(keyName)); }
    // The window's close box.
    void CloseWindow();
    // The control that has the focus, or null.
    TWinControl* Focused() const;

private:
    TMemoryFormPeer& ShownForm() const;
    TMemoryControlPeer& Find(const std::string& name) const;
    TMemoryComboBoxPeer& FindComboBox(const std::string& name) const;
    TMemoryButtonPeer& FindButton(const std::string& nameOrCaption) const;
    void CheckUsable(const TMemoryControlPeer& peer) const;
    void FocusForInput(TMemoryWinControlPeer& peer) const;
    // The first usable button marked Default (or Cancel), in the order of the form's
    // controls; null when none.
    TMemoryButtonPeer* MarkedButton(bool cancel) const;

    TCustomForm& FForm;
};
