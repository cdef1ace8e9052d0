#pragma once
// A module opened in the designer window: the document, what the person changed in it so far
// (kept in the module's text, only the lines of changed values differing from the file), and
// whether it is modified. The designer's Modified marks it at once; Save writes the kept text
// all at once, and refuses to overwrite a file that changed on disk since it was read or last
// saved, unless told to.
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
    bool Modified() const { return FModified; }
    // Called whenever Modified changes, and after every kept change.
    std::function<void()> OnChanged;

    // Runs change, which may alter published properties of those components (a property
    // editor's SetValue or Edit), and keeps in the text what it altered, as the environment
    // writes it: a value at its default is left out, and what changed with the edited value
    // (ParentFont after a font's change) is written too. What change raises goes on to the
    // caller, after the values it did alter are kept.
    void Change(const std::vector<TComponent*>& components, const std::function<void()>& change);

    // Writes nothing when the text is the file's as read or last saved. Raises
    // EFileChangedError when the file changed meanwhile and overwrite is false, or the atomic
    // save's other errors; the session stays modified then.
    void Save(bool overwrite = false);
    // Saves to another file, which the session then edits.
    void SaveAs(const std::string& path);

private:
    void Write(const std::string& path, const TFileVersion* expected);
    void SetModified(bool modified);

    std::string FPath;
    std::unique_ptr<TModuleSet> FModules;
    TModuleDocument* FDocument;
    TFileVersion FVersion; // the file as read or last saved
    bool FModified = false;
};
