#pragma once
// A visual control: bounds in its Parent (a TWinControl, not necessarily its Owner), a text
// (a caption, or an edit's text), colour, font, visibility, enablement. The model owns the
// truth: each setter stores, then tells the peer if there is one; the peer exists while the
// control sits in a window that has one. ParentFont and ParentColor make it follow its
// parent's font and colour until it gets its own.
#include "platform/classes/Component.h"
#include "platform/vcl/Color.h"
#include "platform/vcl/Font.h"

#include <memory>
#include <string>

class TWinControl;
class TCustomForm;
class TControlPeer;
class TWinControlPeer;
class TWidgetSet;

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

private:
    friend class TWinControl;
    void AdoptParentFont();
    void AdoptParentColor();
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
    bool FParentFont = true, FParentColor = false;
    bool FAdopting = false; // copying the parent's font or colour, which keeps ParentFont/ParentColor
    std::string FHint;
    TWinControl* FParent = nullptr;
    std::unique_ptr<TControlPeer> FPeer;
};

// The form a control sits on (the control itself for a form), or null.
TCustomForm* GetParentForm(const TControl* control);
