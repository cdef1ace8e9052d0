#pragma once
// The toolkit side of a group box: a frame with a caption (SetText) around its children. It
// takes no focus itself; its children are in the tab order at its place. It has no state
// beyond the common part: the interface exists so that a toolkit creates the right widget.
#include "platform/vcl/ControlPeer.h"

class TGroupBoxPeer : public virtual TWinControlPeer {};
