// The format-preserving writer: a module's text is read, then changed by TFormTextEditor the
// way the designer saves a module, and every change is checked against what it promises. After
// an edit that the editor makes, the text reads back as the old tree with exactly that change,
// and every byte outside the lines of the edited property stays as it was; after an edit that
// it refuses (an EFormEditError), the text is the old one. An edit on a name that two objects
// share must be refused.
//
// The input is the module's text, optionally followed by a NUL byte and bytes that choose the
// edits (which object, which property, which value). The text of a module never holds a NUL,
// so the seeds are plain module files; for them, the choices come from a hash of the text.
#include "fuzz/FuzzCheck.h"
#include "fuzz/SamePlaces.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Hands out the choice bytes one by one; 0 once they are used up.
class TChoices {
public:
    explicit TChoices(std::string_view bytes) : FBytes(bytes) {}
    std::uint8_t Byte() { return FPos < FBytes.size() ? static_cast<std::uint8_t>(FBytes[FPos++]) : 0; }
    std::size_t Pick(std::size_t count) { return count == 0 ? 0 : Byte() % count; }
    std::string Bytes(std::size_t count) {
        const std::string_view rest = FBytes.substr(FPos < FBytes.size() ? FPos : FBytes.size());
        const std::string out(rest.substr(0, count));
        FPos += out.size();
        return out;
    }

private:
    std::string_view FBytes;
    std::size_t FPos = 0;
};

struct TObjectRef {
    std::vector<std::size_t> Path; // child indexes from the root
    std::string Name;              // as the editor is asked for it; "" for the root
    bool Ambiguous = false;        // two or more objects have this name
};

const TFormObject& At(const TFormObject& root, const std::vector<std::size_t>& path) {
    const TFormObject* obj = &root;
    for (const std::size_t index : path)
        obj = &obj->Children[index];
    return *obj;
}

void CollectObjects(const TFormObject& obj, std::vector<std::size_t>& path, std::vector<TObjectRef>& out) {
    if (!obj.Name.empty())
        out.push_back(TObjectRef{path, std::string(obj.Name), false});
    for (std::size_t i = 0; i < obj.Children.size(); ++i) {
        path.push_back(i);
        CollectObjects(obj.Children[i], path, out);
        path.pop_back();
    }
}

// The root under "", and every named object, marked when its name is not unique.
std::vector<TObjectRef> EditableObjects(const TFormObject& root) {
    std::vector<TObjectRef> named;
    std::vector<std::size_t> path;
    CollectObjects(root, path, named);
    for (TObjectRef& a : named)
        for (const TObjectRef& b : named)
            if (&a != &b && SameText(a.Name, b.Name))
                a.Ambiguous = true;
    named.insert(named.begin(), TObjectRef{{}, std::string(), false});
    return named;
}

void CollectValues(const TFormRange<TFormProperty>& props, std::vector<const TFormValue*>& out) {
    for (const TFormProperty& prop : props) {
        out.push_back(&prop.Value);
        for (const TFormCollectionItem& item : prop.Value.CollectionItems())
            CollectValues(item.Properties, out);
    }
}

void CollectValues(const TFormObject& obj, std::vector<const TFormValue*>& out) {
    CollectValues(obj.Properties, out);
    for (const TFormObject& child : obj.Children)
        CollectValues(child, out);
}

std::string FirstPart(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

// How many leading objects two dotted names share: FieldMapping.ItemMapping.A and
// FieldMapping.ItemMapping.B share two, Font.Name and Font share none (Font is a value).
std::size_t SharedObjects(std::string_view a, std::string_view b) {
    std::size_t shared = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = a.find('.', start);
        if (dot == std::string::npos || dot != b.find('.', start) ||
            !SameText(a.substr(start, dot - start), b.substr(start, dot - start)))
            return shared;
        ++shared;
        start = dot + 1;
    }
}

// A new value: one that stands in the module already (any kind the reader knows), or a
// string, an integer or an identifier of the choosing.
TFormOwnedValue ChooseValue(const TFormObject& tree, TChoices& choices) {
    std::vector<const TFormValue*> values;
    CollectValues(tree, values);
    switch (choices.Pick(5)) {
    case 0:
        if (!values.empty())
            return TFormOwnedValue(*values[choices.Pick(values.size())]);
        return FormStringValue("none");
    case 1:
        return FormStringValue(choices.Bytes(choices.Pick(40)));
    case 2: {
        std::int64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << 8 | choices.Byte());
        return FormIntegerValue(value);
    }
    case 3: {
        static const char* const identifiers[] = {"True", "nil", "clRed", "Form1.Table1", "ftWideString", "end"};
        return FormIdentifierValue(identifiers[choices.Pick(std::size(identifiers))]);
    }
    default:
        return FormIdentifierValue(choices.Bytes(choices.Pick(12)));
    }
}

// A property name for a new setting: a new part of a group the object has, a new plain name,
// or bytes that may be no name at all.
std::string ChooseNewName(const TFormObject& obj, TChoices& choices) {
    switch (choices.Pick(3)) {
    case 0:
        if (!obj.Properties.empty())
            return FirstPart(obj.Properties[choices.Pick(obj.Properties.size())].Name) + ".Fuzz" +
                   std::to_string(choices.Byte() % 4);
        return "Fuzz";
    case 1:
        return "Fuzz" + std::to_string(choices.Byte() % 4);
    default:
        return choices.Bytes(choices.Pick(12));
    }
}

std::size_t LineStart(const std::string& text, std::size_t offset) {
    const std::size_t lf = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    return lf == std::string::npos ? 0 : lf + 1;
}

// The offset after the line break that ends the line holding offset, or the end of the text.
std::size_t NextLineStart(const std::string& text, std::size_t offset) {
    const std::size_t lf = text.find('\n', offset);
    return lf == std::string::npos ? text.size() : lf + 1;
}

// Every byte before lo and from hi on is in the new text, before and after what changed.
void CheckOnlyBetween(const std::string& before, const std::string& after, std::size_t lo, std::size_t hi) {
    const std::size_t tail = before.size() - hi;
    FuzzCheck(after.size() >= lo + tail, "an edit keeps the bytes around the edited lines");
    FuzzCheck(after.compare(0, lo, before, 0, lo) == 0, "an edit keeps every byte before the edited lines");
    FuzzCheck(after.compare(after.size() - tail, tail, before, hi, tail) == 0,
              "an edit keeps every byte after the edited lines");
}

struct TExpectation {
    std::vector<TFormProperty> Properties; // what the edited object's properties read as
    std::size_t Lo = 0;                    // the bytes the edit may change, in the old text
    std::size_t Hi = 0;
    bool Unchanged = false;
};

// What the text must read as after setting (value non-null) or removing the property, from the
// editor's contract.
TExpectation Expect(const std::string& text, const TFormTree& formTree, const TObjectRef& target,
                    const std::string& name, const TFormValue* value) {
    const TFormObject& tree = formTree.Root();
    const TFormObject& obj = At(tree, target.Path);
    TExpectation e{{obj.Properties.begin(), obj.Properties.end()}, text.size(), 0, false};
    std::vector<TFormProperty>& props = e.Properties;
    if (value == nullptr || IsNoValue(*value)) {
        for (std::size_t i = obj.Properties.size(); i-- > 0;) {
            if (!SameText(obj.Properties[i].Name, name))
                continue;
            e.Lo = std::min(e.Lo, LineStart(text, formTree.NameSpan(obj.Properties[i]).Begin));
            e.Hi = std::max(e.Hi, NextLineStart(text, obj.Properties[i].Value.Span.End));
            props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
        }
        e.Unchanged = e.Lo > e.Hi;
        return e;
    }
    // A new value goes after the last value of its own object, else of the nearest enclosing
    // object that has any.
    std::optional<std::size_t> current;
    std::optional<std::size_t> group;
    std::size_t groupParts = 0;
    for (std::size_t i = 0; i < obj.Properties.size(); ++i) {
        if (SameText(obj.Properties[i].Name, name))
            current = i;
        const std::size_t shared = SharedObjects(obj.Properties[i].Name, name);
        if (shared > 0 && shared >= groupParts) {
            group = i;
            groupParts = shared;
        }
    }
    if (current) {
        const TFormProperty& prop = obj.Properties[*current];
        e.Unchanged = SameFormValue(prop.Value, *value);
        e.Lo = LineStart(text, prop.Value.Span.Begin);
        e.Hi = NextLineStart(text, prop.Value.Span.End);
        props[*current].Value = *value;
        return e;
    }
    std::optional<std::size_t> anchor = group;
    if (!anchor && !obj.Properties.empty())
        anchor = obj.Properties.size() - 1;
    const std::size_t anchorEnd = anchor ? obj.Properties[*anchor].Value.Span.End : obj.HeaderSpan.End;
    e.Lo = anchorEnd;
    e.Hi = NextLineStart(text, anchorEnd);
    TFormProperty added;
    added.Name = name;
    added.Value = *value;
    props.insert(props.begin() + static_cast<std::ptrdiff_t>(anchor ? *anchor + 1 : 0), std::move(added));
    return e;
}

// One edit of the choosing on the editor's text, checked.
void EditOnce(TFormTextEditor& editor, TChoices& choices) {
    const std::string before = editor.Text();
    // A tree of its own: the editor's changes with the edit. A copy shares the editor's text,
    // which then stays as it was for the copy; a tree read anew lets the editor change its text
    // in place.
    const TFormTree copy =
        choices.Byte() % 2 == 0 ? CopyFormTree(editor.FormTree()) : ParseFormText(before, "before.dfm");
    // Asking for the editor's tree makes it whole; an editor of a shared text that is not asked
    // edits with a part of the tree.
    const bool askTree = choices.Byte() % 2 == 0;
    const TFormObject& tree = copy.Root();
    const std::vector<TObjectRef> objects = EditableObjects(tree);
    const TObjectRef& target = objects[choices.Pick(objects.size())];
    const TFormObject& obj = At(tree, target.Path);

    const std::size_t kind = choices.Pick(4);
    std::string name;
    if (kind != 1 && !obj.Properties.empty())
        name = obj.Properties[choices.Pick(obj.Properties.size())].Name;
    else
        name = ChooseNewName(obj, choices);
    std::optional<TFormOwnedValue> value;
    if (kind != 2)
        value = ChooseValue(tree, choices);

    std::optional<TExpectation> expected;
    try {
        if (kind == 2) {
            editor.RemoveProperty(target.Name, name);
        } else if (kind == 3) {
            // The value as written text, with blanks around it and maybe CR LF line breaks,
            // which the editor trims and turns into the text's own.
            std::string written = WriteFormValueText(*value, choices.Byte() % 8);
            if (choices.Byte() % 2 != 0) {
                std::string crlf;
                for (const char c : written)
                    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                written = crlf;
            }
            editor.SetValueText(target.Name, name, " " + written + " ");
        } else {
            editor.SetValue(target.Name, name, *value);
        }
        expected = Expect(before, copy, target, name, value ? &value->Value() : nullptr);
    } catch (const EConvertError&) {
        // The value cannot be written: WriteFormValueText refused it before the editor saw it.
        FuzzCheck(editor.Text() == before, "nothing changes when the value cannot be written");
        return;
    } catch (const EFormEditError&) {
        FuzzCheck(editor.Text() == before, "a refused edit leaves the text as it was");
        return;
    }
    FuzzCheck(!target.Ambiguous, "an edit on a name that two objects share is refused");

    const std::string& after = editor.Text();
    if (expected->Unchanged) {
        FuzzCheck(after == before, "an edit that changes no value leaves the text as it was");
        return;
    }
    FuzzCheck(editor.Modified(), "an edit that changed the text marks the editor modified");
    TFormTree reread;
    try {
        reread = ParseFormText(after, "edited.dfm");
    } catch (const EParserError&) {
        FuzzCheck(false, "the edited text reads back");
    }
    if (askTree) {
        FuzzCheck(SameFormObject(reread.Root(), editor.Tree()), "the editor's tree is the one its text reads as");
        FuzzCheck(SamePlaces(reread, reread.Root(), editor.FormTree(), editor.Tree()),
                  "the editor's tree stands where its text reads it");
    }
    FuzzCheck(copy.Text() == before && SameFormObject(copy.Root(), ParseFormText(before, "before.dfm").Root()),
              "a tree that shared the editor's text reads as it did");
    FuzzCheck(SameFormObjectEdited(reread.Root(), tree, target.Path, expected->Properties),
              "the edited text reads as the old tree with the change");
    CheckOnlyBetween(before, after, expected->Lo, expected->Hi);
}

std::string HashChoices(std::string_view text) {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    std::string out;
    for (int i = 0; i < 8; ++i, h >>= 8)
        out.push_back(static_cast<char>(h & 0xFF));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.rfind('\0');
    const std::string_view text = nul == std::string_view::npos ? input : input.substr(0, nul);
    const std::string picks = nul == std::string_view::npos ? HashChoices(text) : std::string(input.substr(nul + 1));

    TChoices choices(picks);
    // A text of the editor's own, or one it shares with a holder who keeps it as it was.
    const bool shared = choices.Byte() % 2 != 0;
    const auto given = std::make_shared<const std::string>(text);
    std::optional<TFormTextEditor> editor;
    try {
        // A shared text is one its holder read: the editor reads it only when asked.
        if (shared) {
            ParseFormText(given, "fuzz.dfm");
            editor.emplace(given, "fuzz.dfm");
        } else
            editor.emplace(std::string(text), "fuzz.dfm");
    } catch (const EParserError&) {
        return 0;
    }
    const int edits = 1 + choices.Byte() % 4;
    for (int i = 0; i < edits; ++i)
        EditOnce(*editor, choices);
    FuzzCheck(*given == text, "a text the editor shares stays as its holder has it");
    return 0;
}
