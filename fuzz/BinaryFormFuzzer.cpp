// The binary form reader on any bytes, and what is built on it. Its outcomes are a tree or an
// EParserError at a byte within the data; any other exception escapes and counts as a finding.
// A tree keeps every span within the data; the binary writer writes it so that it reads back as
// the same tree (True, False, nil and Null in their own case, as the writer gives them their own
// types); the text writer either refuses a name that no text can hold or writes text that reads
// back as the same tree. Then one edit by the binary editor, chosen from the data's last
// bytes: when made, the file reads back as the old tree with that change, and the bytes before
// the edited property's are as they were but for the resource header's size; when refused,
// the bytes are the old ones.
#include "fuzz/FuzzCheck.h"
#include "fuzz/SamePlaces.h"
#include "platform/forms/BinaryFormEditor.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/Strings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckSpan(const TFormTree& tree, const TFormSpan& at, std::size_t size) {
    FuzzCheck(at.Begin <= at.End, "a span ends after it begins");
    FuzzCheck(at.End <= size, "a span lies within the data");
    const TSourceSpan span = tree.Place(at);
    FuzzCheck(span.Begin.Line == 0 && span.End.Line == 0, "a binary place has no line");
}

void CheckValue(const TFormTree& tree, const TFormValue& value, std::size_t size) {
    CheckSpan(tree, value.Span, size);
    for (const TFormValue& item : value.Items())
        CheckValue(tree, item, size);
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

// The value with the words the writer gives types of their own in the case the reader gives
// them, made anew in arena.
TFormValue Canonical(const TFormValue& value, bool inList, TFormArena& arena) {
    if (value.Kind == TFormValueKind::Identifier) {
        const std::string lower = LowerCase(std::string(value.Text()));
        const char* word = lower == "true"              ? "True"
                           : lower == "false"           ? "False"
                           : lower == "nil"             ? "nil"
                           : lower == "null" && !inList ? "Null"
                                                        : nullptr;
        return word != nullptr ? TFormValue::OfIdentifier(word) : value;
    }
    if (value.Kind == TFormValueKind::List) {
        TFormRange<TFormValue> items = arena.Make<TFormValue>(value.Items().size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = Canonical(value.Items()[i], true, arena);
        return TFormValue::OfList(items);
    }
    if (value.Kind == TFormValueKind::Collection) {
        TFormRange<TFormCollectionItem> items = arena.Make<TFormCollectionItem>(value.CollectionItems().size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TFormCollectionItem& from = value.CollectionItems()[i];
            items[i].Order = from.Order;
            items[i].Properties = arena.Make<TFormProperty>(from.Properties.size());
            for (std::size_t j = 0; j < from.Properties.size(); ++j) {
                items[i].Properties[j].Name = from.Properties[j].Name;
                items[i].Properties[j].Value = Canonical(from.Properties[j].Value, false, arena);
            }
        }
        return TFormValue::OfCollection(items);
    }
    return value;
}

TFormObject Canonical(const TFormObject& obj, TFormArena& arena) {
    TFormObject copy = obj;
    copy.Properties = arena.Make<TFormProperty>(obj.Properties.size());
    for (std::size_t i = 0; i < obj.Properties.size(); ++i) {
        copy.Properties[i].Name = obj.Properties[i].Name;
        copy.Properties[i].Value = Canonical(obj.Properties[i].Value, false, arena);
    }
    copy.Children = arena.Make<TFormObject>(obj.Children.size());
    for (std::size_t i = 0; i < obj.Children.size(); ++i)
        copy.Children[i] = Canonical(obj.Children[i], arena);
    return copy;
}

const TFormObject* NamedObject(const TFormObject& obj, std::size_t& skip) {
    if (!obj.Name.empty() && skip-- == 0)
        return &obj;
    for (const TFormObject& child : obj.Children)
        if (const TFormObject* found = NamedObject(child, skip))
            return found;
    return nullptr;
}

void CheckEdit(const std::string& data, const TFormTree& tree, std::string_view choices) {
    if (choices.size() < 3)
        return;
    std::size_t skip = static_cast<unsigned char>(choices[0]);
    const TFormObject* target = NamedObject(tree.Root(), skip);
    if (target == nullptr)
        return;
    std::string property = "Tag";
    std::size_t limit = target->HeaderSpan.End;
    if (!target->Properties.empty()) {
        property = target->Properties[static_cast<unsigned char>(choices[1]) % target->Properties.size()].Name;
        // A removal takes every setting of the name, the first one included.
        for (const TFormProperty& prop : target->Properties)
            if (LowerCase(std::string(prop.Name)) == LowerCase(property)) {
                limit = tree.Span(prop).Begin;
                break;
            }
    }
    const TFormOwnedValue value = (choices[2] & 1) != 0 ? FormIntegerValue(static_cast<signed char>(choices[2]) * 1000)
                                                        : FormStringValue(std::string(choices.substr(3)));
    TBinaryFormEditor editor(data, "fuzz.dfm");
    try {
        editor.SetValue(std::string(target->Name), property, value);
    } catch (const EFormEditError&) {
        FuzzCheck(editor.Data() == data, "a refused edit leaves the bytes");
        return;
    }
    if (!editor.Modified())
        return;
    const std::string& saved = editor.Data();
    const TBinaryFormLayout& layout = editor.Layout();
    TBinaryFormLayout readLayout;
    TFormTree reread;
    try {
        reread = ReadBinaryForm(saved, "edited.dfm", &readLayout, layout.Origin);
    } catch (const EParserError&) {
        FuzzCheck(false, "the edited bytes read back");
    }
    FuzzCheck(SameFormObject(reread.Root(), editor.Tree()), "the editor's tree is the one its bytes read as");
    FuzzCheck(SamePlaces(reread, reread.Root(), editor.FormTree(), editor.Tree()),
              "the editor's tree stands where its bytes read it");
    FuzzCheck(readLayout.Wrapped == layout.Wrapped && readLayout.SizeOffset == layout.SizeOffset &&
                  readLayout.StreamBegin == layout.StreamBegin && readLayout.StreamEnd == layout.StreamEnd,
              "the editor's layout is the one its bytes read as");
    for (std::size_t i = 0; i < limit && i < saved.size(); ++i)
        if (!(layout.Wrapped && i >= layout.SizeOffset && i < layout.SizeOffset + 4))
            FuzzCheck(saved[i] == data[i], "the bytes before the edited property stay");
    if (layout.Wrapped) {
        const std::size_t size =
            static_cast<unsigned char>(saved[layout.SizeOffset]) |
            static_cast<std::size_t>(static_cast<unsigned char>(saved[layout.SizeOffset + 1])) << 8 |
            static_cast<std::size_t>(static_cast<unsigned char>(saved[layout.SizeOffset + 2])) << 16 |
            static_cast<std::size_t>(static_cast<unsigned char>(saved[layout.SizeOffset + 3])) << 24;
        FuzzCheck(size == layout.StreamEnd - layout.StreamBegin, "the header gives the stream's size");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    TFormTree tree;
    try {
        tree = ReadBinaryForm(data, "fuzz.dfm");
    } catch (const EParserError& e) {
        FuzzCheck(e.Line == 0 && e.Offset <= size, "an error names a byte within the data");
        FuzzCheck(!e.Reason.empty(), "an error says why");
        return 0;
    }
    CheckObject(tree, tree.Root(), size);

    TFormArena canonicalNodes;
    const TFormObject canonical = Canonical(tree.Root(), canonicalNodes);
    std::string written;
    try {
        written = WriteBinaryForm(tree.Root());
    } catch (const EConvertError&) {
        FuzzCheck(false, "the binary writer writes every tree the reader gives");
    }
    try {
        FuzzCheck(SameFormObject(ReadBinaryForm(written, "written.dfm").Root(), canonical),
                  "the written stream reads back as the same tree");
    } catch (const EParserError&) {
        FuzzCheck(false, "the written stream reads back");
    }

    // The plain text reads back as the same tree. The environments' layouts keep a float to
    // the digits their environment keeps (sixteen for Delphi) and write one without a fraction
    // as an integer (Lazarus): their text reads back as a tree they write the same.
    for (const int layout : {0, 1, 2}) {
        const TFormTextStyle style = layout == 0   ? TFormTextStyle{}
                                     : layout == 1 ? DelphiTextStyle()
                                                   : LazarusTextStyle();
        std::string text;
        try {
            text = WriteFormText(tree.Root(), style);
        } catch (const EConvertError&) {
            continue;
        }
        try {
            const TFormTree reread = ParseFormText(text, "written.dfm");
            if (layout == 0)
                FuzzCheck(SameFormObject(reread.Root(), tree.Root()), "the written text reads back as the same tree");
            else
                FuzzCheck(WriteFormText(reread.Root(), style) == text,
                          "an environment's text reads back as a tree it writes the same");
        } catch (const EParserError&) {
            FuzzCheck(false, "the written text reads back");
        }
    }

    CheckEdit(data, tree, std::string_view(data).substr(size > 8 ? size - 8 : size));
    return 0;
}
