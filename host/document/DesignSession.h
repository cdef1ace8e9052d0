#pragma once
// A module opened in the designer window: the document, what the person changed in it so far
// (kept in the module's text, only the lines of changed values differing from the file), each
// action a step of the history that Undo and Redo go through, and whether it is modified: not
// when the history stands where the module was last saved or opened. Save writes the kept text
// all at once, and refuses to overwrite a file that changed on disk since it was read or last
// saved, unless told to.
//
// Every change the person makes goes through Change (values of components: the inspector, the
// design surface, a dialog's OK), or through Do (a step of its own kind), so that it can be
// undone; OnChanged tells the views to read the values again after each, and after an undo.
#include "host/document/DesignHistory.h"
#include "host/document/ModuleDocument.h"
#include "host/document/ModuleSet.h"
#include "platform/forms/FormFileEditor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDesignSession {
public:
    // others: modules opened beside it (--module), read and never written; live: what the
    // session may do to learn its datasets' fields (--connect, --connections, --path-map).
    explicit TDesignSession(const std::string& path, const std::vector<std::string>& others = {},
                            const TLiveSettings& live = {});
    ~TDesignSession();
    TDesignSession(const TDesignSession&) = delete;
    TDesignSession& operator=(const TDesignSession&) = delete;

    TModuleDocument& Document() const { return *FDocument; }
    const TModuleSet& Modules() const { return *FModules; }
    const std::string& Path() const { return FPath; }
    // The module's bytes, in the format it came in, with every change kept so far.
    const std::string& Text() const { return FDocument->Editor().Data(); }
    // The tree of those bytes, with the places of its values.
    const TFormObject& Tree() const { return FDocument->Editor().Tree(); }
    bool Modified() const { return !FHistory.AtSaved(); }
    // Called whenever Modified changes, after every kept change, and after an undo or a redo.
    std::function<void()> OnChanged;

    // Runs change, which may alter published properties of those components (a property
    // editor's SetValue or Edit, a move), and keeps in the text what it altered, as the
    // environment writes it: a value at its default is left out, and what changed with the
    // edited value (ParentFont after a font's change) is written too. What it altered is one
    // step of the history, named what ("Left", "Move"); nothing altered, no step. What change
    // raises goes on to the caller, after the values it did alter are kept.
    void Change(const std::vector<TComponent*>& components, const std::function<void()>& change,
                const std::string& what = {});
    // Makes what the calls of Change (and Do) within action alter one step, named what: a drag
    // that moves several components one at a time is undone at once.
    void Group(const std::string& what, const std::function<void()>& action);
    // Does a step of another kind than Change's (its Redo) and keeps it in the history.
    void Do(std::unique_ptr<TDesignStep> step);

    // Renames a component of the module's own (not one an ancestor or a frame made, nor the
    // root), as one step: the module's references to it follow, and the field that the root's
    // class declares for it in the unit beside the module, which the next Save writes together
    // with the module. Raises an Exception, nothing changed, for a name that is no identifier
    // or that another component of its owner has. What refers to it from the other modules
    // opened is not changed: each such reference is returned, with its place.
    struct TOutsideReference {
        std::string File;
        int Line = 0; // of the referring component's object
        int Column = 0;
        std::string Text; // "Form2.DataSource1.DataSet refers to DmMain.qryOrders, now ..."
    };
    std::vector<TOutsideReference> Rename(TComponent& component, const std::string& newName);
    // Whether Rename may rename it.
    bool Renamable(const TComponent& component) const;
    // The unit beside the module as a rename changed it, and its path; empty when none did.
    const std::string& UnitText() const;
    const std::string& UnitPath() const;

    const TDesignHistory& History() const { return FHistory; }
    // Take the module back one step, or forward one step undone; nothing when there is none.
    // What a step raises goes on to the caller, the history where it was.
    void Undo();
    void Redo();

    // Writes nothing when the text is the file's as read or last saved. Raises
    // EFileChangedError when the file changed meanwhile and overwrite is false, or the atomic
    // save's other errors; the session stays modified then.
    void Save(bool overwrite = false);
    // Saves to another file, which the session then edits.
    void SaveAs(const std::string& path);

private:
    void Write(const std::string& path, const TFileVersion* expected, bool overwrite);
    // The unit's text, read when a rename first asks for it; null when the module has none.
    std::string* Unit();
    void Keep(std::unique_ptr<TDesignStep> step);
    void Saved();

    std::string FPath;
    std::unique_ptr<TModuleSet> FModules;
    TModuleDocument* FDocument;
    TFileVersion FVersion; // the file as read or last saved
    TDesignHistory FHistory;
    TStepGroup* FGroup = nullptr; // the step that Group makes while its action runs
    // The unit beside the module once a rename read it: as read or last saved, and as edited.
    struct TUnitText {
        std::string Path;
        TFileVersion Version;
        std::string Saved;
        std::string Text;
    };
    std::unique_ptr<TUnitText> FUnit;
    bool FUnitRead = false;
};
