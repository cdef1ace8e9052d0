#pragma once
// A module file opened for design, a text or a binary form file: its bytes as read, the tree
// made of it, and the components loaded from that tree, with a designer over them. The tree of
// a binary file is that of its text conversion, whose lines and columns the host names. A
// component of a class the host does not know is kept as a plain component, so that its name
// is known and its text is left as it is.
#include "platform/classes/FormTree.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/rtl/RegularFile.h"

#include <memory>
#include <string>

class TModuleDocument {
public:
    // Raises an Exception naming the file (and line and column where there is one) when the
    // file cannot be read, does not parse, or does not load.
    explicit TModuleDocument(std::string path);
    ~TModuleDocument();

    const std::string& Path() const { return FPath; }
    const std::string& Text() const { return FText; } // the file's bytes, binary or text
    // The file as it was read, so that a save in place can tell whether it changed since.
    const TFileVersion& Version() const { return FVersion; }
    bool Binary() const { return FBinary; }
    // The text that the tree's spans index: the file's, or a binary file's text conversion.
    const std::string& SourceText() const { return FConvertedText.empty() ? FText : FConvertedText; }
    const TFormObject& Tree() const { return FTree; }
    TComponent& Root() const { return *FRoot; }
    const std::shared_ptr<TComponentDesigner>& Designer() const { return FDesigner; }

    // The component of that name (the root included), or null.
    TComponent* FindComponent(const std::string& name) const;

private:
    std::string FPath;
    std::string FText;
    TFileVersion FVersion;
    bool FBinary = false;
    std::string FConvertedText;
    TFormObject FTree;
    std::unique_ptr<TComponent> FRoot;
    std::shared_ptr<TComponentDesigner> FDesigner;
};

// The document of a command after which the process ends. Freeing a module of thousands of
// components takes about as long as loading it and gives nothing back to anyone: the
// components hold no outside resource (a table reads its database while it loads and keeps
// no connection). So it is left to the end of the process, unfreed, except in a build that
// checks for leaks, where it is freed as any other.
class TLastDocument {
public:
    explicit TLastDocument(std::string path);
    ~TLastDocument();
    TModuleDocument& operator*() const { return *FDocument; }

private:
    std::unique_ptr<TModuleDocument> FDocument;
};

// The whole content of a regular file, of at most MaxRegularFileBytes; raises an EInOutError
// naming it and the cause.
std::string ReadTextFile(const std::string& path);
