/*
 * Lets a test or script act on a shown form as a person would, finding controls by name and
 * buttons by caption too. Typing, picking and clicking follow one path: look the peer up in the
 * form's peer tree, check that a person could see and use it, move the focus there, and then pass
 * the input to the peer, which reports it to the control. What a person could not do raises
 * EUserActionError with a message that names the control or form.
 */
#include "platform/vcl/memory/MemoryDriver.h"

#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Accelerator.h"
#include "platform/vcl/memory/MemoryButtonPeer.h"
#include "platform/vcl/memory/MemoryComboBoxPeer.h"
#include "platform/vcl/memory/MemoryFormPeer.h"

#include <algorithm>
#include <vector>

namespace {

void CollectPeers(TMemoryControlPeer& peer, std::vector<TMemoryControlPeer*>& out) {
    // Parents come before their children and siblings keep the order of Children(), so searches
    // over the result take the first match in that order.
    out.push_back(&peer);
    if (auto* window = dynamic_cast<TMemoryWinControlPeer*>(&peer))
        for (TMemoryControlPeer* child : window->Children())
            CollectPeers(*child, out);
}

std::string Describe(const TMemoryControlPeer& peer) {
    return peer.Control().Name() + " (" + peer.Control().ClassName() + ")";
}

} // namespace

TMemoryKey KeyFromName(const std::string& name) {
    if (SameText(name, "Tab"))
        return TMemoryKey::Tab;
    if (SameText(name, "Shift+Tab"))
        return TMemoryKey::ShiftTab;
    if (SameText(name, "Enter") || SameText(name, "Return"))
        return TMemoryKey::Enter;
    if (SameText(name, "Escape") || SameText(name, "Esc"))
        return TMemoryKey::Escape;
    throw EUserActionError("unknown key " + QuotedForMessage(name) + " (known: Tab, Shift+Tab, Enter, Escape)");
}

void TMemoryDriver::Type(const std::string& control, const std::string& text) { Type(FindComboBox(control), text); }

void TMemoryDriver::Type(TMemoryComboBoxPeer& combo, const std::string& text) {
    // This check and the one on the style come before the focus moves, so a refused action leaves
    // the form as it was.
    CheckUsable(combo);
    if (combo.Style() == csDropDownList || combo.Style() == csOwnerDrawFixed || combo.Style() == csOwnerDrawVariable)
        throw EUserActionError("cannot type into " + Describe(combo) + ": its style only lets a person pick an entry");
    FocusForInput(combo);
    combo.UserType(text);
}

void TMemoryDriver::Pick(const std::string& control, const std::string& entry) { Pick(FindComboBox(control), entry); }

void TMemoryDriver::Pick(TMemoryComboBoxPeer& combo, const std::string& entry) {
    CheckUsable(combo);
    const auto& items = combo.Items();
    // The comparison is exact, case included, and of equal entries the first is picked.
    auto at = std::find(items.begin(), items.end(), entry);
    if (at == items.end()) {
        // A message stays one short line: the first few entries stand for a long list.
        constexpr std::size_t ShownEntries = 8;
        std::string list;
        for (std::size_t i = 0; i < items.size() && i < ShownEntries; ++i)
            list += (list.empty() ? "" : ", ") + QuotedForMessage(items[i]);
        // Ten entries give the first eight and then "and 2 more".
        if (items.size() > ShownEntries)
            list += " and " + std::to_string(items.size() - ShownEntries) + " more";
        throw EUserActionError(QuotedForMessage(entry) + " is not an entry of " + Describe(combo) +
                               (items.empty() ? std::string(": its list is empty") : "; its entries are " + list));
    }
    FocusForInput(combo);
    combo.UserPick(static_cast<int>(at - items.begin()));
}

void TMemoryDriver::Click(const std::string& nameOrCaption) {
    TMemoryButtonPeer& button = FindButton(nameOrCaption);
    CheckUsable(button);
    FocusForInput(button);
    // The click comes last, because the button's own code may change or close the form.
    button.UserClick();
}

void TMemoryDriver::Focus(const std::string& control) {
    auto* window = dynamic_cast<TMemoryWinControlPeer*>(&Find(control));
    if (window == nullptr)
        throw EUserActionError(control + " cannot take the focus");
    CheckUsable(*window);
    ShownForm().UserFocus(*window);
}

void TMemoryDriver::Press(TMemoryKey key) {
    TMemoryFormPeer& form = ShownForm();
    switch (key) {
    case TMemoryKey::Tab:
    case TMemoryKey::ShiftTab:
        form.UserTab(key == TMemoryKey::Tab);
        return;
    case TMemoryKey::Escape:
        if (TMemoryButtonPeer* cancel = MarkedButton(true))
            cancel->UserClick();
        return;
    case TMemoryKey::Enter: {
        // A focused button takes Enter ahead of the one marked Default. With no focus the cast of
        // null gives null, so the Default button is tried; when there is none either, the key does
        // nothing.
        TMemoryButtonPeer* target = dynamic_cast<TMemoryButtonPeer*>(form.Focused());
        if (target == nullptr)
            target = MarkedButton(false);
        if (target != nullptr)
            target->UserClick();
        return;
    }
    }
}

void TMemoryDriver::CloseWindow() {
    TMemoryFormPeer& form = ShownForm();
    if (form.BorderStyle() == bsNone)
        throw EUserActionError("form " + FForm.Name() + " has no close box (BorderStyle is bsNone)");
    form.UserClose();
}

TWinControl* TMemoryDriver::Focused() const {
    TMemoryWinControlPeer* focused = ShownForm().Focused();
    return focused != nullptr ? &focused->WinControl() : nullptr;
}

TMemoryFormPeer& TMemoryDriver::ShownForm() const {
    // The cast gives null both for a form without a peer and for one whose peer belongs to another
    // widget set; either counts as not shown.
    auto* peer = dynamic_cast<TMemoryFormPeer*>(FForm.Peer());
    if (peer == nullptr || !peer->Shown())
        throw EUserActionError("form " + FForm.Name() + " is not shown");
    return *peer;
}

TMemoryControlPeer& TMemoryDriver::Find(const std::string& name) const {
    std::vector<TMemoryControlPeer*> all;
    CollectPeers(ShownForm(), all);
    // The form's own peer is first in the list and is passed over, so the form's name does not
    // count as a control's.
    for (TMemoryControlPeer* peer : all)
        if (peer != FForm.Peer() && SameText(peer->Control().Name(), name))
            return *peer;
    throw EUserActionError("there is no control named " + QuotedForMessage(name) + " on form " + FForm.Name());
}

TMemoryComboBoxPeer& TMemoryDriver::FindComboBox(const std::string& name) const {
    TMemoryControlPeer& peer = Find(name);
    auto* combo = dynamic_cast<TMemoryComboBoxPeer*>(&peer);
    if (combo == nullptr)
        throw EUserActionError(Describe(peer) + " is not a combo box");
    return *combo;
}

TMemoryButtonPeer& TMemoryDriver::FindButton(const std::string& nameOrCaption) const {
    std::vector<TMemoryControlPeer*> all;
    CollectPeers(ShownForm(), all);
    // A name wins over any caption, and a control of that name that is no button raises at once
    // rather than letting the search go on to captions.
    for (TMemoryControlPeer* peer : all)
        if (peer != FForm.Peer() && SameText(peer->Control().Name(), nameOrCaption)) {
            auto* button = dynamic_cast<TMemoryButtonPeer*>(peer);
            if (button == nullptr)
                throw EUserActionError(Describe(*peer) + " is not a button");
            return *button;
        }
    // Captions must match in case, unlike names: "&Save" is found as "Save" or as "&Save". Hidden
    // buttons are collected too, so two with one caption raise even if just one shows.
    std::vector<TMemoryButtonPeer*> matches;
    for (TMemoryControlPeer* peer : all)
        if (auto* button = dynamic_cast<TMemoryButtonPeer*>(peer))
            if (button->Text() == nameOrCaption || WithoutAccelerator(button->Text()) == nameOrCaption)
                matches.push_back(button);
    if (matches.empty())
        throw EUserActionError("there is no button named or captioned " + QuotedForMessage(nameOrCaption) +
                               " on form " + FForm.Name());
    if (matches.size() > 1)
        throw EUserActionError("more than one button on form " + FForm.Name() + " is captioned " +
                               QuotedForMessage(nameOrCaption) + ": name the one meant");
    return *matches.front();
}

void TMemoryDriver::CheckUsable(const TMemoryControlPeer& peer) const {
    // Visibility is tested first, so a control both hidden and disabled is reported as not
    // visible.
    if (!peer.IsShowing())
        throw EUserActionError(Describe(peer) + " is not visible");
    if (!peer.IsEnabledOnScreen())
        throw EUserActionError(Describe(peer) + " is disabled");
}

void TMemoryDriver::FocusForInput(TMemoryWinControlPeer& peer) const { ShownForm().UserFocus(peer); }

TMemoryButtonPeer* TMemoryDriver::MarkedButton(bool cancel) const {
    // Buttons that are hidden or disabled, by themselves or through a parent, are passed over, so
    // a later marked button can answer in their place.
    std::vector<TMemoryControlPeer*> all;
    CollectPeers(ShownForm(), all);
    for (TMemoryControlPeer* peer : all)
        if (auto* button = dynamic_cast<TMemoryButtonPeer*>(peer))
            if ((cancel ? button->Cancel() : button->Default()) && button->IsShowing() && button->IsEnabledOnScreen())
                return button;
    return nullptr;
}
