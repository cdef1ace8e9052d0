/*
 * Turns presses, drags and arrow keys on the drawn module into a new selection or new bounds. A
 * press decides what a drag holds, mouse moves only record the current point, and the release
 * works out the bounds and gives them to Commit, which the arrow keys use too. The outline painted
 * during a drag comes from the same DraggedBounds as the written result, so the two agree. Items
 * are indexes into FModel and hold only until the next Rebuild, while the selection is kept as
 * component pointers and checked against the model again.
 */
#include "host/window/DesignSurface.h"

#include "host/window/SurfaceEdit.h"
#include "host/window/SurfacePainter.h"
#include "platform/rtl/Exception.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest grid line, halves away from zero. With a grid of 8, 11 gives 8, 12 gives
// 16 and -12 gives -16.
int Snap(int value) { return static_cast<int>(std::lround(static_cast<double>(value) / SurfaceGrid)) * SurfaceGrid; }

QRect ToQRect(const TSurfaceRect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

} // namespace

TDesignSurface::TDesignSurface(TDesignSession& session, QWidget* parent) : QWidget(parent), FSession(session) {
    setObjectName(QStringLiteral("DesignSurface"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    Rebuild();
}

void TDesignSurface::Rebuild() {
    FModel.Build(FSession.Document());
    // A component that went away leaves the selection.
    std::erase_if(FSelection, [this](TComponent* component) { return FModel.IndexOf(component) < 0; });
    setMinimumSize(FModel.Width(), FModel.Height());
    updateGeometry();
    update();
}

QSize TDesignSurface::sizeHint() const { return {FModel.Width(), FModel.Height()}; }

// Components the model does not draw are dropped before the comparison. Staying silent here ends
// the round trip in which the window answers a click on the surface by selecting in the tree,
// which calls back to this method.
void TDesignSurface::SetSelection(std::vector<TComponent*> components) {
    std::erase_if(components, [this](TComponent* component) { return FModel.IndexOf(component) < 0; });
    if (components == FSelection)
        return;
    FSelection = std::move(components);
    update();
}

// FSelection is set before the callback, because the handler can come back through SetSelection,
// which compares with it. The handler gets a reference to FSelection itself, so it must copy what
// it needs before it causes such a call.
void TDesignSurface::ChangeSelection(std::vector<TComponent*> components) {
    if (components == FSelection)
        return;
    FSelection = std::move(components);
    update();
    if (OnSelectionChanged)
        OnSelectionChanged(FSelection);
}

QRect TDesignSurface::RectOf(const TComponent* component) const {
    const int index = FModel.IndexOf(component);
    return index < 0 ? QRect() : ToQRect(FModel.Item(index).Rect);
}

std::vector<int> TDesignSurface::SelectedItems() const {
    std::vector<int> items;
    for (const TComponent* component : FSelection)
        if (const int index = FModel.IndexOf(component); index >= 0)
            items.push_back(index);
    return items;
}

// The first movable, visible item decides the parent, and items under another parent are left out.
// With a panel and then a button on it selected, only the panel gets new bounds.
std::vector<int> TDesignSurface::MovableSelection() const {
    std::vector<int> items;
    const std::vector<int> selected = SelectedItems();
    for (int index : selected) {
        const TSurfaceItem& item = FModel.Item(index);
        if (item.Movable && item.Visible && (items.empty() || FModel.Item(items.front()).Parent == item.Parent))
            items.push_back(index);
    }
    return items;
}

// Works from the model's bounds and the whole distance since the press, so rounding does not add
// up over a long drag. Each item snaps by itself: with a grid of 8, a Left of 13 dragged by 6
// becomes 19 and snaps to 16.
TSurfaceRect TDesignSurface::DraggedBounds(int index, QPoint at) const {
    TSurfaceRect bounds = FModel.Item(index).Bounds;
    const int dx = at.x() - FPressed.x(), dy = at.y() - FPressed.y();
    if (FDrag == TDrag::Move) {
        bounds.Left = Snap(bounds.Left + dx);
        bounds.Top = Snap(bounds.Top + dy);
        return bounds;
    }
    // The edges the handle holds follow the mouse to the grid; the others stay.
    int left = bounds.Left, top = bounds.Top, right = bounds.Right(), bottom = bounds.Bottom();
    // Clockwise from 0 at the top left, odd handles sit on the middle of a side and move one edge,
    // even ones sit on a corner and move two. Handle 2, the top right, moves the right and the top
    // edge.
    const bool moveLeft = FHandle == 0 || FHandle == 6 || FHandle == 7;
    const bool moveRight = FHandle == 2 || FHandle == 3 || FHandle == 4;
    const bool moveTop = FHandle == 0 || FHandle == 1 || FHandle == 2;
    const bool moveBottom = FHandle == 4 || FHandle == 5 || FHandle == 6;
    // A dragged edge stops one pixel short of the opposite one, so a size stays at least 1. With
    // Left 16 and Right 40, dragging the left edge by 50 snaps to 64 but is held at 39.
    if (moveLeft)
        left = std::min(Snap(left + dx), right - 1);
    if (moveRight)
        right = std::max(Snap(right + dx), left + 1);
    if (moveTop)
        top = std::min(Snap(top + dy), bottom - 1);
    if (moveBottom)
        bottom = std::max(Snap(bottom + dy), top + 1);
    return {left, top, right - left, bottom - top};
}

void TDesignSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintSurface(painter, *this, FModel, SelectedItems(), event->rect());
    if (FDrag == TDrag::None || !FDragged)
        return;
    // Where the dragged components go, outlined until the mouse is released.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    for (int index : FDraggedItems) {
        const TSurfaceItem& item = FModel.Item(index);
        const TSurfaceRect bounds = DraggedBounds(index, FCurrent);
        // Rect is where the item is drawn and Bounds is what gets written, so only the difference
        // in Bounds is added to Rect. An item drawn at 120 with Left 20, dragged to Left 32, is
        // outlined at 132.
        const QRect rect(item.Rect.Left + bounds.Left - item.Bounds.Left, item.Rect.Top + bounds.Top - item.Bounds.Top,
                         bounds.Width, bounds.Height);
        // A one-pixel pen draws the right and bottom lines just outside the rectangle, hence one
        // less each way.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TDesignSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    FPressed = FCurrent = at;
    FDragged = false;
    // A handle of the one selected control sizes it.
    const std::vector<int> selected = SelectedItems();
    if (selected.size() == 1) {
        const TSurfaceItem& item = FModel.Item(selected.front());
        if (item.Movable && item.Look != TSurfaceLook::Icon) {
            // Handles are tried before the items, so one that lies over a neighbour still sizes
            // the selected control. Each takes clicks one pixel beyond its edge.
            const std::vector<QRect> handles = HandleRects(item.Rect);
            for (std::size_t i = 0; i < handles.size(); ++i)
                if (handles[i].adjusted(-1, -1, 1, 1).contains(at)) {
                    FDrag = TDrag::Size;
                    FHandle = static_cast<int>(i);
                    FDraggedItems = selected;
                    return;
                }
        }
    }
    const int index = FModel.ItemAt(at.x(), at.y());
    TComponent* component = index >= 0 ? FModel.Item(index).Component : nullptr;
    const bool adding = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    std::vector<TComponent*> selection = FSelection;
    const bool wasSelected = std::find(selection.begin(), selection.end(), component) != selection.end();
    if (adding) {
        // Shift or Ctrl adds a component, or takes a selected one off; the root never joins others.
        if (component == nullptr || index == 0)
            return;
        std::erase(selection, &FSession.Document().Root());
        if (wasSelected)
            std::erase(selection, component);
        else
            selection.push_back(component);
        ChangeSelection(std::move(selection));
        return;
    }
    if (component == nullptr)
        return;
    // A press on a component already selected keeps the whole selection, so that a group can be
    // dragged by one of its members.
    if (!wasSelected)
        ChangeSelection({component});
    // MovableSelection reads FSelection, so it comes after the change above. It may be empty, as
    // when only an immovable component is selected; mouseMoveEvent then ignores the drag.
    FDrag = TDrag::Move;
    FDraggedItems = MovableSelection();
}

void TDesignSurface::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag == TDrag::None || FDraggedItems.empty())
        return;
    FCurrent = event->position().toPoint();
    // Less than 3 pixels across and down together still counts as a click. Once passed, the drag
    // stays on even if the mouse returns to its start.
    if (!FDragged && (FCurrent - FPressed).manhattanLength() < 3)
        return;
    FDragged = true;
    update();
}

void TDesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || FDrag == TDrag::None)
        return;
    FCurrent = event->position().toPoint();
    const bool sized = FDrag == TDrag::Size;
    std::vector<std::pair<int, TSurfaceRect>> bounds;
    // The bounds are taken before the reset below, because DraggedBounds depends on FDrag. The
    // reset in turn precedes Commit, which rebuilds the model and makes the dragged indexes stale.
    // A plain click leaves the list empty and writes nothing.
    if (FDragged)
        for (int index : FDraggedItems)
            bounds.emplace_back(index, DraggedBounds(index, FCurrent));
    FDrag = TDrag::None;
    FDragged = false;
    FDraggedItems.clear();
    update();
    Commit(bounds, sized);
}

void TDesignSurface::keyPressEvent(QKeyEvent* event) {
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Other modifiers, such as the keypad one some platforms set for arrow keys, are masked out.
    // Neither or both of Ctrl and Shift passes the key on.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier && modifiers != Qt::ShiftModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ctrl moves the selection by a pixel, Shift sizes it by one, past the grid.
    const bool size = modifiers == Qt::ShiftModifier;
    std::vector<std::pair<int, TSurfaceRect>> bounds;
    for (int index : MovableSelection()) {
        const TSurfaceItem& item = FModel.Item(index);
        if (size && item.Look == TSurfaceLook::Icon)
            continue;
        TSurfaceRect rect = item.Bounds;
        if (size) {
            rect.Width = std::max(1, rect.Width + dx);
            rect.Height = std::max(1, rect.Height + dy);
        } else {
            rect.Left += dx;
            rect.Top += dy;
        }
        bounds.emplace_back(index, rect);
    }
    event->accept();
    Commit(bounds, size);
}

// Collects component pointers instead of indexes, since writing can rebuild the model through the
// session's change handler. Unchanged bounds are skipped, so a drag back to the start or a width
// already held at 1 writes nothing.
void TDesignSurface::Commit(const std::vector<std::pair<int, TSurfaceRect>>& bounds, bool sized) {
    std::vector<TBoundsChange> changes;
    for (const auto& [index, rect] : bounds) {
        const TSurfaceItem& item = FModel.Item(index);
        if (rect == item.Bounds)
            continue;
        // A move leaves the width and height unset, so only the position is given.
        TBoundsChange change{item.Component, rect.Left, rect.Top, std::nullopt, std::nullopt};
        if (sized && item.Look != TSurfaceLook::Icon) {
            change.Width = rect.Width;
            change.Height = rect.Height;
        }
        changes.push_back(change);
    }
    if (changes.empty())
        return;
    try {
        ChangeBounds(FSession, changes);
    } catch (const Exception& e) {
        if (OnError)
            OnError(e.Message);
    }
    // This runs after a failure too, so the surface and OnMoved's listener read what the module
    // really holds.
    Rebuild();
    if (OnMoved)
        OnMoved();
}
