#pragma once
// Reads a text form description (Delphi's text DFM) into the plain tree of FormTree.h. The
// parser knows no classes: it checks the syntax only, and fills every span with exact byte
// offsets, so that an editor can replace one value's bytes and leave the rest of the text as
// it was.
//
//   object Name: TClass [n]      (or inherited / inline; "object TClass" for an unnamed one)
//     Property = value           (properties first)
//     object Child: TChild ... end
//   end
//
// Values: integers, floats, strings, identifiers, sets [a, b], lists ( v v ), collections
// < item [n] Prop = v end >, binary { 0A1B }; see FormLexer.h for the tokens. Keywords are
// told apart without regard to case; a keyword followed by '=' is a property name (a property
// may be called End or Inline).
//
// The text holds exactly one root object and nothing but white space after it. Every error
// raises EParserError(fileName, line, column, reason) at the start of the offending token,
// the reason saying what was expected and what was found. Bounds: nesting of objects, lists
// and collections at most 256 levels combined; integers within int64; a string or binary
// value at most 64 MiB. No byte sequence can crash, hang or read out of bounds; the parser
// recurses once per level, under 0.5 KiB of stack a level in an optimised build (the 256
// levels fit in 128 KiB).
//
// A property after a child object is an error (the tree keeps properties and children apart,
// so it could not give them back in that order).
#include "platform/forms/FormTree.h"
#include "platform/forms/ParserError.h"

#include <memory>
#include <string>
#include <string_view>

// The tree holds the text: a string given is moved into it, a shared one is shared.
TFormTree ParseFormText(std::string text, const std::string& fileName);
TFormTree ParseFormText(std::shared_ptr<const std::string> text, const std::string& fileName);

// The same text read one child of the root at a time, for a reader that needs no more of the
// tree at once (a module of many megabytes then never stands whole in memory): the root's
// header and properties first, then each child in turn, whose nodes live only until the next
// one is read. Each error is the one ParseFormText raises, where it raises it, once the
// stream gets there; after one, and after the root's end, Next gives null.
class TFormObjectStream {
public:
    // Raises an error of the text's start or of the root's header and properties.
    TFormObjectStream(std::shared_ptr<const std::string> text, const std::string& fileName);
    TFormObjectStream(const TFormObjectStream&) = delete;
    TFormObjectStream& operator=(const TFormObjectStream&) = delete;
    ~TFormObjectStream();

    // The root without its children: its tree holds the text and tells lines and columns. Its
    // Span is the whole root's once the stream ended.
    const TFormTree& Head() const;
    TFormTree& Head();
    // The next child of the root (valid until the next call), or null after the last one.
    const TFormObject* Next();
    // Reads on to the end of the text, for its errors.
    void Finish();
    bool Ended() const { return FEnded; }
    bool Failed() const { return FFailed; }

private:
    struct TState;
    std::unique_ptr<TState> FState;
    bool FEnded = false;
    bool FFailed = false;
};

// The object that stands at span of a text tree's text (a child of the root that a stream read
// before), again, into arena: its spans and views are those of the tree's text.
TFormObject ParseFormObjectAt(const TFormTree& tree, TFormSpan span, TFormArena& arena);
