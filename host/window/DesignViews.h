#pragma once
// The Components pane and the design surface beside each other: as two tabs of one pane, or
// side by side in a split, as the person chose; the choice, and the tab last shown, are kept
// in the user's settings for the next window. F12 shows the other tab.
#include <QWidget>

#include <functional>

class QScrollArea;
class QSplitter;
class QTabWidget;
class QTreeView;
class TDesignSurface;

enum class TViewLayout { Tabs, Split };
enum class TShownView { Tree, Design };

class TDesignViews : public QWidget {
public:
    // Takes the tree into itself; the surface comes with each module (SetSurface).
    explicit TDesignViews(QTreeView* tree, QWidget* parent = nullptr);

    // The surface of the module shown, which it owns; the one before it is deleted.
    void SetSurface(TDesignSurface* surface);
    TDesignSurface* Surface() const { return FSurface; }
    QScrollArea* SurfaceArea() const { return FSurfaceArea; }

    TViewLayout Layout() const { return FLayout; }
    void SetLayout(TViewLayout layout);
    // In tabs, the tab shown. A view shown by the person is kept for the next window; one the
    // command line asked for (keep false) is not.
    TShownView Shown() const { return FShown; }
    void Show(TShownView view, bool keep = true);
    // Called when another view shows, or the layout changed.
    std::function<void()> OnArranged;

private:
    void Arrange();
    void Keep() const;

    QTreeView* FTree;
    QScrollArea* FSurfaceArea;
    TDesignSurface* FSurface = nullptr;
    QTabWidget* FTabs = nullptr;
    QSplitter* FSplit = nullptr;
    TViewLayout FLayout = TViewLayout::Tabs;
    TShownView FShown = TShownView::Tree;
    bool FKeeping = true; // a tab the person shows is kept
};
