// The form-description reader on any bytes. Its outcomes are a tree or an EParserError with a
// place and a reason; any other exception escapes and counts as a finding. A tree keeps every
// span within the text, and the writer prints it so that it reads back as the same tree: a
// tree that the reader gave is one that some text gives, so the writer must never refuse it.
#include "fuzz/FuzzCheck.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormTreeEquality.h"
#include "platform/classes/FormWriter.h"

#include <cstddef>
#include <cstdint>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFormTree tree;
    try {
        tree = ParseFormText(text, "fuzz.dfm");
    } catch (const EParserError& e) {
        FuzzCheck(e.Line >= 1 && e.Column >= 1, "an error's place counts from 1");
        FuzzCheck(!e.Reason.empty(), "an error says why");
        return 0;
    }
    CheckObject(tree, tree.Root(), size);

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
