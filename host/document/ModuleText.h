#pragma once
// The text of a text module as it was read when the module was opened, for the load that goes
// through it once and for the readers that read parts of it again afterwards.
//
// The load reads it one child of the root at a time (TFormObjectStream), so that its tree never
// stands whole, and what the load has passed is given back to the system a megabyte at a time
// (ReleasedText.h), so that neither does the text of a module of many megabytes. What is read
// again after the load (a part of the tree parsed again, a line, a span, the whole text for an
// editor) is read back from the file and checked against the bytes read at the open: what the
// document shows and saves comes from those bytes only, or the read back raises
// EFileChangedError ("FILE: changed on disk since it was opened; nothing written").
//
//   TModuleText text(std::move(bytes), std::move(blocks), path, version);  // parses the header
//   descriptions.push_back(text.Description());          // the load, then text.LoadEnded()
//   text.Holding({"Storage"}).Root();                    // the root and the child holding Storage
//   std::unique_ptr<TFormFileEditor> editor = text.TakeForEditor();  // read back whole
#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTree.h"
#include "platform/rtl/RegularFile.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TReleasedText;

// Objects of a module's tree, as a reader after the load asks for them: the whole tree when
// the document has it, else the root (its header and properties) with those children of it
// that hold what was asked for, parsed again, in the text's order; their spans and views are
// those of the whole tree. What holds the first object of a name in the whole tree holds it as
// the first in the extract too. An extract views the module's text: it is valid only until the
// document's Editor() is first made, which then edits that text in place.
class TTreeExtract {
public:
    // The whole tree, which must outlive the extract.
    static TTreeExtract Whole(const TFormTree& tree) {
        TTreeExtract extract;
        extract.FWhole = &tree;
        return extract;
    }
    // A part of it, with its own nodes.
    static TTreeExtract Part(TFormTree part) {
        TTreeExtract extract;
        extract.FPart = std::move(part);
        return extract;
    }

    const TFormTree& FormTree() const { return FWhole != nullptr ? *FWhole : FPart; }
    const TFormObject& Root() const { return FormTree().Root(); }

private:
    TTreeExtract() = default;

    const TFormTree* FWhole = nullptr;
    TFormTree FPart;
};

class TModuleText {
public:
    // bytes are the file's as version tells of it, blocks the hashes of their blocks as
    // ReadRegularFile gives them. Raises the syntax error of the text's start or of the root's
    // header.
    TModuleText(std::string bytes, std::vector<std::uint64_t> blocks, std::string path, const TFileVersion& version);
    TModuleText(const TModuleText&) = delete;
    TModuleText& operator=(const TModuleText&) = delete;
    ~TModuleText();

    // The root without its children, whose tree tells the lines and columns of the whole text.
    const TFormTree& Head() const;
    std::shared_ptr<const std::string> Bytes() const { return FBytes; }

    // The description the load reads the module from: each child of the root as the stream
    // gives it, taken in (where it stands, the names it holds) once it is loaded, and the text
    // before it given back.
    TFormDescription Description();
    // After the load: the rest of the text goes back too, and what was taken in is sorted.
    void LoadEnded();
    // After a load that failed: a syntax error further on is the module's error, as when the
    // text was read whole before anything else; raised at its true line, the text read back.
    void RaiseSyntaxErrorFurtherOn();

    // The extract that holds the first object of each of the names (compared as SameText does).
    TTreeExtract Holding(const std::vector<std::string_view>& names) const;
    // The extract whose objects below the root hold each object for which holds is true: the
    // children of the root are parsed again one at a time to tell.
    TTreeExtract Where(const std::function<bool(const TFormObject& object)>& holds) const;
    // The names of the objects below the root whose class is a connection the host understands
    // (ConnectionClasses.h), in the text's order.
    const std::vector<std::string_view>& ConnectionNames() const { return FConnectionNames; }

    // The whole text, read back.
    const std::string& Whole() const;
    // An editor of the whole text, read back. Once the load has ended, the text is the editor's,
    // which changes it in place, and this one serves no more: its extracts are let go.
    std::unique_ptr<TFormFileEditor> TakeForEditor();

private:
    void ChildLoaded(const TFormObject& child);
    void TakeInNames(const TFormObject& object, std::uint32_t child);
    void GiveBackBehind(const TFormObject& child);
    TTreeExtract Extract(std::vector<std::uint32_t> children) const;
    // Whether the child of the root at index passes test, parsed again into scratch.
    bool ChildPasses(std::uint32_t child, TFormArena& scratch,
                     const std::function<bool(const TFormObject& child)>& test) const;

    std::string FPath;
    std::shared_ptr<std::string> FBytes;
    // The stream the load reads, whose head stays for the extracts, and what of the bytes is
    // given back.
    std::unique_ptr<TFormObjectStream> FStream;
    std::shared_ptr<TReleasedText> FReleased;
    // Up to where the load gave the text back.
    std::uint32_t FGivenBackTo = 0;
    // Where each child of the root stands, and for each named object below the root the hash of
    // its name (TTextHash) and the child that holds it, sorted.
    std::vector<TFormSpan> FChildSpans;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> FNamed;
    // The connections' names are their own copies, as the text they were read from is given
    // back; kept for the text's life, as the views given out may still be looked at.
    std::vector<std::string> FConnectionNameCopies;
    std::vector<std::string_view> FConnectionNames;
    // While the load goes on: whether a class is a connection's, looked up once for each class.
    std::unordered_map<std::string, bool, TTextHash, TTextEqual> FConnectionClasses;
};
