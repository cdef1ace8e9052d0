#include "platform/vcl/Control.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WidgetSet.h"
#include "platform/vcl/WinControl.h"

BRELT_DEFINE_CLASS(TControl, TComponent,
                   builder.Property("Left", &TControl::Left, &TControl::SetLeft)
                       .Property("Top", &TControl::Top, &TControl::SetTop)
                       .Property("Width", &TControl::Width, &TControl::SetWidth)
                       .Property("Height", &TControl::Height, &TControl::SetHeight)
                       .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                       .Property("Visible", &TControl::Visible, &TControl::SetVisible)
                       .Property("Color", &TControl::Color, &TControl::SetColor, TypeInfoColor())
                       .ReadOnlyProperty("Font", &TControl::Font)
                       .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                       .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                       .Property("Hint", &TControl::Hint, &TControl::SetHint)
                       // The bounds a control had before its Align or Anchors moved it.
                       .DesignData({"ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight"}))

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this] { FontPropertyChanged(); };
}

TControl::~TControl() {
    DestroyPeer();
    if (FParent != nullptr)
        FParent->RemoveControl(this);
}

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
    VisibleChanging(visible);
    FVisible = visible;
    if (FPeer)
        FPeer->SetVisible(FVisible);
    VisibleChanged();
}

void TControl::SetColor(TColor color) {
    if (!FAdopting)
        FParentColor = false;
    if (color == FColor)
        return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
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

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    for (const TControl* c = parent; c != nullptr; c = c->FParent)
        if (c == this)
            throw EInvalidOperation("Control " + Name() + " cannot be a child of itself");
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    if (parent != nullptr)
        parent->InsertControl(this);
    AdoptParentFont();
    AdoptParentColor();
}

void TControl::SetParentComponent(TComponent* parent) {
    if (parent == nullptr) {
        SetParent(nullptr);
        return;
    }
    auto* window = dynamic_cast<TWinControl*>(parent);
    if (window == nullptr)
        throw EInvalidOperation("Control " + Name() + " (" + ClassName() + ") cannot be a child of " + parent->Name() +
                                " (" + parent->ClassName() + "): a parent must be a TWinControl");
    SetParent(window);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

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
    FAdopting = true;
    FFont->Assign(*FParent->Font());
    FAdopting = false;
}

void TControl::AdoptParentColor() {
    if (!FParentColor || FParent == nullptr)
        return;
    FAdopting = true;
    SetColor(FParent->Color());
    FAdopting = false;
}

void TControl::CreatePeerTree(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    if (FPeer)
        return;
    FPeer = CreatePeer(widgetSet, parent);
    if (!FPeer)
        return;
    InitializePeer();
    CreateChildPeers(widgetSet);
    ChildPeersCreated();
    FPeer->SetVisible(FVisible);
}

void TControl::DestroyPeer() {
    if (!FPeer)
        return;
    DestroyChildPeers();
    FPeer.reset();
}

void TControl::FontPropertyChanged() {
    if (!FAdopting)
        FParentFont = false;
    FontChanged();
}

TCustomForm* GetParentForm(const TControl* control) {
    if (control == nullptr)
        return nullptr;
    while (control->Parent() != nullptr)
        control = control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}
