#pragma once
// The toolkit side of a control. The model (TControl and its descendants) owns the truth: each
// setter stores its value and then tells the peer, and creating a peer pushes the whole state,
// Visible last. A peer shows what it is told and reports what a person does by calling the
// control's Peer... methods (TComboBox::PeerTextEdited, TButton::Click); it never reports
// changes the model made, and never calls its control from its destructor (the control may
// be half destroyed by then). Interfaces derive virtually, so that a toolkit can share one
// implementation of the common part among all its peers.
#include "platform/vcl/Color.h"

#include <string>

class TFont;

class TControlPeer {
public:
    TControlPeer();
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;
    virtual ~TControlPeer();

    // Relative to the parent's client area; for a form, its client area on the screen.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // The caption of a form, group box, label or button; the text of an edit or combo box.
    virtual void SetText(const std::string& text) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetHint(const std::string& hint) = 0;

    // Peers alive in the process: the widget set can only be replaced when there are none.
    static int LiveCount();
};

// A control that can hold the focus and children.
class TWinControlPeer : public virtual TControlPeer {
public:
    virtual void SetTabStop(bool tabStop) = 0;
    // The control's position in its parent's tab order; the model renumbers the siblings and
    // tells each one whose position changed.
    virtual void SetTabOrder(int tabOrder) = 0;
};
