/*
 * Joins one module's session to its component tree, design surface, inspector and problem list.
 * Load builds these for a file and connects them. A selection made on the surface goes by name to
 * the tree, whose own selection signal then feeds both surface and inspector, so the tree is where
 * selections meet. Changes to the module come back through the session's OnChanged, which
 * refreshes the tree, title, surface, edit actions and problems. Views refer to models and models
 * to the session, so they must be taken down in that order.
 */
#include "host/window/DesignerWindow.h"

#include "host/dialog/EditSession.h"
#include "host/dialog/ModuleCheck.h"
#include "host/output/Place.h"
#include "host/window/AboutDialog.h"
#include "host/window/ComponentTreeModel.h"
#include "host/window/DesignSurface.h"
#include "host/window/PropertyGridView.h"
#include "platform/db/Field.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

namespace {

// The dialogs that check opens run on the memory backend, out of sight, and the window's
// backend comes back afterwards.
class TMemoryBackendScope {
public:
    // ExchangeWidgetSet hands back the widget set that was installed. It is kept here until the
    // destructor puts it back, which also happens when a check throws.
    TMemoryBackendScope() : FSaved(ExchangeWidgetSet(std::make_unique<TMemoryWidgetSet>())) {}
    ~TMemoryBackendScope() { ExchangeWidgetSet(std::move(FSaved)); }
    TMemoryBackendScope(const TMemoryBackendScope&) = delete;
    TMemoryBackendScope& operator=(const TMemoryBackendScope&) = delete;

private:
    std::unique_ptr<TWidgetSet> FSaved;
};

// Drops the folders: "forms/Main.dfm" shows as "Main.dfm".
QString FileNameOf(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

} // namespace

// The window starts without a module: FSession and the models stay empty and FInspector null until
// Load, so methods reachable from the menus test for a session first.
TDesignerWindow::TDesignerWindow(const THostPackages& packages, QWidget* parent)
    : QMainWindow(parent), FPackages(packages), FComponents(new QTreeView), FInspector(nullptr),
      FProblems(new QTreeView), FProblemModel(new QStandardItemModel(this)), FViews(new TDesignViews(FComponents)) {
    setObjectName(QStringLiteral("DesignerWindow"));
    FComponents->setObjectName(QStringLiteral("Components"));
    FComponents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FComponents->setSelectionBehavior(QAbstractItemView::SelectRows);
    FComponents->setUniformRowHeights(true);
    FProblems->setObjectName(QStringLiteral("Problems"));
    FProblems->setRootIsDecorated(false);
    FProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FProblems->setModel(FProblemModel);
    FProblemModel->setHorizontalHeaderLabels(
        {QStringLiteral("Place"), QStringLiteral("Property"), QStringLiteral("Problem")});
    FProblems->header()->resizeSection(0, 150);
    FProblems->header()->resizeSection(1, 170);
    connect(FProblems, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ProblemActivated(index); });

    auto* panes = new QSplitter(Qt::Horizontal);
    panes->addWidget(FViews);
    // An empty widget holds place 1 of the splitter until Load replaces it with an inspector.
    panes->addWidget(new QWidget);
    panes->setStretchFactor(1, 1);
    panes->setSizes({330, 570});
    auto* main = new QSplitter(Qt::Vertical);
    main->addWidget(panes);
    main->addWidget(FProblems);
    main->setStretchFactor(0, 3);
    main->setStretchFactor(1, 1);
    setCentralWidget(main);
    // FitComponentsPane sizes FPanes, so it is set before OnArranged can call that method.
    FPanes = panes;
    FViews->OnArranged = [this] { FitComponentsPane(); };
    BuildMenus();
    resize(900, 620);
    UpdateTitle();
}

// Members are destroyed before the widget base deletes its children. Without these steps the
// inspector and the tree would outlive the models they point at.
TDesignerWindow::~TDesignerWindow() {
    // The views go before the models they show.
    delete FInspector;
    FComponents->setModel(nullptr);
}

void TDesignerWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] { OpenWithDialog(); });
    FRecentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    FRecentMenu->setObjectName(QStringLiteral("RecentModules"));
    // The menu is filled each time it is about to open, so it needs no update when a module is
    // opened or the list changes elsewhere.
    connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] { Save(); });
    // The desktops' own key for Save As, which not every platform theme binds.
    file->addAction(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] {
        if (!FSession)
            return;
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save module as"),
                                                          QString::fromStdString(FSession->Path()),
                                                          QStringLiteral("Modules (*.dfm);;All files (*)"));
        if (!path.isEmpty())
            SaveAs(path.toStdString());
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"), QKeySequence::Close, this, [this] { close(); });
    // Each window asks about its own changes; a Cancel stops the rest from closing.
    file->addAction(QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    [] { QApplication::closeAllWindows(); });
    // An editor open in the Inspector takes these keys for its own text first (Qt asks it
    // before it runs a window's shortcut), as a line of the environment's inspector does.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    FUndo = edit->addAction(QStringLiteral("&Undo"), this, [this] { Undo(); });
    FUndo->setShortcut(QKeySequence::Undo);
    FRedo = edit->addAction(QStringLiteral("&Redo"), this, [this] { Redo(); });
    FRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Needs FUndo and FRedo to exist. With no session yet it disables both and leaves the bare
    // verbs as their text.
    UpdateEditActions();
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&Components"), this, [this] { FViews->Show(TShownView::Tree); });
    view->addAction(QStringLiteral("&Design Surface"), this, [this] { FViews->Show(TShownView::Design); });
    view->addAction(QStringLiteral("Toggle Components/Design"), QKeySequence(Qt::Key_F12), this, [this] {
        FViews->Show(FViews->Shown() == TShownView::Tree ? TShownView::Design : TShownView::Tree);
    });
    QAction* split = view->addAction(QStringLiteral("&Side by Side"));
    split->setCheckable(true);
    // Checked before the signal is connected, so showing the stored layout does not call
    // SetLayout.
    split->setChecked(FViews->Layout() == TViewLayout::Split);
    connect(split, &QAction::toggled, this,
            [this](bool on) { FViews->SetLayout(on ? TViewLayout::Split : TViewLayout::Tabs); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"), this, [this] { ShowAbout(); });
}

// Gives the folder of the module shown, else the current one, else an empty string. The error_code
// overloads keep a failed lookup from throwing. A session path of "Main.dfm" with the current
// folder "/work" gives "/work".
std::string TDesignerWindow::OpenFolder() const {
    std::error_code error;
    if (FSession) {
        const std::filesystem::path folder = std::filesystem::absolute(FSession->Path(), error).parent_path();
        if (!error)
            return folder.string();
    }
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

void TDesignerWindow::OpenWithDialog() {
    QFileDialog dialog(this, QStringLiteral("Open module"), QString::fromStdString(OpenFolder()),
                       QStringLiteral("Modules (*.dfm *.lfm);;All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The folders of the modules opened last, a step away in the dialog's history.
    QStringList folders;
    // Two modules of the same folder give one entry, and the folders keep the order of the recent
    // list.
    for (const std::string& path : FRecent.Paths()) {
        const QString folder = QString::fromStdString(std::filesystem::path(path).parent_path().string());
        if (!folders.contains(folder))
            folders.append(folder);
    }
    dialog.setHistory(folders);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Open(dialog.selectedFiles().front().toStdString());
}

void TDesignerWindow::FillRecentMenu() {
    // Another window may have opened a module since: the list is read again.
    if (!FRecentFile.empty())
        FRecent = TRecentModules(FRecentFile);
    FRecentMenu->clear();
    int number = 0;
    for (const std::string& path : FRecent.Paths()) {
        ++number;
        // The first nine entries get a digit as their access key, as in "&1 /work/Main.dfm"; from
        // the tenth on the path stands alone.
        const QString text =
            (number < 10 ? QStringLiteral("&%1 ").arg(number) : QString()) + QString::fromStdString(path);
        // The path is captured by value, because Remove changes the list it came from and the next
        // opening of the menu may replace that list.
        FRecentMenu->addAction(text, this, [this, path] {
            // A module that no longer opens leaves the list; the message box has said why.
            if (!std::filesystem::exists(path))
                FRecent.Remove(path);
            Open(path);
        });
    }
    if (number == 0)
        FRecentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

// Asks about unsaved changes before anything is read. The result is false both when the person
// cancels and when loading fails.
bool TDesignerWindow::Open(const std::string& path) {
    if (!MayClose())
        return false;
    try {
        // Load creates the session and both models before it touches the window, so a failure
        // there leaves the module shown until now in place.
        Load(path);
    } catch (const Exception& e) {
        ShowError(ErrorText(e));
        return false;
    }
    return true;
}

void TDesignerWindow::Load(const std::string& path) {
    // The new session and models stay in local variables while the old ones still serve the old
    // views. They become members only after those views have been replaced.
    auto session = std::make_unique<TDesignSession>(path, FOtherModules, FLive);
    auto componentModel = std::make_unique<TComponentTreeModel>(session->Document());
    auto inspectorModel = std::make_unique<TPropertyGridModel>(*session);
    inspectorModel->OnError = [this](const std::string& message) { ShowError(message); };
    inspectorModel->OnOutsideReferences = [this](const std::vector<TDesignSession::TOutsideReference>& references) {
        ShowOutsideReferences(references);
    };
    // replaceWidget gives back the widget that stood there, the empty one the first time and the
    // old inspector later, and leaves deleting it to the caller.
    auto* inspector = new TPropertyGridView(*inspectorModel);
    // The views of the old module go first, then its models, then the module itself.
    delete FPanes->replaceWidget(1, inspector);
    FInspector = inspector;
    auto* surface = new TDesignSurface(*session);
    surface->OnSelectionChanged = [this](const std::vector<TComponent*>& selection) {
        SurfaceSelectionChanged(selection);
    };
    surface->OnError = [this](const std::string& message) { ShowError(message); };
    // Deletes the old surface, which must happen while the session it refers to still exists.
    FViews->SetSurface(surface);
    // A view makes a new selection model for each model it is given and does not delete the one
    // before. Deleting it here also ends its connection, which is why selectionChanged is
    // connected again below.
    QItemSelectionModel* oldSelection = FComponents->selectionModel();
    FComponents->setModel(componentModel.get());
    delete oldSelection;
    FComponents->expandAll();
    FitComponentsPane();
    connect(FComponents->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    // Each assignment destroys the old object, so the models go before the session whose document
    // they read. Moving a unique_ptr does not move the object, so the references the new views
    // hold stay good. All three must be set before the root is selected, because SelectionChanged
    // uses the models.
    FComponentModel = std::move(componentModel);
    FInspectorModel = std::move(inspectorModel);
    FSession = std::move(session);
    // As the environment does, the module opens with its root selected.
    SelectComponents({FSession->Document().Root().Name()});
    // Set after the root is selected and only once the members belong to the new module, since the
    // handler works through them.
    FSession->OnChanged = [this] {
        // A rename shows in the Components pane at once.
        FComponentModel->Refresh();
        UpdateTitle();
        Surface()->Rebuild();
        UpdateEditActions();
        RefreshProblems();
    };
    // OnChanged leaves the inspector alone. After a move or a size on the surface this refreshes
    // it, and after Undo and Redo ValuesChanged does.
    surface->OnMoved = [this] { FInspectorModel->Refresh(); };
    // Loading itself does not go through OnChanged as set above, so the title, the edit actions
    // and the problems are brought up to date once here.
    UpdateTitle();
    UpdateEditActions();
    RefreshProblems();
    // Reached only when the module has loaded, so a file that fails to open is not added.
    FRecent.Add(FSession->Path());
    // A place and a property show whole (a long file name, a nested component), the problem's
    // text takes the rest. Later changes keep the widths, which the person may have set.
    FProblems->resizeColumnToContents(0);
    FProblems->resizeColumnToContents(1);
}

// Carries the tree's selection to the surface and the inspector. Rows without a component, such as
// unnamed objects, are left out, so the result may be empty even with rows selected.
void TDesignerWindow::SelectionChanged() {
    std::vector<TComponent*> selection;
    for (const QModelIndex& index : FComponents->selectionModel()->selectedRows())
        if (TComponent* component = FComponentModel->ComponentAt(index))
            selection.push_back(component);
    // The surface gets a copy first, because the list is moved into the inspector's model
    // afterwards. SetSelection does not report back, so this cannot loop.
    if (TDesignSurface* surface = Surface())
        surface->SetSelection(selection);
    FInspectorModel->Select(std::move(selection));
    // Select changes the inspector's rows, so the top ones are opened again; deeper levels are not
    // opened by this call.
    FInspector->expandToDepth(0);
}

TDesignSurface* TDesignerWindow::Surface() const { return FViews->Surface(); }

// Copies the names before it touches the tree, because the list passed in is the surface's own and
// is replaced when the tree's signal reaches SetSelection.
void TDesignerWindow::SurfaceSelectionChanged(const std::vector<TComponent*>& selection) {
    std::vector<std::string> names;
    for (const TComponent* component : selection)
        names.push_back(component->Name());
    SelectComponents(names);
}

// Names the tree does not know are skipped. If none is found, the empty selection still clears the
// old one.
void TDesignerWindow::SelectComponents(const std::vector<std::string>& names) {
    if (!FComponentModel)
        return;
    QItemSelection selection;
    for (const std::string& name : names) {
        const QModelIndex index = FComponentModel->IndexOf(name);
        if (index.isValid())
            selection.select(index, index);
    }
    // Whole rows, whatever the columns: the pane's selection is read by its rows.
    FComponents->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current row moves to the first without narrowing the selection to it.
    if (!selection.isEmpty())
        FComponents->selectionModel()->setCurrentIndex(selection.indexes().front(), QItemSelectionModel::NoUpdate);
}

void TDesignerWindow::UpdateTitle() {
    if (!FSession) {
        setWindowTitle(QStringLiteral("Brelt designer"));
        return;
    }
    // An unsaved module gets a star, as in "Main.dfm*".
    setWindowTitle(FileNameOf(FSession->Path()) + (FSession->Modified() ? QStringLiteral("*") : QString()));
}

void TDesignerWindow::UpdateEditActions() {
    const TDesignStep* undo = FSession ? FSession->History().NextUndo() : nullptr;
    const TDesignStep* redo = FSession ? FSession->History().NextRedo() : nullptr;
    // Puts the step's text after the verb: a step called "Move" gives "&Undo Move". Without a
    // step, or with one that has no text, the verb stands alone.
    const auto named = [](const QString& verb, const TDesignStep* step) {
        const std::string text = step != nullptr ? step->Text() : std::string();
        return text.empty() ? verb : verb + QStringLiteral(" ") + QString::fromStdString(text);
    };
    FUndo->setEnabled(undo != nullptr);
    FUndo->setText(named(QStringLiteral("&Undo"), undo));
    FRedo->setEnabled(redo != nullptr);
    FRedo->setText(named(QStringLiteral("&Redo"), redo));
}

void TDesignerWindow::Undo() {
    if (!FSession)
        return;
    try {
        FSession->Undo();
    } catch (const Exception& e) {
        ShowError(ErrorText(e));
    }
    // Runs after a failed undo as well, so the inspector and the tree show what the module holds
    // at that point.
    ValuesChanged();
}

void TDesignerWindow::Redo() {
    if (!FSession)
        return;
    try {
        FSession->Redo();
    } catch (const Exception& e) {
        ShowError(ErrorText(e));
    }
    ValuesChanged();
}

// Covers the inspector and the tree; the surface, the title and the problem list are refreshed by
// OnChanged.
void TDesignerWindow::ValuesChanged() {
    if (FInspectorModel)
        FInspectorModel->Refresh();
    if (FComponentModel)
        FComponentModel->Refresh();
}

// Checks the module afresh and builds the whole list again, so no row outlives the state it
// describes.
void TDesignerWindow::RefreshProblems() {
    // Removing the rows keeps the headings and column widths, which clearing the model would lose.
    FProblemModel->removeRows(0, FProblemModel->rowCount());
    if (!FSession)
        return;
    const QString file = FileNameOf(FSession->Path());
    // A row as check prints its line: the place, what a double-click selects (a component and
    // its property), and the text, a note's and a warning's said so.
    const auto addRow = [this](const QString& place, const std::string& component, const std::string& property,
                               const std::string& text) {
        QList<QStandardItem*> row{
            new QStandardItem(place),
            new QStandardItem(QString::fromStdString(property.empty() ? component : component + "." + property)),
            new QStandardItem(QString::fromStdString(text))};
        // The component and the property are stored apart from the text shown. ProblemActivated
        // reads them back and need not split something like "Frame1.Edit1.Text" at the right dot.
        row[1]->setData(QString::fromStdString(component), Qt::UserRole);
        row[1]->setData(QString::fromStdString(property), Qt::UserRole + 1);
        FProblemModel->appendRow(row);
    };
    const auto placeOf = [](const std::string& path, int line, int column) {
        return QString::fromStdString(PlaceText({FileNameOf(path).toStdString(), line, column, std::nullopt}));
    };
    try {
        // Lives to the end of the try block, so the window's own widget set is back before the
        // handler below runs.
        TMemoryBackendScope memory;
        TModuleDocument& document = FSession->Document();
        const TModuleCheck check = CheckModule(document, DialogProperties(document));
        // Rows come in a fixed order: values that are invalid, then the problems of each mapping,
        // then those of fields.
        for (const TInvalidValue& value : check.Values)
            addRow(placeOf(FSession->Path(), value.Line, value.Column), value.Component, value.Property, value.Text);
        for (const TMappingCheck& mapping : check.Mappings)
            for (const TCheckedProblem& checked : mapping.Problems) {
                const TCheckProblem& problem = checked.Problem;
                addRow(placeOf(FSession->Path(), problem.Line, problem.Column), mapping.Path.Component,
                       mapping.Path.Property, problem.Text);
                // A note gets its own row straight after its problem. Its place may be in another
                // file, and a double-click on it selects the data set it names, with no property.
                if (checked.Note)
                    addRow(placeOf(checked.Note->File, checked.Note->Line, checked.Note->Column), checked.Note->DataSet,
                           "", "note: " + checked.Note->Text());
            }
        // A problem that is not an error is marked "warning: ". A double-click leads to the
        // FieldName of the field.
        for (const TFieldProblem& problem : check.Fields)
            addRow(placeOf(FSession->Path(), problem.Line, problem.Column), problem.Field->Name(), "FieldName",
                   (problem.Error ? "" : "warning: ") + problem.Text);
    } catch (const Exception& e) {
        // An error at a place shows it in the place's column, as a problem does.
        const auto* placed = dynamic_cast<const EPlacedError*>(&e);
        TPlace place{file.toStdString(), 0, 0, std::nullopt};
        if (placed != nullptr) {
            place = PlaceOf(*placed);
            place.File = FileNameOf(place.File).toStdString();
        }
        const std::string text = placed != nullptr ? TextAt(place, placed->Reason) : e.Message;
        // The middle item carries no component, so a double-click on this row does nothing.
        FProblemModel->appendRow({new QStandardItem(QString::fromStdString(PlaceText(place))),
                                  new QStandardItem(QString()), new QStandardItem(QString::fromStdString(text))});
    }
}

// The tree's names, classes and origins show whole ("TStorageModule (TDataModule)",
// "TFDConnection (unknown class)", "inherited from TFrmBase"): the columns take what their text
// needs, and the pane what its columns need, up to half of the window, beyond which it scrolls.
void TDesignerWindow::FitComponentsPane() {
    // The last column stretches to the pane; its own need shows while it does not.
    QHeaderView* header = FComponents->header();
    // While the last section stretches, its size is that of the leftover space and not of its
    // text, which would spoil the sum below.
    header->setStretchLastSection(false);
    int columns = 0;
    for (int column = 0; column < FComponents->model()->columnCount(); ++column) {
        FComponents->resizeColumnToContents(column);
        columns += header->sectionSize(column);
    }
    header->setStretchLastSection(true);
    // Room for the frame on both sides and a vertical scroll bar, so that the bar does not cover
    // the last column.
    const int margin = 2 * FComponents->frameWidth() + FComponents->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int wanted = columns + margin;
    // Before the window shows, its panes have no width of their own yet: the window's is theirs.
    const int total = FPanes->isVisible() && FPanes->width() > 0 ? FPanes->width() : width();
    // The design surface takes what the module's surface needs, up to three quarters of the
    // window (beside the tree when side by side).
    int left = std::clamp(wanted, total / 4, total / 2);
    // The surface counts only while it is visible. Take a window of 900, a tree needing 300, a
    // surface of 640 and a margin of 20. With the tree's tab shown the pane gets 300, within 225
    // to 450. With the design tab it gets 660, within 450 to 675. Side by side it would need 960
    // and gets 675.
    if (const TDesignSurface* surface = Surface();
        surface != nullptr && (FViews->Layout() == TViewLayout::Split || FViews->Shown() == TShownView::Design)) {
        const int area = surface->sizeHint().width() + margin + (FViews->Layout() == TViewLayout::Split ? wanted : 0);
        left = std::clamp(area, total / 2, total * 3 / 4);
    }
    // The inspector takes what is left, at least a quarter of the width.
    FPanes->setSizes({left, total - left});
}

// Whichever column was clicked, the target is read from column 1, where RefreshProblems stored it.
void TDesignerWindow::ProblemActivated(const QModelIndex& index) {
    const QModelIndex property = FProblemModel->index(index.row(), 1);
    const std::string component = property.data(Qt::UserRole).toString().toStdString();
    const std::string name = property.data(Qt::UserRole + 1).toString().toStdString();
    if (component.empty())
        return;
    // Comes before the lookup of the property: selecting the component fills the inspector's model
    // through SelectionChanged, and only then can its rows be searched. If the property has no
    // row, the component stays selected and the focus does not move.
    SelectComponents({component});
    const QModelIndex row = FInspectorModel->IndexOfProperty(name);
    if (row.isValid()) {
        FInspector->setCurrentIndex(row);
        FInspector->scrollTo(row);
        FInspector->setFocus();
    }
}

// True means the module may be given up: there is none, it has no changes, they were saved, or the
// person discarded them. Open and closeEvent both depend on this answer.
bool TDesignerWindow::MayClose() {
    if (!FSession || !FSession->Modified())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Brelt designer"),
                    QStringLiteral("Save changes to %1?").arg(FileNameOf(FSession->Path())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save that fails, or an overwrite that is refused, gives false and so stops the closing
        // as Cancel does.
        return Save();
    case QMessageBox::Discard:
        return true;
    // Closing the box with Escape counts as Cancel.
    default:
        return false;
    }
}

// The inner try handles only a file that changed on disk. The outer one also covers the second
// Save inside that handler, so a failed overwrite is reported like any other error.
bool TDesignerWindow::Save() {
    if (!FSession)
        return false;
    try {
        try {
            FSession->Save();
        } catch (const EFileChangedError&) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Brelt designer"),
                            QStringLiteral("%1 changed on disk since it was opened. Overwrite it with "
                                           "the module as it is here?")
                                .arg(FileNameOf(FSession->Path())),
                            QMessageBox::Save | QMessageBox::Cancel, this);
            // Enter keeps the file on disk; overwriting it takes a deliberate choice.
            box.setDefaultButton(QMessageBox::Cancel);
            box.button(QMessageBox::Save)->setText(QStringLiteral("Overwrite"));
            if (box.exec() != QMessageBox::Save)
                return false;
            // The argument makes the session write despite the change on disk, so it is passed
            // only after the person agreed.
            FSession->Save(true);
        }
    } catch (const Exception& e) {
        ShowError(ErrorText(e));
        return false;
    }
    return true;
}

bool TDesignerWindow::SaveAs(const std::string& path) {
    if (!FSession)
        return false;
    try {
        FSession->SaveAs(path);
    } catch (const Exception& e) {
        ShowError(ErrorText(e));
        return false;
    }
    // Both the title and the places in the problem list show the file name, which is now the new
    // one.
    UpdateTitle();
    RefreshProblems();
    return true;
}

void TDesignerWindow::ShowAbout() {
    TAboutDialog about(FPackages, this);
    about.exec();
}

// An ignored event keeps the window open. OnClosed is called only once the closing is certain,
// after any save has succeeded.
void TDesignerWindow::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (OnClosed)
        OnClosed();
}

// The references a rename left as they were in the other modules opened, each at its place.
void TDesignerWindow::ShowOutsideReferences(const std::vector<TDesignSession::TOutsideReference>& references) {
    // Gathers all the references into one box. Each message starts with its own line break, so a
    // blank line separates the heading from the first.
    std::string text = "Other modules open refer to the component by its old name:\n";
    for (const TDesignSession::TOutsideReference& reference : references)
        text += "\n" + PlacedMessage({reference.File, reference.Line, reference.Column, {}}, TSeverity::Warning,
                                     reference.Text);
    QMessageBox::information(this, QStringLiteral("Brelt designer"), QString::fromStdString(text));
}

// The box is modal and returns when dismissed, so what a caller does next, such as the refresh
// after a failed undo, waits for the person.
void TDesignerWindow::ShowError(const std::string& message) {
    QMessageBox::warning(this, QStringLiteral("Brelt designer"), QString::fromStdString(message));
}
