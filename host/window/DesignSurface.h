#pragma once
// The design surface: the module drawn as its designer shows it (SurfaceModel.h,
// SurfacePainter.h), where a person selects, moves and sizes components as in the
// environment's designer. A click selects a component (Shift or Ctrl adds or takes it off the
// selection); dragging moves the selection and dragging a handle of one control sizes it, both
// snapped to the 8-pixel grid; Ctrl+arrows move by one pixel and Shift+arrows size by one. A
// move or a size is written through the session when the mouse is released (ChangeBounds);
// the surface reads the module again after every change of it (Rebuild).
#include "host/document/DesignSession.h"
#include "host/window/SurfaceModel.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TDesignSurface : public QWidget {
public:
    explicit TDesignSurface(TDesignSession& session, QWidget* parent = nullptr);

    // Reads the module's components and values again and draws them.
    void Rebuild();
    const TSurfaceModel& Model() const { return FModel; }

    const std::vector<TComponent*>& Selection() const { return FSelection; }
    // Selects those components, without telling OnSelectionChanged.
    void SetSelection(std::vector<TComponent*> components);
    // Called when the person changed the selection on the surface.
    std::function<void(const std::vector<TComponent*>& selection)> OnSelectionChanged;
    // Called after a move or a size was written.
    std::function<void()> OnMoved;
    // Called with the reason when a move or a size could not be written.
    std::function<void(const std::string& message)> OnError;

    // Where a component is drawn, in the surface's coordinates; an empty rectangle for none.
    QRect RectOf(const TComponent* component) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class TDrag { None, Move, Size };

    std::vector<int> SelectedItems() const;
    void ChangeSelection(std::vector<TComponent*> components);
    // The selection's movable items that share the first one's parent, with their bounds.
    std::vector<int> MovableSelection() const;
    // The bounds each dragged item would take at this point of the mouse.
    TSurfaceRect DraggedBounds(int item, QPoint at) const;
    void Commit(const std::vector<std::pair<int, TSurfaceRect>>& bounds, bool sized);

    TDesignSession& FSession;
    TSurfaceModel FModel;
    std::vector<TComponent*> FSelection;
    TDrag FDrag = TDrag::None;
    QPoint FPressed;
    QPoint FCurrent;
    int FHandle = -1; // the handle dragged: 0 top-left, clockwise
    bool FDragged = false;
    std::vector<int> FDraggedItems;
};
