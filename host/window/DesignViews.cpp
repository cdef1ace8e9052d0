/*
 * Moves one tree and one scroll area between a tab widget and a splitter, and remembers which
 * layout and view were used. After Arrange exactly one of FTabs and FSplit is set, and the other
 * is null. Changes end in OnArranged, and Keep stores them unless FKeeping holds it back.
 */
#include "host/window/DesignViews.h"

#include "host/window/DesignSurface.h"

#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const char* const LayoutKey = "designer/layout";
const char* const ViewKey = "designer/view";

QSettings Settings() { return QSettings(QStringLiteral("Brelt"), QStringLiteral("brelt-designer")); }

} // namespace

TDesignViews::TDesignViews(QTreeView* tree, QWidget* parent)
    : QWidget(parent), FTree(tree), FSurfaceArea(new QScrollArea) {
    setObjectName(QStringLiteral("DesignViews"));
    FSurfaceArea->setObjectName(QStringLiteral("DesignArea"));
    FSurfaceArea->setWidgetResizable(false);
    FSurfaceArea->setBackgroundRole(QPalette::Mid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QSettings settings = Settings();
    // A missing or unknown word in the settings falls back to tabs with the tree shown. Both
    // values are read before Arrange, which builds from them.
    FLayout = settings.value(LayoutKey).toString() == QStringLiteral("split") ? TViewLayout::Split : TViewLayout::Tabs;
    FShown = settings.value(ViewKey).toString() == QStringLiteral("design") ? TShownView::Design : TShownView::Tree;
    Arrange();
}

void TDesignViews::SetSurface(TDesignSurface* surface) {
    FSurface = surface;
    // The area deletes the surface it held.
    FSurfaceArea->setWidget(surface);
}

void TDesignViews::SetLayout(TViewLayout layout) {
    if (layout == FLayout)
        return;
    FLayout = layout;
    Arrange();
    Keep();
    if (OnArranged)
        OnArranged();
}

void TDesignViews::Show(TShownView view, bool keep) {
    FShown = view;
    // setCurrentIndex runs the currentChanged handler at once, and FKeeping tells it whether to
    // store the view. No signal comes in a split or when the tab is already current, so Keep and
    // OnArranged are called here as well.
    FKeeping = keep;
    if (FTabs != nullptr)
        FTabs->setCurrentIndex(view == TShownView::Tree ? 0 : 1);
    FKeeping = true;
    if (keep)
        Keep();
    if (OnArranged)
        OnArranged();
}

// The tree and the surface move into a new tabs or split widget; the old one goes empty.
void TDesignViews::Arrange() {
    QWidget* old = FTabs != nullptr ? static_cast<QWidget*>(FTabs) : FSplit;
    FTabs = nullptr;
    FSplit = nullptr;
    if (FLayout == TViewLayout::Tabs) {
        FTabs = new QTabWidget;
        FTabs->setObjectName(QStringLiteral("DesignTabs"));
        FTabs->setDocumentMode(true);
        FTabs->addTab(FTree, QStringLiteral("Components"));
        FTabs->addTab(FSurfaceArea, QStringLiteral("Design"));
        // Set before the signal is connected, so building the tabs neither stores a view nor calls
        // OnArranged.
        FTabs->setCurrentIndex(FShown == TShownView::Tree ? 0 : 1);
        connect(FTabs, &QTabWidget::currentChanged, this, [this](int index) {
            FShown = index == 0 ? TShownView::Tree : TShownView::Design;
            if (FKeeping)
                Keep();
            if (OnArranged)
                OnArranged();
        });
        layout()->addWidget(FTabs);
    } else {
        FSplit = new QSplitter(Qt::Horizontal);
        FSplit->setObjectName(QStringLiteral("DesignSplit"));
        FSplit->addWidget(FTree);
        FSplit->addWidget(FSurfaceArea);
        FSplit->setStretchFactor(1, 1);
        layout()->addWidget(FSplit);
    }
    // The tree and the scroll area have the new widget as their parent by now; deleted earlier,
    // the old one would take them with it. The first time it is null and nothing happens.
    delete old;
}

void TDesignViews::Keep() const {
    QSettings settings = Settings();
    settings.setValue(LayoutKey, FLayout == TViewLayout::Split ? QStringLiteral("split") : QStringLiteral("tabs"));
    settings.setValue(ViewKey, FShown == TShownView::Design ? QStringLiteral("design") : QStringLiteral("tree"));
}
