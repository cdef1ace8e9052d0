/*
 * Edits a binary form by replacing byte ranges, so that bytes outside the edit stay as they were.
 * FData holds the bytes, FTree the objects read from them with their offsets, and FLayout where
 * the stream lies; the three must change together. SetValue and RemoveProperty go through Commit,
 * which reads back only the edited object, while AddObject and RenameObject go through
 * CommitWhole, which reads back the whole file. Either way the result is compared with what the
 * edit should give before the editor's state changes, so a refused edit leaves it as it was.
 */
#include "platform/forms/BinaryFormEditor.h"

#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormStrings.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormTreeMove.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Dotted parts of letters, digits, '_' and bytes from $80 up, none starting with a digit, as a
// text description's property names are; within a short string.
bool IsPropertyName(const std::string& name) {
    // A property name is stored after a single length byte, which can count no further than 255.
    if (name.empty() || name.size() > 255)
        return false;
    // True while the next character would begin a part. It makes a digit, a second dot or the end
    // of the name wrong at that place: "Font.Name" and "A1" pass, while "Font.", "A..B" and "1A"
    // fail.
    bool partStart = true;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (partStart)
                return false;
            partStart = true;
            continue;
        }
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !partStart))
            return false;
        partStart = false;
    }
    return !partStart;
}

// Writes the lowest bytes of the value, least significant first: 300 in 4 bytes becomes 44, 1, 0,
// 0. Higher bytes that do not fit are dropped, so callers check the range before.
void PutUnsigned(std::string& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i))));
}

// The text as a string of the given type: a UTF-16 one (count of code units) or a UTF-8 one.
std::optional<std::string> StringOfType(std::string_view text, std::uint8_t type) {
    // The type byte comes first, then a 4-byte count, then the text. The count is of bytes for
    // UTF-8 but of 16-bit units otherwise: a text of one "é" has count 2 in the first form and 1
    // in the second. A count beyond 32 bits gives no result.
    std::string out(1, static_cast<char>(type));
    if (type == static_cast<std::uint8_t>(TBinaryValueType::Utf8String)) {
        if (text.size() > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        PutUnsigned(out, text.size(), 4);
        out.append(text);
        return out;
    }
    const std::vector<std::uint16_t> units = Utf8ToUtf16(text);
    if (units.size() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    PutUnsigned(out, units.size(), 4);
    for (const std::uint16_t u : units)
        PutUnsigned(out, u, 2);
    return out;
}

// Looks into lists and collection items too, because one string of more than ASCII anywhere inside
// makes EncodeValue ask for the file's string kind.
bool HasNonAsciiString(const TFormValue& value) {
    switch (value.Kind) {
    case TFormValueKind::String:
        return !IsAsciiText(value.Text());
    case TFormValueKind::List:
        return std::any_of(value.Items().begin(), value.Items().end(), HasNonAsciiString);
    case TFormValueKind::Collection:
        for (const TFormCollectionItem& item : value.CollectionItems())
            for (const TFormProperty& prop : item.Properties)
                if (HasNonAsciiString(prop.Value))
                    return true;
        return false;
    default:
        return false;
    }
}

// An object that encloses the edited one where its bytes are read back: class T, name A, no
// properties; its children end with a zero byte after the edited object.
constexpr char EnclosingBytes[] = {1, 'T', 1, 'A', 0};
// The size is given explicitly because the bytes end in a zero that belongs to the object: it
// closes the empty property list.
constexpr std::string_view EnclosingObject(EnclosingBytes, sizeof EnclosingBytes);

} // namespace

// The tree is read from the shared buffer itself, so editor and tree hold the same bytes; Commit
// counts on that when it looks at the number of owners.
TBinaryFormEditor::TBinaryFormEditor(std::string data, std::string fileName)
    : FFileName(std::move(fileName)), FData(std::make_shared<std::string>(std::move(data))) {
    FTree = ReadBinaryForm(std::shared_ptr<const std::string>(FData), FFileName, &FLayout);
}

// An empty object is written as a stream of its own, and its bytes without the signature are
// inserted among the parent's children. The path given to CommitWhole is the parent's, since it is
// the parent that reads back changed, by one child at the index.
void TBinaryFormEditor::AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                                  std::string_view name, std::string_view className) {
    if (!IsObjectName(name) || !IsObjectName(className))
        throw EFormEditError(FFileName + ": '" + std::string(name) + ": " + std::string(className) +
                             "' cannot head an object");
    const std::vector<std::size_t> parentPath = FindEditedObject(FTree.Root(), parentName, FFileName);
    const TFormObject& parent = FormObjectAt(FTree.Root(), parentPath);
    const std::size_t index = NewChildIndex(FTree.Root(), parentPath, afterName, FFileName);
    // Before the child it goes before, else at the zero byte that ends the parent's children.
    const std::size_t at = index < parent.Children.size() ? parent.Children[index].Span.Begin : parent.Span.End - 1;
    TFormObject added;
    added.Kind = kind;
    added.Name = name;
    added.ClassName = className;
    const std::string bytes = WriteBinaryFormStream(added).substr(BinaryFormSignature.size());
    CommitWhole({at, at, bytes}, parentPath, [&](const TFormObject& after, const TFormObject& before) {
        return AddedChild(after, before, index, kind, name, className);
    });
}

void TBinaryFormEditor::RenameObject(const std::string& objectName, std::string_view newName) {
    if (!IsObjectName(newName))
        throw EFormEditError(FFileName + ": '" + std::string(newName) + "' cannot name an object");
    const std::vector<std::size_t> path = FindEditedObject(FTree.Root(), objectName, FFileName);
    const TFormObject& obj = FormObjectAt(FTree.Root(), path);
    // The header ends with the name, after its length byte.
    const std::size_t end = obj.HeaderSpan.End;
    // The range takes in the length byte, because the new name may have another length. For
    // "Edit1" with the header ending at 40, the range is 34 to 40: one length byte and five
    // characters.
    const std::size_t begin = end - obj.Name.size() - 1;
    CommitWhole({begin, end, static_cast<char>(newName.size()) + std::string(newName)}, path,
                [&](const TFormObject& after, const TFormObject& before) { return Renamed(after, before, newName); });
}

// Makes one patch on a copy of the file and reads the whole copy back. The object at the path is
// judged by the caller's function, the rest of the tree must be the same as before. Offsets in the
// patch refer to the bytes before the edit.
void TBinaryFormEditor::CommitWhole(
    const TPatch& patch, const std::vector<std::size_t>& path,
    const std::function<bool(const TFormObject& after, const TFormObject& before)>& same) {
    const std::string& data = Data();
    // Signed, since an edit may shrink the file: renaming "Edit1" to "OK" puts 3 bytes in place of
    // 6, a growth of -3.
    const auto growth =
        static_cast<std::ptrdiff_t>(patch.Bytes.size()) - static_cast<std::ptrdiff_t>(patch.End - patch.Begin);
    std::string field;
    // A wrapped stream has its size in a 4-byte field outside the stream, which must follow each
    // change of length and cannot hold more than 32 bits.
    if (FLayout.Wrapped) {
        const auto size = static_cast<std::ptrdiff_t>(FLayout.StreamEnd - FLayout.StreamBegin) + growth;
        if (size > static_cast<std::ptrdiff_t>(std::numeric_limits<std::uint32_t>::max()))
            throw EFormEditError(FFileName + ": the edit was not made, the stream would pass 4 GiB");
        PutUnsigned(field, static_cast<std::uint64_t>(size), 4);
    }
    auto changed = std::make_shared<std::string>(data);
    changed->replace(patch.Begin, patch.End - patch.Begin, patch.Bytes);
    // Uses the old offset after the patch was made, which relies on the size field lying before
    // the patch. Four bytes replace four, so nothing moves.
    if (FLayout.Wrapped)
        changed->replace(FLayout.SizeOffset, 4, field);
    TBinaryFormLayout layout;
    TFormTree reread;
    try {
        reread = ReadBinaryForm(std::shared_ptr<const std::string>(changed), FFileName, &layout);
    } catch (const EParserError& e) {
        throw EFormEditError(FFileName + ": the edit was not made, the file would not read back: " + e.Reason);
    }
    if (!SameFormObjectAt(reread.Root(), FTree.Root(), path, same))
        throw EFormEditError(FFileName + ": the edit was not made, the file would read back otherwise");
    // Recorded only once the result was accepted, and while the old bytes can still be read. An
    // entry holds an offset, the bytes before and the bytes after; the size field gets an entry of
    // its own.
    if (FJournal != nullptr) {
        FJournal->push_back({patch.Begin, data.substr(patch.Begin, patch.End - patch.Begin), patch.Bytes});
        if (FLayout.Wrapped)
            FJournal->push_back({FLayout.SizeOffset, data.substr(FLayout.SizeOffset, 4), field});
    }
    // Nothing was assigned before this point, so an exception above leaves tree, bytes and layout
    // fitting together.
    FTree = std::move(reread);
    FData = std::move(changed);
    FLayout = layout;
    FModified = true;
}

// Replaces the whole content without comparing it with the old one and without a journal entry.
// The new bytes are read before any member is assigned, so data that cannot be read leaves the
// editor as it was.
void TBinaryFormEditor::ReplaceData(std::string data) {
    auto bytes = std::make_shared<std::string>(std::move(data));
    TBinaryFormLayout layout;
    FTree = ReadBinaryForm(std::shared_ptr<const std::string>(bytes), FFileName, &layout);
    FData = std::move(bytes);
    FLayout = layout;
    FModified = true;
}

// A string that replaces a wide or UTF-8 string is written in the same kind, so that the
// file's way of storing text stays; anything else in the smallest type that holds it.
std::string TBinaryFormEditor::EncodeValue(const TFormValue& value, const TFormValue* replaced,
                                           const std::string& where) const {
    if (replaced != nullptr && replaced->Kind == TFormValueKind::String && value.Kind == TFormValueKind::String) {
        // The first byte of a value's span is its type byte, which tells how the old string was
        // stored.
        const auto type = static_cast<std::uint8_t>(Data()[replaced->Span.Begin]);
        // In a Free Pascal stream the type byte listed as Double marks a wide string, so it counts
        // as one for that origin only.
        const bool wide = type == static_cast<std::uint8_t>(TBinaryValueType::WString) ||
                          (type == static_cast<std::uint8_t>(TBinaryValueType::Double) &&
                           FLayout.Origin == TBinaryFormOrigin::FreePascal);
        // When the count would not fit, StringOfType gives nothing and the general way below is
        // tried.
        if (wide || type == static_cast<std::uint8_t>(TBinaryValueType::Utf8String))
            if (std::optional<std::string> bytes = StringOfType(value.Text(), type))
                return *bytes;
    }
    try {
        // StringKind may walk the whole tree, so it is asked only when the value holds a string of
        // more than ASCII.
        return WriteBinaryFormValue(value, HasNonAsciiString(value) ? StringKind() : TBinaryStringKind::Wide);
    } catch (const EConvertError& e) {
        throw EFormEditError(FFileName + ": cannot write the value of " + where + ": " + e.Message);
    }
}

// The first string of more than ASCII the file holds tells the kind of its others: a wide or a
// UTF-8 string, or one in the ANSI code page; a file of none gets the environment's wide ones.
TBinaryStringKind TBinaryFormEditor::StringKind() const {
    // The answer is kept after the first search, so later edits need not walk the tree again.
    if (FStringKind)
        return *FStringKind;
    std::optional<TBinaryStringKind> found;
    // A lambda cannot call itself by name, so it is passed to itself as the first argument. Once a
    // kind is found, the remaining calls return at once.
    const auto ofValue = [&](const auto& self, const TFormValue& value) -> void {
        if (found)
            return;
        if (value.Kind == TFormValueKind::String && !IsAsciiText(value.Text())) {
            switch (static_cast<TBinaryValueType>(Data()[value.Span.Begin])) {
            case TBinaryValueType::String:
            case TBinaryValueType::LString:
                // The same byte string types mean UTF-8 bytes in a Free Pascal stream and the ANSI
                // code page in others.
                found = FLayout.Origin == TBinaryFormOrigin::FreePascal ? TBinaryStringKind::Utf8Bytes
                                                                        : TBinaryStringKind::Ansi;
                break;
            case TBinaryValueType::Utf8String:
                found = TBinaryStringKind::Utf8;
                break;
            default:
                found = TBinaryStringKind::Wide;
                break;
            }
        }
        for (const TFormValue& item : value.Items())
            self(self, item);
        for (const TFormCollectionItem& item : value.CollectionItems())
            for (const TFormProperty& prop : item.Properties)
                self(self, prop.Value);
    };
    // Goes through an object's own properties before its children, so that "first" means first in
    // the tree's order.
    const auto ofObject = [&](const auto& self, const TFormObject& obj) -> void {
        for (const TFormProperty& prop : obj.Properties)
            ofValue(ofValue, prop.Value);
        for (const TFormObject& child : obj.Children)
            if (!found)
                self(self, child);
    };
    ofObject(ofObject, FTree.Root());
    FStringKind = found.value_or(TBinaryStringKind::Wide);
    return *FStringKind;
}

void TBinaryFormEditor::SetValue(const std::string& objectName, const std::string& propertyName,
                                 const TFormValue& value) {
    // A value that stands for none is not written but takes the property away.
    if (IsNoValue(value))
        return RemoveProperty(objectName, propertyName);
    const std::vector<std::size_t> path = FindEditedObject(FTree.Root(), objectName, FFileName);
    if (!IsPropertyName(propertyName))
        throw EFormEditError(FFileName + ": " + Quoted(propertyName) + " is no property name");
    const TFormObject& obj = FormObjectAt(FTree.Root(), path);
    // What the object's properties must read back as; the rest of the tree must not change.
    std::vector<TFormProperty> expectedProps(obj.Properties.begin(), obj.Properties.end());
    const std::string where = objectName + "." + propertyName;

    const TValuePlace place = PlaceOfValue(obj, propertyName);
    if (place.Current) {
        const TFormProperty& prop = obj.Properties[*place.Current];
        // Setting the value already there makes no patch and no journal entry, and does not mark
        // the form as modified.
        if (SameFormValue(prop.Value, value))
            return;
        expectedProps[*place.Current].Value = value;
        // Only the value's bytes are replaced; the property's name in front of them keeps its
        // spelling, even if the caller wrote it otherwise.
        Commit({{prop.Value.Span.Begin, prop.Value.Span.End, EncodeValue(value, &prop.Value, where)}}, path,
               expectedProps);
        return;
    }

    // A new property goes right behind its anchor, or directly after the header when there is
    // none. NewIndex gives the same place in the expected list, and the two must agree or Commit
    // refuses the edit.
    const std::size_t at = place.Anchor ? FTree.Span(obj.Properties[*place.Anchor]).End : obj.HeaderSpan.End;
    // A property is its name's length byte, the name, then the value. IsPropertyName has made sure
    // that the length fits the byte.
    std::string bytes(1, static_cast<char>(propertyName.size()));
    bytes += propertyName;
    bytes += EncodeValue(value, nullptr, where);
    TFormProperty added;
    added.Name = propertyName;
    added.Value = value;
    expectedProps.insert(expectedProps.begin() + static_cast<std::ptrdiff_t>(place.NewIndex()), std::move(added));
    Commit({{at, at, std::move(bytes)}}, path, expectedProps);
}

void TBinaryFormEditor::RemoveProperty(const std::string& objectName, const std::string& propertyName) {
    const std::vector<std::size_t> path = FindEditedObject(FTree.Root(), objectName, FFileName);
    const TFormObject& obj = FormObjectAt(FTree.Root(), path);
    std::vector<TFormProperty> expectedProps(obj.Properties.begin(), obj.Properties.end());
    std::vector<TPatch> patches;
    // Removes each property of that name, whatever its case, should the object hold several. Going
    // backwards keeps the indexes valid while erasing: with matches at 1 and 3, erasing 3 first
    // leaves 1 in place.
    for (std::size_t i = obj.Properties.size(); i-- > 0;) {
        const TFormProperty& prop = obj.Properties[i];
        if (!SameText(prop.Name, propertyName))
            continue;
        patches.push_back({FTree.Span(prop).Begin, FTree.Span(prop).End, std::string()});
        expectedProps.erase(expectedProps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A name the object does not have is no error: nothing is committed and the form is not marked
    // as modified.
    if (!patches.empty())
        Commit(std::move(patches), path, expectedProps);
}

// Needs at least one patch, and all patches must lie within the object at the path without
// overlapping. Their offsets refer to the whole file before the edit.
void TBinaryFormEditor::Commit(std::vector<TPatch> patches, const std::vector<std::size_t>& path,
                               const std::vector<TFormProperty>& expected) {
    // From the last, so that the offsets of those before stay true.
    std::sort(patches.begin(), patches.end(), [](const TPatch& a, const TPatch& b) { return a.Begin > b.Begin; });
    const std::string& data = Data();
    const TFormObject& obj = FormObjectAt(FTree.Root(), path);
    const std::size_t objectBegin = obj.Span.Begin;
    // The object's bytes as the patches leave them, read back alone: inside as many objects as
    // enclose it, so that the bound on nesting counts as in the whole stream. An object's bytes
    // hold all of it, so that when they read as one object the whole stream reads as the old
    // tree with that object in its place.
    std::string probe(BinaryFormSignature);
    for (std::size_t i = 0; i < path.size(); ++i)
        probe += EnclosingObject;
    const std::size_t probeBegin = probe.size();
    probe.append(data, objectBegin, obj.Span.End - objectBegin);
    std::ptrdiff_t growth = 0;
    for (const TPatch& patch : patches) {
        // Turns a file offset into one of the probe. With the object at 100 in the file and at 14
        // in the probe, a patch at 120 is made at 34.
        probe.replace(probeBegin + patch.Begin - objectBegin, patch.End - patch.Begin, patch.Bytes);
        growth +=
            static_cast<std::ptrdiff_t>(patch.Bytes.size()) - static_cast<std::ptrdiff_t>(patch.End - patch.Begin);
    }
    // Taken before the closing zeros are added, as the end that the edited object must read back
    // with. Each enclosing object then needs one zero to end its children.
    const std::size_t probeEnd = probe.size();
    probe.append(path.size(), '\0');
    if (FLayout.Wrapped) {
        const auto size = static_cast<std::ptrdiff_t>(FLayout.StreamEnd - FLayout.StreamBegin) + growth;
        if (size > static_cast<std::ptrdiff_t>(std::numeric_limits<std::uint32_t>::max()))
            throw EFormEditError(FFileName + ": the edit was not made, the stream would pass 4 GiB");
    }
    const auto refused = [&](const std::string& reason) {
        return EFormEditError(FFileName + ": the edit was not made, the file would not read back: " + reason);
    };
    const auto otherwise = [&] {
        return EFormEditError(FFileName + ": the edit was not made, the file would read back otherwise");
    };
    // Checked here for the whole file, because the probe holds just one object and its reading
    // cannot notice the file's size. Offsets are handed on below as 32-bit numbers.
    if (static_cast<std::ptrdiff_t>(data.size()) + growth >= std::numeric_limits<std::uint32_t>::max())
        throw refused("the file is larger than 4 GiB");
    TFormTree reread;
    try {
        // The file's origin is passed along because some type bytes mean different things by
        // origin, and the probe must be read as the file was. No layout is asked for, as the
        // probe's offsets are not the file's.
        reread = ReadBinaryForm(std::move(probe), FFileName, nullptr, FLayout.Origin);
    } catch (const EParserError& e) {
        throw refused(e.Reason);
    }
    // Reading without an error is not enough: the object must also fill exactly its range and hold
    // the expected properties.
    const TFormObject* edited = EditedObjectOfProbe(reread.Root(), path.size(), probeBegin, probeEnd, obj, expected);
    if (edited == nullptr)
        throw otherwise();

    // The bytes that changed: from the first patch's begin to the last one's end.
    const std::size_t changedBegin = patches.back().Begin;
    const std::size_t changedEnd = patches.front().End;
    // Several patches become one replacement that includes the unchanged bytes between them.
    // Removing 10 to 20 and 30 to 45 gives the range 10 to 45 and a growth of -25, so 10 bytes are
    // taken: those once at 20 to 30.
    const std::string changed =
        reread.Text().substr(probeBegin + changedBegin - objectBegin,
                             static_cast<std::size_t>(static_cast<std::ptrdiff_t>(changedEnd - changedBegin) + growth));
    // Copied into the arena of the editor's own tree, because the probe's tree ends with this
    // method.
    const TReadBackObject readBack = CopyReadBackObject(*edited, reread, probeBegin, FTree.Arena());
    std::string field;
    if (FLayout.Wrapped)
        PutUnsigned(
            field,
            static_cast<std::uint64_t>(static_cast<std::ptrdiff_t>(FLayout.StreamEnd - FLayout.StreamBegin) + growth),
            4);

    // Must come before the bytes change, since the old ones are read from them here.
    if (FJournal != nullptr) {
        FJournal->push_back({changedBegin, data.substr(changedBegin, changedEnd - changedBegin), changed});
        if (FLayout.Wrapped)
            FJournal->push_back({FLayout.SizeOffset, data.substr(FLayout.SizeOffset, 4), field});
    }
    // Remembered before the change, which may move the text to another buffer; PlaceEditedObject
    // below is given the old and the new place.
    const char* oldData = data.data();
    const std::size_t oldSize = data.size();
    // Two owners are the normal case, this editor and its own tree. Only then may the bytes be
    // changed in place, which spares copying the file for a small edit.
    if (FData.use_count() > 2) {
        // Another tree reads these bytes too (a copy of this one): they stay for it.
        auto copy = std::make_shared<std::string>();
        copy->reserve(oldSize + changed.size());
        copy->append(data, 0, changedBegin);
        copy->append(changed);
        copy->append(data, changedEnd);
        FData = std::move(copy);
    } else {
        FData->replace(changedBegin, changedEnd - changedBegin, changed);
    }
    // Outside both branches, so that the size field is also written when the bytes went into a new
    // buffer. It has a fixed width and moves nothing.
    if (FLayout.Wrapped)
        FData->replace(FLayout.SizeOffset, 4, field);
    // The tree was not read anew: the edited object is put in its place, and what lies behind the
    // changed range has moved by the growth.
    PlaceEditedObject(FTree, path, readBack, objectBegin,
                      {oldData, oldSize, FData->data(), static_cast<std::uint32_t>(changedEnd), growth}, FData);
    // Only the end moves, as the edit lies inside the stream. The next edit of a wrapped form
    // computes its size from this value.
    FLayout.StreamEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(FLayout.StreamEnd) + growth);
    FModified = true;
}
