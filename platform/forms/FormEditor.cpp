#include "platform/forms/FormEditor.h"

#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTextConventions.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormTreeMove.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line ends with LF, CR LF or, as in files of old Macintosh editors, CR alone.
std::size_t LineStart(const std::string& text, std::size_t offset) {
    const std::size_t lf = offset == 0 ? std::string::npos : text.find_last_of("\r\n", offset - 1);
    return lf == std::string::npos ? 0 : lf + 1;
}

// The length of the line break at offset: 2 for CR LF, 1 for LF or a CR alone, 0 for none. Only
// the bytes before end count: a CR there and an LF from end on were not one line break.
std::size_t LineBreakAt(const std::string& text, std::size_t offset, std::size_t end = std::string::npos) {
    end = std::min(end, text.size());
    if (offset < end && text[offset] == '\n')
        return 1;
    if (offset < end && text[offset] == '\r')
        return offset + 1 < end && text[offset + 1] == '\n' ? 2 : 1;
    return 0;
}

std::size_t SkipBlanks(const std::string& text, std::size_t offset) {
    while (offset < text.size() && IsBlank(text[offset]))
        ++offset;
    return offset;
}

// The blanks before offset, when nothing else precedes it on its line.
std::optional<std::string> IndentBefore(const std::string& text, std::size_t offset) {
    const std::size_t start = LineStart(text, offset);
    for (std::size_t i = start; i < offset; ++i)
        if (!IsBlank(text[i]))
            return std::nullopt;
    return text.substr(start, offset - start);
}

// The first line break decides for the whole text; a text without one gets LF.
std::string LineBreakOf(const std::string& text) { return TextLineBreak(text, "\n"); }

// Every line break of s, LF, CR LF or CR, as lineBreak. A line break is never part of a string's
// quoted piece, so no value changes by it.
std::string WithLineBreaks(const std::string& s, const std::string& lineBreak) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t length = LineBreakAt(s, i)) {
            out.append(lineBreak);
            i += length - 1;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The indentation of a new or rewritten property line: that of preferred's line, else that of
// the object's first property that starts a line, else the header's and two spaces.
std::string PropertyIndent(const TFormTree& tree, const TFormObject& obj, const TFormProperty* preferred) {
    const std::string& text = tree.Text();
    if (preferred != nullptr)
        if (auto indent = IndentBefore(text, tree.NameSpan(*preferred).Begin))
            return *indent;
    for (const TFormProperty& prop : obj.Properties)
        if (auto indent = IndentBefore(text, tree.NameSpan(prop).Begin))
            return *indent;
    if (auto indent = IndentBefore(text, obj.HeaderSpan.Begin))
        return *indent + "  ";
    return "  ";
}

// Takes the construct from begin to end out of the text: with its whole lines when it has them
// to itself, else with the blanks beside it, so that the tokens around it stay apart. Returns
// where what it took began. The bytes from joined on followed other bytes that were taken out
// before: a CR that ends the construct's line and an LF that ended a later line (an empty one,
// in a file whose line breaks are mixed) are two line breaks, and only the CR goes.
std::size_t RemoveConstruct(std::string& text, std::size_t begin, std::size_t end, std::size_t joined) {
    const std::size_t lineStart = LineStart(text, begin);
    const bool startsLine = IndentBefore(text, begin).has_value();
    const std::size_t after = SkipBlanks(text, end);
    const std::size_t lineBreak = LineBreakAt(text, after, after < joined ? joined : text.size());
    const bool endsLine = after == text.size() || lineBreak > 0;
    if (startsLine && endsLine) {
        text.erase(lineStart, after + lineBreak - lineStart);
        return lineStart;
    }
    if (endsLine) {
        std::size_t from = begin;
        while (from > lineStart && IsBlank(text[from - 1]))
            --from;
        text.erase(from, after - from);
        return from;
    }
    text.erase(begin, after - begin);
    return begin;
}

// The object's new text is read where it stands in the tree: inside as many objects as enclose
// it, so that the bound on nesting counts as it does for the whole text.
constexpr std::string_view EnclosingHeader = "object A: T\n";
constexpr std::string_view EnclosingEnd = "\nend";

// The value that text holds, when it reads as exactly one value.
std::optional<TFormOwnedValue> ReadOneValue(const std::string& text) {
    try {
        const TFormTree probe = ParseFormText("object A: T\n  P = " + text + "\nend\n", std::string());
        if (probe->Properties.size() != 1 || !probe->Children.empty())
            return std::nullopt;
        return TFormOwnedValue(probe->Properties[0].Value);
    } catch (const EParserError&) {
        return std::nullopt;
    }
}

bool IsPropertyName(const std::string& name) {
    try {
        const TFormTree probe = ParseFormText("object A: T\n" + name + " = 0\nend\n", std::string());
        return probe->Properties.size() == 1 && probe->Properties[0].Name == name;
    } catch (const EParserError&) {
        return false;
    }
}

// Whether writing the value depends on the file's conventions: a string that holds more than
// printable ASCII or is long enough to be split, a float, and the values that span lines.
bool NeedsConventions(const TFormValue& value) {
    switch (value.Kind) {
    case TFormValueKind::String: {
        const std::string_view text = value.Text();
        if (text.size() > 64)
            return true;
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127 || c == '\'')
                return true;
        return false;
    }
    case TFormValueKind::Float:
    case TFormValueKind::List:
    case TFormValueKind::Collection:
    case TFormValueKind::Binary:
        return true;
    case TFormValueKind::Integer:
    case TFormValueKind::Identifier:
    case TFormValueKind::Set:
        break;
    }
    return false;
}

} // namespace

const TFormTextStyle& TFormTextEditor::Conventions() const {
    if (!FConventions)
        FConventions = ConventionsOfText(Text());
    return *FConventions;
}

namespace {

// The value with its strings, at any depth, in the ANSI code page (a character it lacks a '?').
TFormValue StringsInCodePage(const TFormValue& value, TFormArena& arena) {
    switch (value.Kind) {
    case TFormValueKind::String:
        return TFormValue::OfString(arena.Keep(Utf8ToWindows1252(value.Text())));
    case TFormValueKind::List: {
        std::vector<TFormValue> items;
        for (const TFormValue& item : value.Items())
            items.push_back(StringsInCodePage(item, arena));
        return TFormValue::OfList(arena.Copy(items));
    }
    case TFormValueKind::Collection: {
        std::vector<TFormCollectionItem> items;
        for (const TFormCollectionItem& item : value.CollectionItems()) {
            std::vector<TFormProperty> properties;
            for (const TFormProperty& prop : item.Properties)
                properties.push_back({arena.Keep(prop.Name), StringsInCodePage(prop.Value, arena)});
            TFormCollectionItem copy = item;
            copy.Properties = arena.Copy(properties);
            items.push_back(copy);
        }
        return TFormValue::OfCollection(arena.Copy(items));
    }
    default:
        return CopyFormValue(value, arena);
    }
}

} // namespace

TFormOwnedValue InAnsiCodePage(const TFormValue& value) {
    TFormOwnedValue owned;
    owned.Set(StringsInCodePage(value, owned.Arena()));
    return owned;
}

TFormOwnedValue FormStringValue(std::string_view text) { return TFormOwnedValue(TFormValue::OfString(text)); }

TFormOwnedValue FormIdentifierValue(std::string_view identifier) {
    return TFormOwnedValue(TFormValue::OfIdentifier(identifier));
}

TFormOwnedValue FormIntegerValue(std::int64_t integer) { return TFormOwnedValue(TFormValue::OfInteger(integer)); }

TFormTextEditor::TFormTextEditor(std::string text, std::string fileName)
    : FFileName(std::move(fileName)), FOwn(std::make_shared<std::string>(std::move(text))),
      FTree(ParseFormText(std::shared_ptr<const std::string>(FOwn), FFileName)), FLineBreak(LineBreakOf(*FOwn)) {}

TFormTextEditor::TFormTextEditor(std::shared_ptr<const std::string> text, std::string fileName)
    : FFileName(std::move(fileName)), FGiven(text ? std::move(text) : std::make_shared<const std::string>()),
      FLineBreak(LineBreakOf(*FGiven)) {}

TFormTextEditor::TFormTextEditor(std::shared_ptr<std::string> text, std::string fileName)
    : FFileName(std::move(fileName)), FOwn(text ? std::move(text) : std::make_shared<std::string>()),
      FLineBreak(LineBreakOf(*FOwn)) {}

TFormTextEditor::TFormTextEditor(std::shared_ptr<std::string> text, std::string fileName, TFormChildIndex children)
    : TFormTextEditor(std::move(text), std::move(fileName)) {
    FChildren = std::move(children);
}

const TFormTree& TFormTextEditor::WholeTree() const {
    if (!FTree)
        FTree.emplace(ParseFormText(SharedText(), FFileName));
    return *FTree;
}

namespace {

void IndexNames(const TFormObject& object, std::uint32_t child,
                std::vector<std::pair<std::uint32_t, std::uint32_t>>& named) {
    if (!object.Name.empty())
        named.push_back({static_cast<std::uint32_t>(TTextHash{}(object.Name)), child});
    for (const TFormObject& inner : object.Children)
        IndexNames(inner, child, named);
}

} // namespace

TFormTree TFormTextEditor::PartHolding(const std::string& objectName) const {
    const std::shared_ptr<const std::string> text = SharedText();
    TFormTree part(text, false);
    TFormArena& arena = part.Arena();
    std::vector<TFormObject> children;
    TFormObjectStream stream(text, FFileName);
    // The object a dotted name ends with lies in a child that holds an object of that name.
    const std::string_view last = std::string_view(objectName).substr(objectName.rfind('.') + 1);
    if (!FChildren) {
        // Each child's nodes live until the next is read: one that holds the name is copied, its
        // views of the text kept as views.
        TFormChildIndex index;
        while (const TFormObject* child = stream.Next()) {
            IndexNames(*child, static_cast<std::uint32_t>(index.Children.size()), index.Named);
            index.Children.push_back(child->Span);
            if (HoldsObjectNamed(*child, last))
                children.push_back(CopyFormObject(*child, arena, *text));
        }
        index.Root = stream.Head().Root().Span;
        std::sort(index.Named.begin(), index.Named.end());
        FChildren = std::move(index);
    } else {
        // The stream reads the root's header and properties only; of the children, those that
        // hold an object whose name has the same hash are read where they stand.
        const auto hash = static_cast<std::uint32_t>(TTextHash{}(last));
        std::uint32_t previous = std::numeric_limits<std::uint32_t>::max();
        for (auto it = std::lower_bound(FChildren->Named.begin(), FChildren->Named.end(),
                                        std::pair<std::uint32_t, std::uint32_t>{hash, 0});
             it != FChildren->Named.end() && it->first == hash; ++it) {
            if (it->second == previous)
                continue;
            previous = it->second;
            TFormObject child = ParseFormObjectAt(part, FChildren->Children[it->second], arena);
            if (HoldsObjectNamed(child, last))
                children.push_back(child);
        }
    }
    TFormObject root = CopyFormObject(stream.Head().Root(), arena, *text);
    root.Span = FChildren->Root;
    root.Children = arena.Copy(children);
    part.Root() = root;
    return part;
}

void TFormTextEditor::MoveChildren(std::size_t spliceEnd, std::int64_t delta) {
    const auto move = [&](std::uint32_t& offset) {
        if (offset >= spliceEnd)
            offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(offset) + delta);
    };
    move(FChildren->Root.End);
    for (TFormSpan& span : FChildren->Children) {
        move(span.Begin);
        move(span.End);
    }
}

void TFormTextEditor::SetValue(const std::string& objectName, const std::string& propertyName,
                               const TFormValue& value) {
    Apply(objectName, propertyName, &value, nullptr);
}

void TFormTextEditor::SetValueText(const std::string& objectName, const std::string& propertyName,
                                   const std::string& valueText) {
    const std::string written = Trim(valueText);
    const std::optional<TFormOwnedValue> value = ReadOneValue(written);
    if (!value)
        throw EFormEditError(FFileName + ": " + Quoted(written) + " is not one value, for " + objectName + "." +
                             propertyName);
    Apply(objectName, propertyName, &value->Value(), &written);
}

void TFormTextEditor::ReplaceText(std::string text) {
    // The tree goes first: it reads the old text; the children's places are those of the old
    // text too.
    FTree.reset();
    FChildren.reset();
    auto own = std::make_shared<std::string>();
    own->reserve(text.size() + FormEditRoom);
    own->append(text);
    FOwn = std::move(own);
    FGiven.reset();
    FModified = true;
}

void TFormTextEditor::RemoveProperty(const std::string& objectName, const std::string& propertyName) {
    Apply(objectName, propertyName, nullptr, nullptr);
}

bool IsNoValue(const TFormValue& value) {
    return (value.Kind == TFormValueKind::String && value.Text().empty()) ||
           (value.Kind == TFormValueKind::Identifier && SameText(value.Text(), "nil"));
}

std::optional<std::vector<std::size_t>> FindFormObject(const TFormObject& tree, const std::string& objectName,
                                                       const std::string& fileName) {
    if (objectName.empty())
        return std::vector<std::size_t>{};
    std::vector<std::size_t> found;
    const TFormObject* within = &tree;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = objectName.find('.', start);
        const std::string part = objectName.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::vector<std::vector<std::size_t>> matches;
        std::vector<std::size_t> path;
        // An inline frame's children are the frame's, named in its own scope.
        const auto visit = [&](const auto& self, const TFormObject& obj) -> void {
            for (std::size_t i = 0; i < obj.Children.size(); ++i) {
                path.push_back(i);
                const TFormObject& child = obj.Children[i];
                if (!child.Name.empty() && SameText(child.Name, part))
                    matches.push_back(path);
                if (child.Kind != TFormObjectKind::Inline)
                    self(self, child);
                path.pop_back();
            }
        };
        if (start == 0 && !tree.Name.empty() && SameText(tree.Name, part))
            matches.push_back({});
        visit(visit, *within);
        if (matches.empty())
            return std::nullopt;
        if (matches.size() > 1)
            throw EFormEditError(fileName + ": " + std::to_string(matches.size()) + " objects are named " +
                                 Quoted(objectName));
        found.insert(found.end(), matches.front().begin(), matches.front().end());
        within = &FormObjectAt(tree, found);
        if (dot == std::string::npos)
            return found;
        start = dot + 1;
    }
}

std::vector<std::size_t> FindEditedObject(const TFormObject& tree, const std::string& objectName,
                                          const std::string& fileName) {
    std::optional<std::vector<std::size_t>> found = FindFormObject(tree, objectName, fileName);
    if (!found)
        throw EFormEditError(fileName + ": no object named " + Quoted(objectName));
    return std::move(*found);
}

bool IsObjectName(std::string_view name) {
    if (name.empty() || name.size() > 255 || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

std::string_view ObjectKeyword(TFormObjectKind kind) {
    switch (kind) {
    case TFormObjectKind::Inherited:
        return "inherited";
    case TFormObjectKind::Inline:
        return "inline";
    case TFormObjectKind::Object:
        break;
    }
    return "object";
}

namespace {

// How many of the leading dotted parts that name an object (all but the last) two property
// names share: FieldMapping.ItemMapping.DataField and FieldMapping.ItemMapping.PathField share
// two, FieldMapping.CategoryMapping.DataField one of them.
std::size_t SharedObjectParts(std::string_view a, std::string_view b) {
    std::size_t shared = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dotA = a.find('.', start);
        if (dotA == std::string::npos || dotA != b.find('.', start) ||
            !SameText(a.substr(start, dotA - start), b.substr(start, dotA - start)))
            return shared;
        ++shared;
        start = dotA + 1;
    }
}

} // namespace

TValuePlace PlaceOfValue(const TFormObject& object, std::string_view propertyName) {
    TValuePlace place;
    std::size_t groupParts = 0;
    for (std::size_t i = 0; i < object.Properties.size(); ++i) {
        if (SameText(object.Properties[i].Name, propertyName))
            place.Current = i;
        const std::size_t shared = SharedObjectParts(object.Properties[i].Name, propertyName);
        if (shared > 0 && shared >= groupParts) {
            place.Anchor = i;
            groupParts = shared;
        }
    }
    if (!place.Anchor && !object.Properties.empty())
        place.Anchor = object.Properties.size() - 1;
    return place;
}

// value null: remove. writtenText null: write value.
void TFormTextEditor::Apply(const std::string& objectName, const std::string& propertyName, const TFormValue* value,
                            const std::string* writtenText) {
    // Without the whole tree, the part that holds every object of the name; but the root's
    // edit is read back with all its children, which only the whole tree has.
    std::optional<TFormTree> part;
    std::vector<std::size_t> path;
    if (!FTree && !objectName.empty()) {
        part.emplace(PartHolding(objectName));
        path = FindEditedObject(part->Root(), objectName, FFileName);
        if (path.empty())
            part.reset();
    }
    if (!part)
        WholeTree();
    TFormTree& tree = part ? *part : *FTree;
    if (!part)
        path = FindEditedObject(tree.Root(), objectName, FFileName);
    const TFormObject& obj = FormObjectAt(tree.Root(), path);
    // What the object's properties must read back as; the rest of the tree must not change.
    std::vector<TFormProperty> expectedProps(obj.Properties.begin(), obj.Properties.end());
    const std::string& text = tree.Text();

    if (value == nullptr || IsNoValue(*value)) {
        // Taken out of a copy of the object's lines, from the last, as each may take blanks that
        // the one after it left; then the part that changed is what the text gets.
        const std::size_t windowBegin = LineStart(text, obj.Span.Begin);
        std::string window = text.substr(windowBegin, obj.Span.End - windowBegin);
        std::optional<std::size_t> changed;
        for (std::size_t i = obj.Properties.size(); i-- > 0;) {
            const TFormProperty& prop = obj.Properties[i];
            if (!SameText(prop.Name, propertyName))
                continue;
            changed = RemoveConstruct(window, tree.NameSpan(prop).Begin - windowBegin,
                                      prop.Value.Span.End - windowBegin, changed.value_or(window.size()));
            expectedProps.erase(expectedProps.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!changed)
            return;
        // Nothing before changed; the bytes after it are those both copies end with, but no more
        // than the shorter has after it.
        std::size_t same = 0;
        while (same < window.size() - *changed && window[window.size() - 1 - same] == text[obj.Span.End - 1 - same])
            ++same;
        Commit(tree,
               {windowBegin + *changed, obj.Span.End - same, window.substr(*changed, window.size() - same - *changed)},
               path, expectedProps);
        return;
    }

    if (!IsPropertyName(propertyName))
        throw EFormEditError(FFileName + ": " + Quoted(propertyName) + " is no property name");
    // The value as the file writes its others (FormTextConventions.h).
    const bool conventional = writtenText == nullptr && NeedsConventions(*value);
    const auto write = [&](const std::string& indent) {
        if (writtenText != nullptr)
            return WithLineBreaks(*writtenText, FLineBreak);
        const int column = static_cast<int>(indent.size());
        try {
            if (conventional) {
                // A float the file's form cannot hold to its last digit, or holds as an
                // integer, is written so that it reads back as it is.
                std::string text = WriteFormValueText(*value, column, Conventions());
                if (const std::optional<TFormOwnedValue> again = ReadOneValue(text);
                    again && SameFormValue(again->Value(), *value))
                    return WithLineBreaks(text, FLineBreak);
            }
            return WithLineBreaks(WriteFormValueText(*value, column), FLineBreak);
        } catch (const EConvertError& e) {
            throw EFormEditError(FFileName + ": cannot write the value of " + objectName + "." + propertyName + ": " +
                                 e.Message);
        }
    };

    const TValuePlace place = PlaceOfValue(obj, propertyName);
    if (place.Current) {
        const TFormProperty& prop = obj.Properties[*place.Current];
        if (SameFormValue(prop.Value, *value))
            return;
        TSplice splice{prop.Value.Span.Begin, prop.Value.Span.End, write(PropertyIndent(tree, obj, &prop))};
        expectedProps[*place.Current].Value = *value;
        Commit(tree, splice, path, expectedProps);
        return;
    }

    const TFormProperty* anchorProp = place.Anchor ? &obj.Properties[*place.Anchor] : nullptr;
    const std::size_t anchorEnd = anchorProp ? anchorProp->Value.Span.End : obj.HeaderSpan.End;
    const std::string indent = PropertyIndent(tree, obj, anchorProp);
    const std::string line = propertyName + " = " + write(indent);

    TSplice splice;
    const std::size_t after = SkipBlanks(text, anchorEnd);
    if (const std::size_t lineBreak = LineBreakAt(text, after)) {
        splice.Begin = after + lineBreak;
        splice.Bytes = indent + line + FLineBreak;
    } else {
        // Something follows on the anchor's line: the new line goes between.
        splice.Begin = anchorEnd;
        splice.Bytes = FLineBreak + indent + line;
        if (anchorEnd < text.size() && !IsBlank(text[anchorEnd]) && LineBreakAt(text, anchorEnd) == 0)
            splice.Bytes.push_back(' ');
    }
    splice.End = splice.Begin;
    TFormProperty added;
    added.Name = propertyName;
    added.Value = *value;
    expectedProps.insert(expectedProps.begin() + static_cast<std::ptrdiff_t>(place.NewIndex()), std::move(added));
    Commit(tree, splice, path, expectedProps);
}

bool AddedChild(const TFormObject& after, const TFormObject& before, std::size_t index, TFormObjectKind kind,
                std::string_view name, std::string_view className) {
    if (!(after.Kind == before.Kind && after.Name == before.Name && after.ClassName == before.ClassName &&
          after.Position == before.Position) ||
        after.Properties.size() != before.Properties.size() || after.Children.size() != before.Children.size() + 1)
        return false;
    for (std::size_t i = 0; i < before.Properties.size(); ++i)
        if (!SameFormProperty(after.Properties[i], before.Properties[i]))
            return false;
    for (std::size_t i = 0; i < after.Children.size(); ++i) {
        const TFormObject& child = after.Children[i];
        if (i == index) {
            if (child.Kind != kind || child.Name != name || child.ClassName != className || child.Position ||
                !child.Properties.empty() || !child.Children.empty())
                return false;
        } else if (!SameFormObject(child, before.Children[i < index ? i : i - 1])) {
            return false;
        }
    }
    return true;
}

bool Renamed(const TFormObject& after, const TFormObject& before, std::string_view newName) {
    TFormObject expected = before;
    expected.Name = newName;
    return SameFormObject(after, expected);
}

std::size_t NewChildIndex(const TFormObject& root, const std::vector<std::size_t>& parentPath,
                          const std::string& afterName, const std::string& fileName) {
    if (afterName.empty())
        return 0;
    const std::vector<std::size_t> after = FindEditedObject(root, afterName, fileName);
    if (after.size() != parentPath.size() + 1 || !std::equal(parentPath.begin(), parentPath.end(), after.begin()))
        throw EFormEditError(fileName + ": " + Quoted(afterName) + " is no child of the object the new one goes in");
    return after.back() + 1;
}

void TFormTextEditor::AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                                std::string_view name, std::string_view className) {
    if (!IsObjectName(name) || !IsObjectName(className))
        throw EFormEditError(FFileName + ": '" + std::string(name) + ": " + std::string(className) +
                             "' cannot head an object");
    const TFormTree& tree = WholeTree();
    const std::string& text = tree.Text();
    const std::vector<std::size_t> parentPath = FindEditedObject(tree.Root(), parentName, FFileName);
    const TFormObject& parent = FormObjectAt(tree.Root(), parentPath);
    const std::size_t index = NewChildIndex(tree.Root(), parentPath, afterName, FFileName);
    const std::string header =
        std::string(ObjectKeyword(kind)) + " " + std::string(name) + ": " + std::string(className);
    const auto block = [&](const std::string& indent) {
        return indent + header + FLineBreak + indent + "end" + FLineBreak;
    };
    TSplice splice;
    if (index > 0) {
        // After the sibling's `end`, on the next line when the sibling's ends its line.
        const TFormObject& before = parent.Children[index - 1];
        const std::string indent = IndentBefore(text, before.HeaderSpan.Begin).value_or("");
        const std::size_t after = SkipBlanks(text, before.Span.End);
        if (const std::size_t lineBreak = LineBreakAt(text, after)) {
            splice.Begin = after + lineBreak;
            splice.Bytes = block(indent);
        } else {
            splice.Begin = before.Span.End;
            splice.Bytes = " " + header + " end";
        }
    } else {
        // Before the first child, else before the parent's `end`, as its properties' lines are.
        const std::size_t next = parent.Children.empty() ? parent.Span.End - 3 : parent.Children[0].HeaderSpan.Begin;
        const std::optional<std::string> indent = IndentBefore(text, next);
        if (indent) {
            splice.Begin = LineStart(text, next);
            splice.Bytes = block(parent.Children.empty() ? PropertyIndent(tree, parent, nullptr) : *indent);
        } else {
            splice.Begin = next;
            splice.Bytes = header + " end ";
        }
    }
    splice.End = splice.Begin;
    CommitWhole(splice, parentPath, [&](const TFormObject& after, const TFormObject& before) {
        return AddedChild(after, before, index, kind, name, className);
    });
}

void TFormTextEditor::RenameObject(const std::string& objectName, std::string_view newName) {
    if (!IsObjectName(newName))
        throw EFormEditError(FFileName + ": '" + std::string(newName) + "' cannot name an object");
    const TFormTree& tree = WholeTree();
    const std::string& text = tree.Text();
    const std::vector<std::size_t> path = FindEditedObject(tree.Root(), objectName, FFileName);
    const TFormObject& obj = FormObjectAt(tree.Root(), path);
    // The name is a view of the header's bytes.
    const char* at = obj.Name.data();
    if (obj.Name.empty() || at < text.data() || at + obj.Name.size() > text.data() + text.size())
        throw EFormEditError(FFileName + ": the object " + Quoted(objectName) + " has no name to change");
    const auto begin = static_cast<std::size_t>(at - text.data());
    CommitWhole({begin, begin + obj.Name.size(), std::string(newName)}, path,
                [&](const TFormObject& after, const TFormObject& before) { return Renamed(after, before, newName); });
}

void TFormTextEditor::CommitWhole(
    const TSplice& splice, const std::vector<std::size_t>& path,
    const std::function<bool(const TFormObject& after, const TFormObject& before)>& same) {
    const std::string& text = Text();
    auto changed = std::make_shared<std::string>();
    changed->reserve(text.size() - (splice.End - splice.Begin) + splice.Bytes.size() + FormEditRoom);
    changed->append(text, 0, splice.Begin);
    changed->append(splice.Bytes);
    changed->append(text, splice.End);
    TFormTree reread;
    try {
        reread = ParseFormText(std::shared_ptr<const std::string>(changed), FFileName);
    } catch (const EParserError& e) {
        throw EFormEditError(FFileName + ": the edit was not made, the text would not read back: " + e.Reason);
    }
    if (!SameFormObjectAt(reread.Root(), FTree->Root(), path, same))
        throw EFormEditError(FFileName + ": the edit was not made, the text would read back otherwise");
    if (FJournal != nullptr)
        FJournal->push_back({splice.Begin, text.substr(splice.Begin, splice.End - splice.Begin), splice.Bytes});
    FTree = std::move(reread);
    FChildren.reset();
    FOwn = std::move(changed);
    FGiven.reset();
    FModified = true;
}

void TFormTextEditor::Commit(TFormTree& tree, const TSplice& splice, const std::vector<std::size_t>& path,
                             const std::vector<TFormProperty>& expected) {
    const std::string& text = Text();
    const TFormObject& obj = FormObjectAt(tree.Root(), path);
    const std::size_t objectBegin = obj.Span.Begin;
    const std::size_t newSize = text.size() - (splice.End - splice.Begin) + splice.Bytes.size();
    const auto refused = [&](const std::string& reason) {
        return EFormEditError(FFileName + ": the edit was not made, the text would not read back: " + reason);
    };
    const auto otherwise = [&] {
        return EFormEditError(FFileName + ": the edit was not made, the text would read back otherwise");
    };
    // Nodes keep 32-bit offsets, as the parser says of a whole text.
    if (newSize >= std::numeric_limits<std::uint32_t>::max())
        throw refused("the text is larger than 4 GiB");

    // The bytes before the object and after it stay, and the object's own begin with its header
    // and end with its `end`: when its new text reads as one object, the whole text reads as the
    // old tree with that object in its place.
    std::string probe;
    probe.reserve(path.size() * (EnclosingHeader.size() + EnclosingEnd.size()) + obj.Span.End - objectBegin +
                  splice.Bytes.size() + 1);
    for (std::size_t i = 0; i < path.size(); ++i)
        probe += EnclosingHeader;
    const std::size_t probeBegin = probe.size();
    probe.append(text, objectBegin, splice.Begin - objectBegin);
    probe += splice.Bytes;
    probe.append(text, splice.End, obj.Span.End - splice.End);
    const std::size_t probeEnd = probe.size();
    for (std::size_t i = 0; i < path.size(); ++i)
        probe += EnclosingEnd;
    probe += '\n';
    TFormTree reread;
    try {
        reread = ParseFormText(std::move(probe), FFileName);
    } catch (const EParserError& e) {
        throw refused(e.Reason);
    }
    const TFormObject* edited = EditedObjectOfProbe(reread.Root(), path.size(), probeBegin, probeEnd, obj, expected);
    if (edited == nullptr)
        throw otherwise();

    // The object's new properties go into the whole tree's arena; their views of the probe are
    // moved to the text below. A part is left behind, and lets go of the text first.
    const bool whole = FTree.has_value() && &tree == &*FTree;
    TReadBackObject readBack;
    if (whole)
        readBack = CopyReadBackObject(*edited, reread, probeBegin, FTree->Arena());
    else
        tree.ReplaceText(nullptr);

    if (FJournal != nullptr)
        FJournal->push_back({splice.Begin, text.substr(splice.Begin, splice.End - splice.Begin), splice.Bytes});
    const char* oldText = text.data();
    const std::size_t oldSize = text.size();
    if (FOwn == nullptr || FOwn.use_count() > (FTree ? 2 : 1)) {
        // Others read these bytes too (the holder of a shared text, a copy of this tree): they
        // stay for them, and the editor goes on with a text of its own, with room to grow.
        auto changed = std::make_shared<std::string>();
        changed->reserve(newSize + FormEditRoom);
        changed->append(text, 0, splice.Begin);
        changed->append(splice.Bytes);
        changed->append(text, splice.End);
        FOwn = std::move(changed);
        FGiven.reset();
    } else {
        FOwn->replace(splice.Begin, splice.End - splice.Begin, splice.Bytes);
    }
    if (whole) {
        const std::int64_t delta =
            static_cast<std::int64_t>(splice.Bytes.size()) - static_cast<std::int64_t>(splice.End - splice.Begin);
        PlaceEditedObject(*FTree, path, readBack, objectBegin,
                          {oldText, oldSize, FOwn->data(), static_cast<std::uint32_t>(splice.End), delta}, FOwn);
    } else if (FChildren) {
        MoveChildren(splice.End, static_cast<std::int64_t>(splice.Bytes.size()) -
                                     static_cast<std::int64_t>(splice.End - splice.Begin));
    }
    FModified = true;
}
