#pragma once
// The designer's main window on one module: the Components pane (a tree as the module owns
// and parents them), the Inspector of the selection, and the Problems that check reports for
// every mapping, refreshed after each change. The title names the module and marks it
// modified (Storage.dfm*). Edit > Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) go through
// the session's history one action at a time. File > Save writes the changed lines only, all
// at once, and asks before it overwrites a file that changed on disk; closing, or opening
// another module, with unsaved changes asks Save / Discard / Cancel. File > Open starts in the
// folder of the module shown, and File > Open Recent lists the modules opened last; Save As is
// Ctrl+Shift+S, and Quit (Ctrl+Q) closes every designer window, each asking about its changes.
// Help > About shows what the loaded packages added to the splash screen and the packages with
// their descriptions and versions.
#include "host/commands/HostPackages.h"
#include "host/document/DesignSession.h"
#include "host/window/DesignViews.h"
#include "host/window/RecentModules.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QStandardItemModel;
class QTreeView;
class TComponentTreeModel;
class TDesignSurface;
class TPropertyGridModel;
class TPropertyGridView;

class TDesignerWindow : public QMainWindow {
public:
    explicit TDesignerWindow(const THostPackages& packages, QWidget* parent = nullptr);
    ~TDesignerWindow() override;

    // Opens a module in place of the one shown, after asking about unsaved changes; false when
    // the person cancelled or the file does not open (a message box says why).
    bool Open(const std::string& path);
    // The same without asking or showing: raises the Exception that names the file and why.
    void Load(const std::string& path);
    // Save / Discard / Cancel when the module has unsaved changes; true when it may go.
    bool MayClose();
    bool Save();
    bool SaveAs(const std::string& path);
    void Undo();
    void Redo();
    void ShowAbout();

    // Modules opened beside each module this window opens (--module).
    void SetOtherModules(std::vector<std::string> others) { FOtherModules = std::move(others); }
    // What each module this window opens (File > Open too) may do to learn its datasets' fields
    // (--connect, --connections, --path-map).
    void SetLiveSettings(TLiveSettings live) { FLive = std::move(live); }
    // Where the modules opened last are kept between runs (empty: in memory only).
    void SetRecentModulesFile(const std::string& file) {
        FRecentFile = file;
        FRecent = TRecentModules(file);
    }
    const TRecentModules& RecentModules() const { return FRecent; }
    // The folder File > Open starts in: the module's, else the working folder.
    std::string OpenFolder() const;

    TDesignSession* Session() const { return FSession.get(); }
    QTreeView* Components() const { return FComponents; }
    TPropertyGridView* Inspector() const { return FInspector; }
    TPropertyGridModel* InspectorModel() const { return FInspectorModel.get(); }
    QTreeView* Problems() const { return FProblems; }
    // The Components pane and the design surface, as tabs or side by side.
    TDesignViews* Views() const { return FViews; }
    // The design surface of the module shown; null before one opens.
    TDesignSurface* Surface() const;
    // Selects the components of those names in the Components pane, and so in the Inspector
    // and on the design surface.
    void SelectComponents(const std::vector<std::string>& names);

    // Called when the window closed (the person agreed to lose or save the changes).
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void OpenWithDialog();
    void FillRecentMenu();
    void UpdateTitle();
    void UpdateEditActions();
    // After an undo or a redo: every view reads the values again.
    void ValuesChanged();
    void RefreshProblems();
    void FitComponentsPane();
    void SelectionChanged();
    void SurfaceSelectionChanged(const std::vector<TComponent*>& selection);
    void ProblemActivated(const QModelIndex& index);
    void ShowOutsideReferences(const std::vector<TDesignSession::TOutsideReference>& references);
    void ShowError(const std::string& message);

    const THostPackages& FPackages;
    std::vector<std::string> FOtherModules;
    TLiveSettings FLive;
    std::string FRecentFile;
    TRecentModules FRecent;
    class QMenu* FRecentMenu = nullptr;
    std::unique_ptr<TDesignSession> FSession;
    std::unique_ptr<TComponentTreeModel> FComponentModel;
    std::unique_ptr<TPropertyGridModel> FInspectorModel;
    QTreeView* FComponents;
    TPropertyGridView* FInspector;
    QTreeView* FProblems;
    QStandardItemModel* FProblemModel;
    TDesignViews* FViews;
    class QSplitter* FPanes = nullptr; // the Components, then the Inspector (blank before a module opens)
    class QAction* FUndo = nullptr;
    class QAction* FRedo = nullptr;
};
