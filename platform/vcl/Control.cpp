/*
 * Implements the model half of a visual control and describes its published properties to the
 * streaming system. A setter drops a value equal to the stored one where that matters, stores the
 * new one, pushes it to FPeer if there is one, then calls a virtual hook for descendants. Values
 * that can follow the parent are copied by the Adopt methods, which raise FAdopting so that the
 * ordinary setters can tell a copied value from one given to the control itself. Peers are built
 * from the parent down by CreatePeerTree and taken down children first by DestroyPeer.
 */
#include "platform/vcl/Control.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/classes/StandIn.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WidgetSet.h"
#include "platform/vcl/WinControl.h"

// The Stored rules go with the ParentXxx flags: a colour copied from the parent has ParentColor
// true, so IsColorStored is false. Anchors are judged against AnchorAlign(Align) instead, so an
// alTop control anchored left, top and right counts as not stored.
BRELT_DEFINE_CLASS(TControl, TComponent,
                   builder.Property("Left", &TControl::Left, &TControl::SetLeft)
                       .Property("Top", &TControl::Top, &TControl::SetTop)
                       .Property("Width", &TControl::Width, &TControl::SetWidth)
                       .Property("Height", &TControl::Height, &TControl::SetHeight)
                       .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, TypeInfoCursor())
                       .Default(crDefault)
                       .Property("Hint", &TControl::Hint, &TControl::SetHint)
                       .DataProperty("HelpType", &TControl::FHelpType)
                       .Default(htContext)
                       .DataProperty("HelpKeyword", &TControl::FHelpKeyword)
                       .DataProperty("HelpContext", &TControl::FHelpContext)
                       .Default(0)
                       .ReadOnlyProperty("Margins", &TControl::Margins)
                       .Property("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins)
                       .Default(false)
                       .Property("Action", &TControl::Action, &TControl::SetAction)
                       .Property("Align", &TControl::Align, &TControl::SetAlign)
                       .Default(alNone)
                       .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
                       .Default(TAnchors{akLeft, akTop})
                       .Stored(&TControl::IsAnchorsStored)
                       .Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
                       .Stored(&TControl::IsBiDiModeStored)
                       .ReadOnlyProperty("Constraints", &TControl::Constraints)
                       .DataProperty("DragCursor", &TControl::FDragCursor, TypeInfoCursor())
                       .Default(crDrag)
                       .DataProperty("DragKind", &TControl::FDragKind)
                       .Default(dkDrag)
                       .DataProperty("DragMode", &TControl::FDragMode)
                       .Default(dmManual)
                       .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                       .Default(true)
                       .Property("Visible", &TControl::Visible, &TControl::SetVisible)
                       .Default(true)
                       .Property("Color", &TControl::Color, &TControl::SetColor, TypeInfoColor())
                       .Default(clWindow)
                       .Stored(&TControl::IsColorStored)
                       .ReadOnlyProperty("Font", &TControl::Font)
                       .Stored(&TControl::IsFontStored)
                       .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
                       .Default(true)
                       .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                       .Default(true)
                       .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                       .Default(true)
                       .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                       .Default(true)
                       .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
                       .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                       .Stored(&TControl::IsShowHintStored)
                       .Property("StyleElements", &TControl::StyleElements, &TControl::SetStyleElements)
                       .Default(AllStyleElements)
                       // Written by the environment for a control that a component's designer
                       // treats as one of its own parts.
                       .DataProperty("IsControl", &TControl::FIsControl)
                       .Default(false)
                       .Defined()
                       .Event("OnClick", &TControl::FEvents)
                       .Event("OnContextPopup", &TControl::FEvents, "TContextPopupEvent")
                       .Event("OnDblClick", &TControl::FEvents)
                       .Event("OnDragDrop", &TControl::FEvents, "TDragDropEvent")
                       .Event("OnDragOver", &TControl::FEvents, "TDragOverEvent")
                       .Event("OnEndDock", &TControl::FEvents, "TEndDragEvent")
                       .Event("OnEndDrag", &TControl::FEvents, "TEndDragEvent")
                       .Event("OnGesture", &TControl::FEvents, "TGestureEvent")
                       .Event("OnMouseActivate", &TControl::FEvents, "TMouseActivateEvent")
                       .Event("OnMouseDown", &TControl::FEvents, "TMouseEvent")
                       .Event("OnMouseEnter", &TControl::FEvents)
                       .Event("OnMouseLeave", &TControl::FEvents)
                       .Event("OnMouseMove", &TControl::FEvents, "TMouseMoveEvent")
                       .Event("OnMouseUp", &TControl::FEvents, "TMouseEvent")
                       .Event("OnMouseWheel", &TControl::FEvents, "TMouseWheelEvent")
                       .Event("OnMouseWheelDown", &TControl::FEvents, "TMouseWheelUpDownEvent")
                       .Event("OnMouseWheelUp", &TControl::FEvents, "TMouseWheelUpDownEvent")
                       .Event("OnResize", &TControl::FEvents)
                       .Event("OnCanResize", &TControl::FEvents, "TCanResizeEvent")
                       .Event("OnConstrainedResize", &TControl::FEvents, "TConstrainedResizeEvent")
                       .Event("OnStartDock", &TControl::FEvents, "TStartDockEvent")
                       .Event("OnStartDrag", &TControl::FEvents, "TStartDragEvent")
                       // The bounds a control had before its Align or Anchors moved it.
                       .DesignData({"ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight"}))

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
    // Font() hands out the TFont itself, so code can change it without going through a setter
    // here; this callback is how the control learns of it.
    FFont->OnChange = [this] { FontPropertyChanged(); };
}

// Virtual calls made from here reach TControl's own versions, since the descendant parts are
// already gone.
TControl::~TControl() {
    DestroyPeer();
    // Leaves the parent while FParent still points to it, so that the parent does not keep a
    // pointer to a destroyed child.
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    SetPopupMenu(nullptr);
    SetAction(nullptr);
}

// SetLeft, SetTop, SetWidth and SetHeight all end here with the other three values unchanged:
// SetLeft(10) on a control at 0, 0, 75, 25 becomes SetBounds(10, 0, 75, 25), and the peer gets one
// call with all four.
void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FPeer)
        FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetText(std::string text) {
    if (text == FText)
        return;
    FText = std::move(text);
    if (FPeer)
        FPeer->SetText(FText);
    // Runs for text set by code only; what a person types goes through StoreText, which neither
    // tells the peer nor calls this hook.
    TextChanged();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    if (FPeer)
        FPeer->SetEnabled(FEnabled);
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    // The hook runs while FVisible still has the old value, and FPeer is tested only afterwards.
    // If the hook creates the peer, CreatePeerTree pushes the old value and the SetVisible below
    // then pushes the new one.
    VisibleChanging(visible);
    FVisible = visible;
    if (FPeer)
        FPeer->SetVisible(FVisible);
    VisibleChanged();
}

void TControl::SetColor(TColor color) {
    // Comes before the equality test on purpose of effect: giving a control the colour it already
    // shows still detaches it from its parent, so later changes of the parent's colour pass it by.
    if (!FAdopting)
        FParentColor = false;
    if (color == FColor)
        return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
    // Stored first because AdoptParentFont tests it. True copies the parent's font at once; false
    // leaves the font as it is and just stops following.
    FParentFont = parentFont;
    AdoptParentFont();
}

void TControl::SetParentColor(bool parentColor) {
    FParentColor = parentColor;
    AdoptParentColor();
}

void TControl::SetHint(std::string hint) {
    if (hint == FHint)
        return;
    FHint = std::move(hint);
    if (FPeer)
        FPeer->SetHint(FHint);
}

void TControl::SetShowHint(bool showHint) {
    if (!FAdopting)
        FParentShowHint = false;
    if (showHint == FShowHint)
        return;
    FShowHint = showHint;
    // ShowHint has no call on the peer; the change only travels on to children through this hook.
    ParentValuesChanged();
}

void TControl::SetParentShowHint(bool parentShowHint) {
    FParentShowHint = parentShowHint;
    // Handles ShowHint and BiDiMode together; the one that was not touched is copied only if its
    // own flag is set.
    AdoptParentValues();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    if (!FAdopting)
        FParentBiDiMode = false;
    if (mode == FBiDiMode)
        return;
    FBiDiMode = mode;
    ParentValuesChanged();
}

void TControl::SetParentBiDiMode(bool parentBiDiMode) {
    FParentBiDiMode = parentBiDiMode;
    AdoptParentValues();
}

void TControl::SetAlign(TAlign align) {
    // There is no test for an equal value, so setting the same Align again also resets Anchors.
    // Code that wants its own Anchors must set them after Align.
    FAlign = align;
    // As the environment does: an aligned control keeps the edges its alignment gives it,
    // until the module (read after Align) or a person says otherwise.
    FAnchors = AnchorAlign(align);
}

void TControl::SetPopupMenu(TPopupMenu* menu) { SetReference(*this, FPopupMenu, menu); }

void TControl::SetAction(TBasicAction* action) { SetReference(*this, FAction, action); }

// The other half of SetPopupMenu and SetAction: when a referenced component is removed, the field
// must not go on pointing to it. A new reference field needs its own DropReference line here.
void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    DropReference(FPopupMenu, component);
    DropReference(FAction, component);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    // Starts at the new parent itself, so a control given itself is caught at the first step. If A
    // holds B and B holds C, A.SetParent(C) walks C, B, A and throws. The walk precedes
    // RemoveControl, so a refused call leaves the control where it was.
    for (const TControl* c = parent; c != nullptr; c = c->FParent)
        if (c == this)
            throw EInvalidOperation("Control " + Name() + " cannot be a child of itself");
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    if (parent != nullptr)
        parent->InsertControl(this);
    // These read FParent, which this method does not assign, so it must already be the new parent
    // when InsertControl returns. Without a parent they return at once and the control keeps the
    // values it last had.
    AdoptParentFont();
    AdoptParentColor();
    AdoptParentValues();
}

void TControl::SetParentComponent(TComponent* parent) {
    if (parent == nullptr) {
        SetParent(nullptr);
        return;
    }
    // A parent of the wrong class is refused before anything changes, and the message gives both
    // names and classes so that the faulty module entry can be found.
    auto* window = dynamic_cast<TWinControl*>(parent);
    if (window == nullptr)
        throw EInvalidOperation("Control " + Name() + " (" + WrittenClassName(*this) + ") cannot be a child of " +
                                parent->Name() + " (" + WrittenClassName(*parent) +
                                "): a parent must be a TWinControl");
    SetParent(window);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// The walk includes the control itself and ends at the topmost parent. It looks at the flags only:
// a visible control with no parent gives true even if it has no peer.
bool TControl::IsVisibleInParents() const {
    for (const TControl* c = this; c != nullptr; c = c->FParent)
        if (!c->FVisible)
            return false;
    return true;
}

bool TControl::IsEnabledInParents() const {
    for (const TControl* c = this; c != nullptr; c = c->FParent)
        if (!c->FEnabled)
            return false;
    return true;
}

std::unique_ptr<TControlPeer> TControl::CreatePeer(TWidgetSet&, TWinControlPeer*) { return nullptr; }

// Needs FPeer to be set, which CreatePeerTree sees to. Visible is left out because it is pushed
// after the child peers exist.
void TControl::InitializePeer() {
    FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
    FPeer->SetText(FText);
    FPeer->SetEnabled(FEnabled);
    FPeer->SetColor(FColor);
    FPeer->SetFont(*FFont);
    FPeer->SetHint(FHint);
}

void TControl::FontChanged() {
    if (FPeer)
        FPeer->SetFont(*FFont);
}

void TControl::ColorChanged() {
    if (FPeer)
        FPeer->SetColor(FColor);
}

void TControl::AdoptParentFont() {
    if (!FParentFont || FParent == nullptr)
        return;
    // Assigning the font can fire OnChange, and FontPropertyChanged would then clear FParentFont
    // and end the following after one copy. The flag belongs to this control alone; children that
    // adopt in turn raise their own.
    FAdopting = true;
    FFont->Assign(*FParent->Font());
    FAdopting = false;
}

void TControl::AdoptParentColor() {
    if (!FParentColor || FParent == nullptr)
        return;
    FAdopting = true;
    // Goes through SetColor, so an equal colour stops here and a different one reaches the peer
    // and, by ColorChanged, the descendants' hooks.
    SetColor(FParent->Color());
    FAdopting = false;
}

void TControl::AdoptParentValues() {
    if (FParent == nullptr)
        return;
    FAdopting = true;
    if (FParentShowHint)
        SetShowHint(FParent->ShowHint());
    if (FParentBiDiMode)
        SetBiDiMode(FParent->BiDiMode());
    FAdopting = false;
}

// A control that already has a peer returns at once, without looking at its children, so a child
// added later needs a call of its own.
void TControl::CreatePeerTree(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    if (FPeer)
        return;
    FPeer = CreatePeer(widgetSet, parent);
    if (!FPeer)
        return;
    // The order matters: the peer gets its state, then the child peers are made under it, then the
    // hook may use them, and Visible comes last so that nothing appears half built.
    InitializePeer();
    CreateChildPeers(widgetSet);
    ChildPeersCreated();
    FPeer->SetVisible(FVisible);
}

void TControl::DestroyPeer() {
    if (!FPeer)
        return;
    // Child peers were created under this one, so they go first.
    DestroyChildPeers();
    FPeer.reset();
}

// Reached for a change by code and for a copy from the parent; only the former ends ParentFont,
// but both must reach the peer.
void TControl::FontPropertyChanged() {
    if (!FAdopting)
        FParentFont = false;
    FontChanged();
}

// Climbs to the topmost control and tests only that one: a form placed inside another form yields
// the outer one, and a tree whose top is not a form yields null.
TCustomForm* GetParentForm(const TControl* control) {
    if (control == nullptr)
        return nullptr;
    while (control->Parent() != nullptr)
        control = control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}
