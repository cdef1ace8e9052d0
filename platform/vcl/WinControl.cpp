/*
 * Keeps a window's child controls and their tab order, and keeps the peers in step with both.
 * FControls holds the children in the order they were inserted, while FTabList holds the child
 * windows alone, and a window's place there is its TabOrder unless a pending value is waiting.
 * Inserting and removing a control update the lists, the parent link and the peers together. Tab
 * settings reach a peer at once if there is one, and otherwise through InitializePeer.
 * DoubleBuffered and Ctl3D pass down the tree to the children that follow their parent.
 */
#include "platform/vcl/WinControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WidgetSet.h"

#include <algorithm>

// Each Default repeats the initial value its field has in the header, so change the two together.
// DoubleBuffered and Ctl3D have none: whether they are stored depends on the matching Parent flag.
BRELT_DEFINE_CLASS(TWinControl, TControl,
                   builder.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                       .Default(-1)
                       .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                       .Default(false)
                       .ReadOnlyProperty("Padding", &TWinControl::Padding)
                       .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
                       .Stored(&TWinControl::IsDoubleBufferedStored)
                       .Property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered,
                                 &TWinControl::SetParentDoubleBuffered)
                       .Default(true)
                       .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
                       .Stored(&TWinControl::IsCtl3DStored)
                       .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
                       .Default(true)
                       .Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
                       .DefaultUnknown()
                       .DataProperty("BevelEdges", &TWinControl::FBevelEdges)
                       .Default(AllBevelEdges)
                       .DataProperty("BevelInner", &TWinControl::FBevelInner)
                       .Default(bvRaised)
                       .DataProperty("BevelOuter", &TWinControl::FBevelOuter)
                       .Default(bvLowered)
                       .DataProperty("BevelKind", &TWinControl::FBevelKind)
                       .Default(bkNone)
                       .DataProperty("BevelWidth", &TWinControl::FBevelWidth, TypeInfoIntegerRange(1, INT32_MAX))
                       .Default(1)
                       .DataProperty("ImeMode", &TWinControl::FImeMode)
                       .Default(imDontCare)
                       .DataProperty("ImeName", &TWinControl::FImeName)
                       .DataProperty("UseDockManager", &TWinControl::FUseDockManager)
                       .Default(false)
                       .DataProperty("DockSite", &TWinControl::FDockSite)
                       .Default(false)
                       .Event("OnAlignInsertBefore", &TWinControl::FEvents, "TAlignInsertBeforeEvent")
                       .Event("OnAlignPosition", &TWinControl::FEvents, "TAlignPositionEvent")
                       .Event("OnDockDrop", &TWinControl::FEvents, "TDockDropEvent")
                       .Event("OnDockOver", &TWinControl::FEvents, "TDockOverEvent")
                       .Event("OnEnter", &TWinControl::FEvents)
                       .Event("OnExit", &TWinControl::FEvents)
                       .Event("OnGetSiteInfo", &TWinControl::FEvents, "TGetSiteInfoEvent")
                       .Event("OnKeyDown", &TWinControl::FEvents, "TKeyEvent")
                       .Event("OnKeyPress", &TWinControl::FEvents, "TKeyPressEvent")
                       .Event("OnKeyUp", &TWinControl::FEvents, "TKeyEvent")
                       .Event("OnUnDock", &TWinControl::FEvents, "TUnDockEvent")
                       // The client size the designer laid the anchored children out in.
                       .DesignData({"DesignSize"}))

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Set before the children go, so that BeingDestroyed() answers true for each of them and they
    // skip renumbering a tab list that is about to vanish.
    FDestroying = true;
    while (!FControls.empty())
        delete FControls.back(); // its destructor takes it out of FControls
    DestroyPeer();
    // While this part still exists: TControl's destructor can only compare addresses.
    if (Parent() != nullptr) {
        auto& siblings = Parent()->FTabList;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (!Parent()->BeingDestroyed())
            Parent()->RenumberTabList();
    }
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
    return FControls[static_cast<size_t>(index)];
}

// A pending value hides the real place until it is applied. Without a parent or a pending value
// the answer is -1; otherwise B in the tab list {A, B, C} gives 1.
int TWinControl::TabOrder() const {
    if (FPendingTabOrder >= 0 || Parent() == nullptr)
        return FPendingTabOrder;
    const auto& list = Parent()->FTabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int tabOrder) {
    if (Parent() == nullptr || IsLoading()) {
        // Any negative value is kept as -1, which means that none was given: -5 becomes -1, and
        // FixupTabList then treats the control as unordered.
        FPendingTabOrder = std::max(tabOrder, -1);
        return;
    }
    Parent()->MoveInTabList(this, tabOrder);
}

void TWinControl::SetTabStop(bool tabStop) {
    if (tabStop == FTabStop)
        return;
    FTabStop = tabStop;
    if (auto* peer = PeerAs<TWinControlPeer>())
        peer->SetTabStop(FTabStop);
}

void TWinControl::SetDoubleBuffered(bool doubleBuffered) {
    // Setting a value directly ends following the parent, even when the value is unchanged, so
    // this stands before the comparison. A value that AdoptParentWindowValues passes in must leave
    // the flag on.
    if (!FAdoptingWindowValues)
        FParentDoubleBuffered = false;
    if (doubleBuffered == FDoubleBuffered)
        return;
    FDoubleBuffered = doubleBuffered;
    ParentValuesChanged();
}

void TWinControl::SetParentDoubleBuffered(bool parentDoubleBuffered) {
    FParentDoubleBuffered = parentDoubleBuffered;
    AdoptParentWindowValues();
}

void TWinControl::SetCtl3D(bool ctl3D) {
    if (!FAdoptingWindowValues)
        FParentCtl3D = false;
    if (ctl3D == FCtl3D)
        return;
    FCtl3D = ctl3D;
    ParentValuesChanged();
}

void TWinControl::SetParentCtl3D(bool parentCtl3D) {
    FParentCtl3D = parentCtl3D;
    AdoptParentWindowValues();
}

void TWinControl::AdoptParentWindowValues() {
    if (Parent() == nullptr)
        return;
    FAdoptingWindowValues = true;
    if (FParentDoubleBuffered)
        SetDoubleBuffered(Parent()->DoubleBuffered());
    if (FParentCtl3D)
        SetCtl3D(Parent()->Ctl3D());
    FAdoptingWindowValues = false;
}

void TWinControl::ParentValuesChanged() {
    // For the two values kept here the descent goes on through the setters: a child whose value
    // changes calls its own ParentValuesChanged, and one that does not follow its parent stays as
    // it is.
    for (TControl* child : FControls) {
        child->AdoptParentValues();
        if (auto* window = dynamic_cast<TWinControl*>(child))
            window->AdoptParentWindowValues();
    }
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
    std::vector<TWinControl*> list;
    for (TWinControl* child : FTabList) {
        // A hidden or disabled child takes its whole branch out, while one that is merely no tab
        // stop still contributes its children: {Edit, Group, Button}, with Group no stop but
        // holding Check, gives Edit, Check, Button.
        if (!child->Visible() || !child->Enabled())
            continue;
        if (child->TabStop())
            list.push_back(child);
        auto inner = child->TabOrderList();
        list.insert(list.end(), inner.begin(), inner.end());
    }
    return list;
}

namespace {

// Unlike TabOrderList this leaves nothing out, so that a control Tab cannot reach still has a
// place to start from.
void CollectWindows(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* window : parent.TabList()) {
        out.push_back(window);
        CollectWindows(*window, out);
    }
}

} // namespace

TWinControl* TWinControl::FindNextControl(const TWinControl* current, bool goForward, bool checkTabStop) const {
    std::vector<TWinControl*> all;
    CollectWindows(*this, all);
    if (all.empty())
        return nullptr;
    const std::size_t count = all.size();
    const auto at = std::find(all.begin(), all.end(), current);
    // Not inside: the walk starts just before the first (forward) or after the last.
    const std::size_t start = at != all.end() ? static_cast<std::size_t>(at - all.begin()) : goForward ? count - 1 : 0;
    // Running up to count itself brings the walk back to current last. With three windows and
    // current at 2, forward tries 0, 1, 2; backward from 0 tries 2, 1, 0, where adding count
    // before subtracting keeps the unsigned index from wrapping below zero.
    for (std::size_t step = 1; step <= count; ++step) {
        TWinControl* candidate = all[goForward ? (start + step) % count : (start + count - step) % count];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()))
            return candidate;
    }
    return nullptr;
}

bool TWinControl::CanFocus() const {
    return GetParentForm(this) != nullptr && IsVisibleInParents() && IsEnabledInParents();
}

bool TWinControl::Focused() const {
    TCustomForm* form = GetParentForm(this);
    return form != nullptr && form->Visible() && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window (" + Name() + ")");
    GetParentForm(this)->SetActiveControl(this);
}

void TWinControl::HandleNeeded() {
    if (HandleAllocated())
        return;
    if (Parent() != nullptr) {
        Parent()->HandleNeeded(); // creates this control's peer with its parent's children
        return;
    }
    CreatePeerTree(WidgetSet(), nullptr);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The first child with a pending value sorts the whole list and clears the pending values of
    // its siblings, so their own Loaded calls find nothing left to do.
    if (Parent() != nullptr && FPendingTabOrder >= 0)
        Parent()->FixupTabList();
}

std::unique_ptr<TControlPeer> TWinControl::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateWinControlPeer(*this, *parent);
}

void TWinControl::InitializePeer() {
    TControl::InitializePeer();
    auto* peer = PeerAs<TWinControlPeer>();
    peer->SetTabStop(FTabStop);
    peer->SetTabOrder(TabOrder());
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* child : FControls)
        child->AdoptParentFont();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* child : FControls)
        child->AdoptParentColor();
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    // The link comes before the adoption below, which reads the values through Parent(). Nothing
    // here detaches the control from a former parent.
    control->FParent = this;
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        window->AdoptParentWindowValues();
        FTabList.push_back(window);
        // A TabOrder set before there was a parent takes effect now. During loading it stays
        // pending, because siblings still to come would shift the place.
        if (window->FPendingTabOrder >= 0 && !window->IsLoading()) {
            int wanted = window->FPendingTabOrder;
            window->FPendingTabOrder = -1;
            MoveInTabList(window, wanted);
        }
    }
    // Left until the tab list is settled, so that InitializePeer pushes the final place.
    if (auto* peer = PeerAs<TWinControlPeer>())
        control->CreatePeerTree(WidgetSet(), peer);
}

void TWinControl::RemoveControl(TControl* control) {
    control->DestroyPeer();
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    // A window being destroyed has left the tab list already (see the destructor).
    auto inTabList = std::find_if(FTabList.begin(), FTabList.end(),
                                  [&](TWinControl* w) { return static_cast<TControl*>(w) == control; });
    // A control found here is still a whole TWinControl, which makes the downcast below valid. The
    // search itself compares addresses only, since the control may by now be down to its TControl
    // part.
    if (inTabList != FTabList.end()) {
        FTabList.erase(inTabList);
        RenumberTabList();
        if (TCustomForm* form = GetParentForm(this))
            form->ControlRemoved(static_cast<TWinControl*>(control));
    }
    control->FParent = nullptr;
}

void TWinControl::MoveInTabList(TWinControl* control, int position) {
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    // The limit is tested after the removal: moving A to 1 in {A, B, C} leaves {B, C} and gives
    // {B, A, C}. Position 2 is the last place, and -1 or 9 both lead there.
    if (position < 0 || position > static_cast<int>(FTabList.size()))
        position = static_cast<int>(FTabList.size());
    FTabList.insert(FTabList.begin() + position, control);
    RenumberTabList();
}

// One move shifts other windows too, so each place is pushed again. Windows without a peer get
// theirs in InitializePeer.
void TWinControl::RenumberTabList() {
    for (size_t i = 0; i < FTabList.size(); ++i)
        if (auto* peer = FTabList[i]->PeerAs<TWinControlPeer>())
            peer->SetTabOrder(static_cast<int>(i));
}

void TWinControl::FixupTabList() {
    // What the description says stands: each control that was given a TabOrder goes to that
    // place, in the order of the values, and those given none (a stand-in keeps its value
    // unread) fill the places between, in the order they came.
    std::vector<TWinControl*> ordered, unordered;
    for (TWinControl* w : FTabList)
        (w->FPendingTabOrder >= 0 ? ordered : unordered).push_back(w);
    std::stable_sort(ordered.begin(), ordered.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->FPendingTabOrder < b->FPendingTabOrder;
    });
    FTabList.clear();
    auto next = ordered.begin();
    auto other = unordered.begin();
    while (next != ordered.end() || other != unordered.end()) {
        // With A=0, B=2 and X, Y given none, the list grows as A, X, B, Y. The test is <= and not
        // ==, since of two windows that both ask for 1 the second finds the list already at 2.
        // When the unordered ones run out, gaps close: a lone window asking for 5 lands at 0.
        const bool itsPlace = next != ordered.end() && (*next)->FPendingTabOrder <= static_cast<int>(FTabList.size());
        if (itsPlace || other == unordered.end())
            FTabList.push_back(*next++);
        else
            FTabList.push_back(*other++);
    }
    for (TWinControl* w : FTabList)
        w->FPendingTabOrder = -1;
    RenumberTabList();
}

void TWinControl::CreateChildPeers(TWidgetSet& widgetSet) {
    auto* peer = PeerAs<TWinControlPeer>();
    if (peer == nullptr)
        return;
    for (TControl* child : FControls)
        child->CreatePeerTree(widgetSet, peer);
}

void TWinControl::DestroyChildPeers() {
    for (TControl* child : FControls)
        child->DestroyPeer();
}

bool TWinControl::BeingDestroyed() const {
    // Deleting an ancestor deletes this control as well, so the flag counts wherever it is set on
    // the way up.
    for (const TWinControl* w = this; w != nullptr; w = w->Parent())
        if (w->FDestroying)
            return true;
    return false;
}
