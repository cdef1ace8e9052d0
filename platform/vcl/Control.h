#pragma once
// A visual control: bounds in its Parent (a TWinControl, not necessarily its Owner), a text
// (a caption, or an edit's text), colour, font, visibility, enablement. The model owns the
// truth: each setter stores, then tells the peer if there is one; the peer exists while the
// control sits in a window that has one. ParentFont, ParentColor, ParentShowHint and
// ParentBiDiMode make it follow its parent's value until it gets its own.
//
// What the design surface lays out and draws is here too, with no toolkit: Align, Anchors,
// AlignWithMargins and Margins, Constraints, Cursor; the rest of what the environment's
// controls publish (hints, dragging, help, styles, events) is held to be shown, edited and
// saved as the module has it.
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/vcl/Color.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Margins.h"
#include "platform/vcl/SizeConstraints.h"

#include <memory>
#include <string>

class TWinControl;
class TCustomForm;
class TControlPeer;
class TWinControlPeer;
class TWidgetSet;
class TPopupMenu;
class TBasicAction;

class TControl : public TComponent {
    BRELT_CLASS(TControl)

    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return FLeft; }
    void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
    void SetBounds(int left, int top, int width, int height);

    // Caption and Text are one value, as in the environment; each class publishes the name it shows.
    std::string Caption() const { return FText; }
    void SetCaption(std::string caption) { SetText(std::move(caption)); }
    std::string Text() const { return FText; }
    void SetText(std::string text);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    std::string Hint() const { return FHint; }
    void SetHint(std::string hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool parentShowHint);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool parentBiDiMode);

    // How the parent lays the control out: Align puts it against an edge (or fills the
    // parent), and sets Anchors to the edges it then keeps (AnchorAlign); Anchors keep the
    // distance to those edges when the parent is resized.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors) { FAnchors = anchors; }
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool alignWithMargins) { FAlignWithMargins = alignWithMargins; }
    TMargins* Margins() const { return &FMargins; }
    TSizeConstraints* Constraints() const { return &FConstraints; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* action);
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements elements) { FStyleElements = elements; }

    // The stored rules of the environment's declarations: a value the control takes from its
    // parent, or that its alignment gives, is not written.
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }
    bool IsAnchorsStored() const { return FAnchors != AnchorAlign(FAlign); }

    TWinControl* Parent() const { return FParent; }
    // Raises EInvalidOperation for a parent that is this control or lies inside it.
    virtual void SetParent(TWinControl* parent);
    // From the loader: a control's parent must be a TWinControl.
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;

    // This control and each of its parents are visible (enabled).
    bool IsVisibleInParents() const;
    bool IsEnabledInParents() const;

    TControlPeer* Peer() const { return FPeer.get(); }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // After a value that the children may take from their parent changed (ShowHint,
    // BiDiMode): a container passes it on.
    virtual void ParentValuesChanged() {}

    // This kind's peer under the parent's (null: a window); null for a control showing nothing.
    virtual std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent);
    // Pushes every property but Visible to a new peer; each class pushes its own after its base.
    virtual void InitializePeer();
    // After the children's peers exist, before Visible is pushed: a form focuses ActiveControl.
    virtual void ChildPeersCreated() {}
    // After code changed Text and the peer was told; a combo box keeps its ItemIndex in step.
    virtual void TextChanged() {}
    // Before Visible changes (a form creates its peer) and after the peer was told (OnShow).
    virtual void VisibleChanging(bool) {}
    virtual void VisibleChanged() {}
    // After the font or colour changed: a container passes it on to its children.
    virtual void FontChanged();
    virtual void ColorChanged();
    // Stores text a person entered, which the peer already shows.
    void StoreText(std::string text) { FText = std::move(text); }
    template <class P> P* PeerAs() const { return dynamic_cast<P*>(FPeer.get()); }

    // The handlers of the events a module names (OnClick, OnMouseMove, ...), of this class and
    // of its descendants.
    TEventTable FEvents;

private:
    friend class TWinControl;
    void AdoptParentFont();
    void AdoptParentColor();
    void AdoptParentValues();
    void CreatePeerTree(TWidgetSet& widgetSet, TWinControlPeer* parent);
    void DestroyPeer();
    virtual void CreateChildPeers(TWidgetSet&) {}
    virtual void DestroyChildPeers() {}
    void FontPropertyChanged();

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    std::string FText;
    bool FEnabled = true, FVisible = true;
    TColor FColor = clWindow;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true, FParentColor = true;
    bool FAdopting = false; // copying the parent's values, which keeps ParentFont, ParentColor, ...
    std::string FHint;
    bool FShowHint = false, FParentShowHint = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAlignWithMargins = false;
    mutable TMargins FMargins;
    mutable TSizeConstraints FConstraints;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    THelpType FHelpType = htContext;
    std::string FHelpKeyword;
    int FHelpContext = 0;
    TStyleElements FStyleElements = AllStyleElements;
    bool FIsControl = false;
    TPopupMenu* FPopupMenu = nullptr;
    TBasicAction* FAction = nullptr;
    TWinControl* FParent = nullptr;
    std::unique_ptr<TControlPeer> FPeer;
};

// The form a control sits on (the control itself for a form), or null.
TCustomForm* GetParentForm(const TControl* control);
