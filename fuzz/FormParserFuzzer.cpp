// The form-description reader on any bytes. Its outcomes are a tree or an EParserError with a
// place and a reason; any other exception escapes and counts as a finding. A tree keeps every
// span within the text, and the writer prints it so that it reads back as the same tree: a
// tree that the reader gave is one that some text gives, so the writer must never refuse it.
#include "fuzz/FuzzCheck.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

void CheckSpan(const TFormTree& tree, const TFormSpan& at, std::size_t size) {
    FuzzCheck(at.Begin <= at.End, "a span ends after it begins");
    FuzzCheck(at.End <= size, "a span lies within the text");
    const TSourceSpan span = tree.Place(at);
    FuzzCheck(span.Begin.Line >= 1 && span.Begin.Column >= 1, "positions count from 1");
    FuzzCheck(span.Begin.Line <= span.End.Line, "a span ends on its first line or later");
}

void CheckValue(const TFormTree& tree, const TFormValue& value, std::size_t size) {
    CheckSpan(tree, value.Span, size);
    for (const TFormValue& item : value.Items()) {
        CheckValue(tree, item, size);
        FuzzCheck(value.Span.Begin <= item.Span.Begin && item.Span.End <= value.Span.End,
                  "a list holds its items' spans");
    }
    for (const TFormCollectionItem& item : value.CollectionItems()) {
        CheckSpan(tree, item.Span, size);
        for (const TFormProperty& prop : item.Properties) {
            CheckSpan(tree, tree.Span(prop), size);
            CheckValue(tree, prop.Value, size);
        }
    }
}

void CheckObject(const TFormTree& tree, const TFormObject& obj, std::size_t size) {
    CheckSpan(tree, obj.Span, size);
    CheckSpan(tree, obj.HeaderSpan, size);
    FuzzCheck(!obj.ClassName.empty(), "every object has a class name");
    for (const TFormProperty& prop : obj.Properties) {
        CheckSpan(tree, tree.NameSpan(prop), size);
        CheckSpan(tree, tree.Span(prop), size);
        CheckValue(tree, prop.Value, size);
        FuzzCheck(obj.Span.Begin <= tree.Span(prop).Begin && tree.Span(prop).End <= obj.Span.End,
                  "an object holds its properties' spans");
    }
    for (const TFormObject& child : obj.Children) {
        CheckObject(tree, child, size);
        FuzzCheck(obj.Span.Begin <= child.Span.Begin && child.Span.End <= obj.Span.End,
                  "an object holds its children's spans");
    }
}

// Read one child of the root at a time, the text raises the error that reading it whole
// raises (error empty for none), where it raises it: the children before it may come first.
// Else it gives the same children, and each reads again at its span.
void CheckStream(const std::string& text, const std::string& error, const TFormTree* whole) {
    std::string streamed;
    std::size_t count = 0;
    try {
        TFormObjectStream stream(std::make_shared<const std::string>(text), "fuzz.dfm");
        while (const TFormObject* child = stream.Next()) {
            if (whole == nullptr)
                continue;
            FuzzCheck(count < whole->Root().Children.size(), "the stream gives no extra child");
            const TFormObject& expected = whole->Root().Children[count++];
            FuzzCheck(SameFormObject(*child, expected) && child->Span.Begin == expected.Span.Begin &&
                          child->Span.End == expected.Span.End,
                      "the stream gives the whole tree's children");
            TFormArena arena;
            FuzzCheck(SameFormObject(ParseFormObjectAt(stream.Head(), child->Span, arena), expected),
                      "a child reads again at its span");
        }
    } catch (const EParserError& e) {
        streamed = std::to_string(e.Line) + ":" + std::to_string(e.Column) + ": " + e.Reason;
    }
    FuzzCheck(streamed == error, "the stream raises the whole text's error");
    FuzzCheck(whole == nullptr || count == whole->Root().Children.size(), "the stream gives every child");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFormTree tree;
    try {
        tree = ParseFormText(text, "fuzz.dfm");
    } catch (const EParserError& e) {
        FuzzCheck(e.Line >= 1 && e.Column >= 1, "an error's place counts from 1");
        FuzzCheck(!e.Reason.empty(), "an error says why");
        CheckStream(text, std::to_string(e.Line) + ":" + std::to_string(e.Column) + ": " + e.Reason, nullptr);
        return 0;
    }
    CheckObject(tree, tree.Root(), size);
    CheckStream(text, {}, &tree);

    std::string written;
    try {
        written = WriteFormText(tree.Root());
    } catch (const Exception&) {
        FuzzCheck(false, "the writer prints every tree the reader gives");
    }
    try {
        FuzzCheck(SameFormObject(ParseFormText(written, "written.dfm").Root(), tree.Root()),
                  "the written text reads back as the same tree");
    } catch (const EParserError&) {
        FuzzCheck(false, "the written text reads back");
    }
    return 0;
}
