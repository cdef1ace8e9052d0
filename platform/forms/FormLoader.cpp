#include "platform/forms/FormLoader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StandIn.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/ParserError.h"
#include "platform/rtl/ModuleList.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace {

// A place in one description: its tree (which tells the line and column) and file name.
struct TPlace {
    const TFormTree* Tree;
    const std::string* FileName;
};

[[noreturn]] void Fail(const TPlace& place, TFormSpan span, const std::string& reason) {
    throw ParserErrorAt(*place.FileName, place.Tree->Position(span.Begin), reason);
}

// Runs action and turns whatever it raises into an EParserError at span, keeping the message
// as the reason, so that an error from a setter or a constructor still names its place.
template <class F> void AtPlace(const TPlace& place, TFormSpan span, F&& action) {
    try {
        action();
    } catch (const EParserError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const Exception& e) {
        Fail(place, span, e.Message);
    } catch (const std::exception& e) {
        Fail(place, span, e.what());
    }
}

std::string Shorten(std::string_view view) {
    constexpr int MaxShown = 40;
    const std::string text(view);
    return Length(text) <= MaxShown ? text : Copy(text, 1, MaxShown) + "...";
}

std::string Str(std::string_view s) { return std::string(s); }

// Whether a and b hold the same bytes: a name of up to sixteen bytes as two words that may
// overlap, without the call of memcmp that the loader's caches would make for each property
// of a module.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (size >= 8 && size <= 16)
        return word(a.data()) == word(b.data()) && word(a.data() + size - 8) == word(b.data() + size - 8);
    if (size >= 4 && size < 8)
        return half(a.data()) == half(b.data()) && half(a.data() + size - 4) == half(b.data() + size - 4);
    return a == b;
}

// What an error message says it found instead of the value it expected.
std::string Describe(const TFormValue& value) {
    switch (value.Kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Float:
        return "a float";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Identifier:
        return "'" + Shorten(value.Text()) + "'";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::List:
        return "a list";
    case TFormValueKind::Collection:
        return "a collection";
    case TFormValueKind::Binary:
        return "binary data";
    }
    return "a value";
}

// The names of an enumeration, shortened when there are many.
std::string NameList(const TTypeInfo& type) {
    constexpr std::size_t MaxNames = 8;
    std::string list;
    for (std::size_t i = 0; i < type.EnumNames.size() && i < MaxNames; ++i)
        list += (i == 0 ? "" : ", ") + type.EnumNames[i];
    if (type.EnumNames.size() > MaxNames)
        list += ", ...";
    return list;
}

bool IsNil(const TFormValue& value) {
    return value.Kind == TFormValueKind::Identifier && SameText(value.Text(), "nil");
}

bool ClassOrAncestorNamed(TClass cls, std::string_view name) {
    for (TClass c = cls; c != nullptr; c = c->Parent)
        if (SameText(c->ClassName, name))
            return true;
    return false;
}

bool IsComponentClass(TClass cls) {
    return cls != nullptr && cls->Factory && cls->InheritsFrom(TComponent::StaticClass());
}

std::vector<std::string_view> SplitDotted(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

// The class names of the report's entries, as written, each once for the life of the process
// (an entry outlives its description), by a number that takes part of a word in the entry.
// Number n stands in the block of n's highest bit, which holds as many names as that bit is
// worth: the blocks never move, so that a name is read without the lock, from an entry that
// was made once its number was given; 0 is no name.
class TClassNames {
public:
    static constexpr int Bits = 29;

    static TClassNames& Instance() {
        static TClassNames names;
        return names;
    }

    std::string_view At(std::uint32_t number) const {
        if (number == 0)
            return {};
        const int block = std::bit_width(number) - 1;
        return FBlocks[block].load(std::memory_order_acquire)[number - (std::uint32_t{1} << block)];
    }

    // A module names a few classes, each thousands of times: the last one numbered is tried first.
    std::uint32_t NumberOf(std::string_view name) {
        if (name.empty())
            return 0;
        const std::lock_guard<std::mutex> guard(FLock);
        if (FLast != 0 && At(FLast) == name)
            return FLast;
        auto it = FNumbers.find(name);
        if (it == FNumbers.end()) {
            if (FCount + 1 >= std::uint32_t{1} << Bits)
                throw std::length_error("more class names in one process than a report entry can number");
            const std::uint32_t number = ++FCount;
            const int block = std::bit_width(number) - 1;
            const std::uint32_t first = std::uint32_t{1} << block;
            if (number == first)
                FBlocks[block].store(new std::string[first], std::memory_order_release);
            std::string& kept = FBlocks[block].load(std::memory_order_relaxed)[number - first];
            kept = name;
            it = FNumbers.emplace(kept, number).first;
        }
        FLast = it->second;
        return FLast;
    }

private:
    TClassNames() = default;

    std::mutex FLock;
    std::array<std::atomic<std::string*>, Bits> FBlocks{};
    std::unordered_map<std::string_view, std::uint32_t> FNumbers;
    std::uint32_t FCount = 0;
    std::uint32_t FLast = 0;
};

// What a tolerant load keeps instead of applying: thrown from where a strict load fails, caught
// per property.
struct TKeep {
    TKeptReason Reason;
};

// One load into one root: reads one or more trees (an ancestor's description, then the
// descendant's), then resolves the component references and calls Loaded. The trees must
// outlive the reader, which keeps pointers into them until the references are resolved.
class TFormReader {
public:
    TFormReader(TComponent& root, const TLoadOptions& options)
        : FRoot(root), FOptions(options),
          FEntriesIndexed(options.Report != nullptr ? options.Report->Objects.size() : 0) {}

    // The description, its file name and text like its tree, outlives the reader. last is
    // whether it is the module's own: the values an ancestor's keeps belong to the ancestor's
    // module, which reports them itself.
    void Read(const TFormDescription& description, bool last) {
        FPlace = TPlace{description.Tree, &description.FileName};
        FRecordKept = last;
        FStreaming = description.Stream != nullptr;
        ReadRoot(description.Tree->Root());
        if (description.Stream != nullptr)
            while (const TFormObject* child = description.Stream->Next()) {
                FPlace = TPlace{description.Tree, &description.FileName};
                ReadChild(FRoot, FRoot, *child);
                if (description.Read)
                    description.Read(*child);
            }
    }

    void Finish() {
        ResolveFixups();
        CallLoaded();
    }

    // After an error: the components stay where they are (owned by the root) but are no
    // longer loading, and none gets Loaded.
    void Abandon() {
        for (const TLoadedComponent& loaded : FLoaded)
            loaded.Component->SetLoading(false);
        FLoaded.clear();
        FLoadedSet.clear();
        FLoadedIndexed = 0;
    }

private:
    // Sixteen bytes for each of a module's thousands of components: where its header begins,
    // and its description's place in FPlaces.
    struct TLoadedComponent {
        TComponent* Component;
        std::uint32_t Header;
        std::uint32_t Place;
    };

    // A component reference waiting for the whole tree: Holder's Prop names Value's component.
    // Owner is the component whose names the reference sees first (an inline frame's own);
    // Entry says where a tolerant load keeps it when it cannot be resolved, under Name at the
    // Line, as the text at Span writes it.
    // Reference and Name are views of the text (or of a built tree's arena), never of a node: a
    // streamed description's nodes are gone by the time the references are resolved, and its
    // text may be too, so they are copies in FFixupBytes for a stream. A module
    // holds thousands, so what few need is in FFixupExtras: Extra is its index there or NoExtra.
    struct TFixup {
        TObject* Holder;
        const TPropInfo* Prop;
        TComponent* Owner;
        std::string_view Reference;
        std::string_view Name;
        TFormSpan Span;
        std::uint32_t Place; // in FPlaces
        std::uint32_t Entry; // NoEntry when not kept
        int Line;            // counted as the text is read: counting back later would index every line
        std::uint32_t Extra;
    };
    static_assert(sizeof(TFixup) <= 80, "a module holds thousands of references");
    static constexpr std::uint32_t NoEntry = UINT32_MAX;
    static constexpr std::uint32_t NoExtra = UINT32_MAX;

    // Of a reference inside collection items, or whose text is not a run of the description's:
    // Scope lists the items the property sits in, innermost last, so that clearing a
    // collection drops the references into the items it frees; Name and Text are the kept
    // value's, made when it was read.
    struct TFixupExtra {
        std::vector<const TObject*> Scope;
        std::string Name;
        std::string Text;
    };

    bool Tolerant() const { return FOptions.Report != nullptr; }

    [[noreturn]] void Fail(TFormSpan span, const std::string& reason) const { ::Fail(FPlace, span, reason); }

    int LineOf(TFormSpan span) const { return FPlace.Tree->Line(span.Begin); }

    // Where a strict load fails on a value, a tolerant one keeps the value as written.
    [[noreturn]] void Unmodelled(TFormSpan span, TKeptReason reason, const std::string& message) const {
        if (Tolerant())
            throw TKeep{reason};
        Fail(span, message);
    }

    template <class F> void AtPlace(TFormSpan span, F&& action) const {
        ::AtPlace(FPlace, span, std::forward<F>(action));
    }

    // The index of FPlace in FPlaces, which holds each description's place once: the load's
    // lists name a place by it.
    std::uint32_t PlaceIndex() {
        for (std::size_t i = FPlaces.size(); i-- > 0;)
            if (FPlaces[i].Tree == FPlace.Tree && FPlaces[i].FileName == FPlace.FileName)
                return static_cast<std::uint32_t>(i);
        FPlaces.push_back(FPlace);
        return static_cast<std::uint32_t>(FPlaces.size() - 1);
    }

    // made: the load has just created the component, so it is in none of its lists yet.
    void StartLoading(TComponent& component, TFormSpan header, bool made = false) {
        if (!made) {
            // Only a component that another description filled already can be there: the set
            // is made for those, from what the list holds, when the first one comes.
            for (; FLoadedIndexed < FLoaded.size(); ++FLoadedIndexed)
                FLoadedSet.insert(FLoaded[FLoadedIndexed].Component);
            if (FLoadedSet.contains(&component))
                return;
        }
        component.SetLoading(true);
        FLoaded.push_back({&component, header.Begin, PlaceIndex()});
    }

    static_assert(sizeof(TLoadedObject) <= 2 * sizeof(void*), "a report holds an entry for each of thousands");

    // The report's entry of the component (one per component, however many descriptions fill
    // it); npos when the load does not report. made as for StartLoading.
    std::size_t Enter(TComponent& component, const TFormObject& node, bool known, bool made = false) {
        if (!Tolerant())
            return std::string::npos;
        std::vector<TLoadedObject>& objects = FOptions.Report->Objects;
        if (!made)
            for (; FEntriesIndexed < objects.size(); ++FEntriesIndexed)
                FEntries.emplace(objects[FEntriesIndexed].Component, FEntriesIndexed);
        const auto it = made ? FEntries.end() : FEntries.find(&component);
        const bool added = it == FEntries.end();
        const std::size_t index = added ? objects.size() : it->second;
        if (added) {
            TLoadedObject entry;
            entry.Component = &component;
            entry.SetClassName(node.ClassName);
            entry.Known = known;
            // What an ancestor's description makes is inherited in the module's own, and stands
            // on none of its lines until the module's description names it.
            entry.Kind = FRecordKept ? node.Kind : TFormObjectKind::Inherited;
            entry.Line = FRecordKept ? LineOf(node.HeaderSpan) : 0;
            objects.push_back(std::move(entry));
        } else if (FRecordKept) {
            TLoadedObject& entry = objects[index];
            entry.Line = LineOf(node.HeaderSpan);
        }
        return index;
    }

    // Whether Written takes the value's text as the description writes it, which the text still
    // holds when the references are resolved.
    bool WrittenAsSpan(const TFormValue& value) const {
        return !FPlace.Tree->Binary() && !FPlace.Tree->Text().empty() && value.Span.End <= FPlace.Tree->Text().size() &&
               value.Span.Begin <= value.Span.End;
    }

    std::string Written(const TFormValue& value) const {
        if (WrittenAsSpan(value))
            return std::string(FPlace.Tree->SpanText(value.Span));
        try {
            return WriteFormValueText(value);
        } catch (const Exception&) {
            return {};
        }
    }

    // The name a kept value goes by: inside a collection item, the collections' names and the
    // items' indexes first (Params[0].DataType). Made only for what is kept: most properties
    // are applied, in thousands of items.
    std::string KeptName(std::string_view name) const {
        std::string kept;
        for (const TItemPlace& place : FItemPlaces) {
            kept += place.Property;
            kept += '[';
            kept += std::to_string(place.Index);
            kept += "].";
        }
        kept += name;
        return kept;
    }

    // The kept value's name is made only here: most properties are applied, not kept.
    void Keep(std::size_t entry, const TFormProperty& property, TKeptReason reason) {
        if (FRecordKept)
            FOptions.Report->Keep(entry, {KeptName(property.Name), Written(property.Value),
                                          LineOf(FPlace.Tree->NameSpan(property)), reason});
    }

    void ReadRoot(const TFormObject& tree) {
        if (!Tolerant() && !ClassOrAncestorNamed(FRoot.ClassType(), tree.ClassName))
            Fail(tree.HeaderSpan, "expected class " + FRoot.ClassName() + " but found " + Str(tree.ClassName));
        StartLoading(FRoot, tree.HeaderSpan);
        if (!tree.Name.empty())
            AtPlace(tree.HeaderSpan, [&] { FRoot.SetName(Str(tree.Name)); });
        const std::size_t entry = Enter(FRoot, tree, true);
        FScope = &FRoot;
        ReadProperties(FRoot, tree.Properties, entry, nullptr);
        for (const TFormObject& child : tree.Children)
            ReadChild(FRoot, FRoot, child);
    }

    // enclosing is the object whose body holds the node; scope owns the components it makes
    // and names those an `inherited` node fills: the root, or an inline frame.
    void ReadChild(TComponent& enclosing, TComponent& scope, const TFormObject& node) {
        TComponent* child = nullptr;
        bool standIn = false;
        bool made = false;
        if (node.Kind == TFormObjectKind::Inherited) {
            // It exists already, where the ancestor's description put it.
            child = node.Name.empty() ? nullptr : scope.FindComponent(Str(node.Name));
            if (child == nullptr && !Tolerant())
                Fail(node.HeaderSpan, "inherited component " + Str(node.Name) + " not found in " + FRoot.ClassName());
            if (child != nullptr && !Tolerant() && !ClassOrAncestorNamed(child->ClassType(), node.ClassName))
                Fail(node.HeaderSpan, "expected class " + child->ClassName() + " but found " + Str(node.ClassName));
            if (child != nullptr) {
                standIn = dynamic_cast<IStandIn*>(child) != nullptr;
                StartLoading(*child, node.HeaderSpan);
            }
        }
        if (child == nullptr) {
            // Without its ancestor's description, an inherited component is made here, as a
            // stand-in when its class is unknown.
            const std::uint64_t nameHash = node.Name.empty() ? 0 : scope.PrefetchName(node.Name);
            child = CreateChild(node, scope, standIn);
            made = true;
            if (!node.Name.empty())
                AtPlace(node.HeaderSpan, [&] { child->SetName(Str(node.Name), nameHash); });
            AtPlace(node.HeaderSpan, [&] { child->SetParentComponent(&enclosing); });
        }
        const std::size_t entry = Enter(*child, node, !standIn, made);
        if (&scope == &FRoot)
            AssignField(*child, node, standIn);
        auto* standInOf = standIn ? dynamic_cast<IStandIn*>(child) : nullptr;
        if (node.Kind == TFormObjectKind::Inline && FOptions.FrameDescriptions && (!standIn || standInOf != nullptr))
            ReadFrameModule(*child, node, entry, standInOf);
        FScope = &scope;
        if (!standIn || standInOf != nullptr)
            ReadProperties(*child, node.Properties, entry, standInOf);
        // An inline frame's children are named in the frame's own scope, as its own module
        // names them.
        TComponent& childScope = node.Kind == TFormObjectKind::Inline ? *child : scope;
        if (!node.Children.empty())
            AtPlace(node.HeaderSpan, [&] { child->ExpectChildren(node.Children.size()); });
        for (const TFormObject& grandChild : node.Children)
            ReadChild(*child, childScope, grandChild);
    }

    // What the frame's own module holds goes in first, in the frame's own scope; its values are
    // that module's, not kept here. A frame that places itself, however deep, is not read again.
    void ReadFrameModule(TComponent& frame, const TFormObject& node, std::size_t entry, const IStandIn* standIn) {
        if (std::any_of(FFrameClasses.begin(), FFrameClasses.end(),
                        [&](const std::string& c) { return SameText(c, node.ClassName); }))
            return;
        FFrameDescriptions.push_back(FOptions.FrameDescriptions(node, frame));
        const TPlace place = FPlace;
        const bool recordKept = FRecordKept;
        FFrameClasses.push_back(Str(node.ClassName));
        for (const TFormDescription& description : FFrameDescriptions.back()) {
            FPlace = TPlace{description.Tree, &description.FileName};
            FRecordKept = false;
            FScope = &frame;
            ReadProperties(frame, description.Tree->Root().Properties, entry, standIn);
            for (const TFormObject& child : description.Tree->Root().Children)
                ReadChild(frame, frame, child);
        }
        FFrameClasses.pop_back();
        FPlace = place;
        FRecordKept = recordKept;
    }

    TComponent* CreateChild(const TFormObject& node, TComponent& scope, bool& standIn) {
        TClass cls = RegisteredClass(node.ClassName);
        if ((cls == nullptr || !IsComponentClass(cls)) && Tolerant() && FOptions.CreateStandIn) {
            TComponent* made = nullptr;
            AtPlace(node.HeaderSpan, [&] { made = FOptions.CreateStandIn(node, scope); });
            if (made == nullptr)
                Fail(node.HeaderSpan, "class " + Str(node.ClassName) + " not found");
            standIn = true;
            FStandIns.insert(made);
            StartLoading(*made, node.HeaderSpan, true);
            return made;
        }
        if (cls == nullptr) {
            if (FOptions.FallbackClass == nullptr)
                Fail(node.HeaderSpan, "class " + Str(node.ClassName) + " not found");
            cls = FOptions.FallbackClass;
            standIn = true;
        }
        if (!IsComponentClass(cls))
            Fail(node.HeaderSpan, cls->ClassName + " is not a component class");
        TObject* made = nullptr;
        AtPlace(node.HeaderSpan, [&] { made = cls->Factory(&scope); });
        auto* component = ObjectCast<TComponent>(made);
        if (component == nullptr) {
            delete made;
            Fail(node.HeaderSpan, cls->ClassName + " is not a component class");
        }
        if (standIn)
            FStandIns.insert(component);
        StartLoading(*component, node.HeaderSpan, true);
        return component;
    }

    // A module names the same few classes thousands of times, spelt as the classes spell
    // themselves: the class found last for a spelling is compared with it byte for byte before
    // the registry is asked, which would hash the name and make a string of it.
    TClass RegisteredClass(std::string_view name) {
        TClass& found = FFoundClasses[NameSlot(name, 0)];
        if (found != nullptr && SameBytes(found->ClassName, name))
            return found;
        TClass cls = GetClass(Str(name));
        if (cls != nullptr)
            found = cls;
        return cls;
    }

    // Whether the root's class or one of its ancestors publishes a field: a user's module
    // designs as a class that publishes none (TDataModule), and each of its thousands of
    // children would otherwise search every class of the lineage for one.
    bool RootHasFields() {
        if (FRootHasFields < 0) {
            FRootHasFields = 0;
            for (TClass c = FRoot.ClassType(); c != nullptr; c = c->Parent)
                if (!c->Fields.empty())
                    FRootHasFields = 1;
        }
        return FRootHasFields == 1;
    }

    void AssignField(TComponent& child, const TFormObject& node, bool standIn) {
        if (node.Name.empty() || !RootHasFields())
            return;
        const TFieldInfo* field = FRoot.ClassType()->FindField(node.Name);
        if (field == nullptr)
            return;
        if (field->FieldClass != nullptr && !child.InheritsFrom(field->FieldClass)) {
            // A stand-in's real class is unknown: the field stays empty rather than fail.
            if (standIn)
                return;
            Fail(node.HeaderSpan, "field " + field->Name + " is " + field->FieldClass->ClassName +
                                      " but the object is " + child.ClassName());
        }
        AtPlace(node.HeaderSpan, [&] { field->Assign(FRoot, &child); });
    }

    // entry is the report's entry of the component the properties belong to (npos for a strict
    // load); a stand-in applies only what it models and keeps the rest.
    void ReadProperties(TObject& object, const TFormRange<TFormProperty>& properties, std::size_t entry,
                        const IStandIn* standIn) {
        for (const TFormProperty& property : properties) {
            if (!Tolerant()) {
                ReadProperty(object, property);
                continue;
            }
            if (standIn != nullptr && !standIn->ModelsProperty(Str(property.Name.substr(0, property.Name.find('.'))))) {
                Keep(entry, property, TKeptReason::UnknownClass);
                continue;
            }
            FEntry = entry;
            FPendingEvent = false;
            try {
                ReadProperty(object, property);
            } catch (const TKeep& keep) {
                Keep(entry, property, keep.Reason);
                continue;
            }
            if (FPendingEvent)
                Keep(entry, property, TKeptReason::Event);
        }
    }

    void ReadProperty(TObject& object, const TFormProperty& property) {
        TObject* holder = &object;
        // Most names are of a property of the object's class that was found before under the
        // same spelling; a property's name has no dot, so such a name needs no search for one.
        const TPropInfo* prop = FoundProperty(object.ClassType(), property.Name);
        if (prop == nullptr)
            prop = LookUpProperty(holder, property);
        const TTypeInfo& type = *prop->PropType;
        if (type.Kind == TTypeKind::tkClass) {
            ReadObjectProperty(*holder, *prop, property);
            return;
        }
        if (prop->IsReadOnly())
            ReadOnly(*prop, property);
        const TFormValue& value = property.Value;
        switch (type.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
            if (const auto set = prop->Direct.Ordinal) {
                const std::int64_t ordinal = ConvertOrdinal(*prop, value);
                Apply(*prop, value.Span, [&] { set(*prop, *holder, ordinal); });
                return;
            }
            break;
        case TTypeKind::tkString:
        case TTypeKind::tkBinary:
            if (const auto set = prop->Direct.Text) {
                const std::string_view text = ConvertText(*prop, value);
                Apply(*prop, value.Span, [&] { set(*prop, *holder, text); });
                return;
            }
            break;
        default:
            break;
        }
        SetValue(*holder, *prop, value.Span, Convert(*prop, value));
    }

    // The property a name met the first time names, dotted or not, and in holder the object
    // that has it. Apart from ReadProperty, which runs for each of a module's values.
    [[gnu::noinline]] const TPropInfo* LookUpProperty(TObject*& holder, const TFormProperty& property) {
        // Most names have no dot either: they are looked up as they stand, with no parts made.
        std::vector<std::string_view> parts;
        if (std::find(property.Name.begin(), property.Name.end(), '.') != property.Name.end())
            parts = SplitDotted(property.Name);
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const TPropInfo* outer = FindProperty(*holder, parts[i], property);
            if (outer->PropType->Kind != TTypeKind::tkClass)
                Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Unconvertible,
                           "property " + outer->Name + " of " + holder->ClassName() + " is not an object");
            TObject* inner = GetObject(*holder, *outer, FPlace.Tree->NameSpan(property));
            if (inner == nullptr)
                Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Unconvertible,
                           "property " + outer->Name + " of " + holder->ClassName() + " holds no object");
            holder = inner;
        }
        return FindProperty(*holder, parts.empty() ? property.Name : parts.back(), property);
    }

    [[noreturn, gnu::cold, gnu::noinline]] void ReadOnly(const TPropInfo& prop, const TFormProperty& property) const {
        Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::Rejected, "property " + prop.Name + " is read-only");
    }

    // What FindProperty found last for a name of cls spelt as name is, or null.
    const TPropInfo* FoundProperty(TClass cls, std::string_view name) const {
        const TFoundProperty& found = FFoundProperties[NameSlot(name, reinterpret_cast<std::uintptr_t>(cls))];
        return found.Class == cls && SameBytes(found.Prop->Name, name) ? found.Prop : nullptr;
    }

    const TPropInfo* FindProperty(TObject& holder, std::string_view name, const TFormProperty& property) const {
        TClass cls = holder.ClassType();
        // A module names the same few properties of the same few classes over and over, spelt
        // as the class spells them: such a name is compared with the property found last for
        // its class and spelling, byte for byte, before the class's table is asked.
        TFoundProperty& found = FFoundProperties[NameSlot(name, reinterpret_cast<std::uintptr_t>(cls))];
        if (found.Class == cls && SameBytes(found.Prop->Name, name))
            return found.Prop;
        const TPropInfo* prop = cls->FindProperty(name);
        if (prop == nullptr)
            Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::NotPublished,
                       "property " + Str(name) + " does not exist in " + holder.ClassName());
        if (prop->PropType == nullptr)
            Unmodelled(FPlace.Tree->NameSpan(property), TKeptReason::NotPublished,
                       "property " + prop->Name + " of " + holder.ClassName() + " has no type information");
        found = {cls, prop};
        return prop;
    }

    // Where the caches below keep what they found for a name of an owner (a class, a type):
    // from the owner's address, the name's size and its first and last eight bytes (its
    // whole, for most names), mixed by a multiply whose high bits give the slot. Names that
    // share a size and their ends (TWideMemoField, TDateTimeField) would share a slot and
    // push each other out, thousands of times.
    static std::size_t NameSlot(std::string_view name, std::uintptr_t owner) {
        const std::size_t size = name.size();
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (size >= 8) {
            std::memcpy(&first, name.data(), 8);
            std::memcpy(&last, name.data() + size - 8, 8);
        } else if (size >= 4) {
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            std::memcpy(&a, name.data(), 4);
            std::memcpy(&b, name.data() + size - 4, 4);
            first = a;
            last = b;
        } else {
            for (const char c : name)
                first = first << 8 | static_cast<unsigned char>(c);
        }
        constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
        std::uint64_t key = (owner ^ size) * Multiplier;
        key = (std::rotl(key, 23) ^ first) * Multiplier;
        key = (std::rotl(key, 23) ^ last) * Multiplier;
        return static_cast<std::size_t>(key >> (64 - FoundSlotBits));
    }
    static constexpr int FoundSlotBits = 7;
    static constexpr std::size_t FoundSlots = std::size_t{1} << FoundSlotBits;

    // The ordinal of an enumeration's name, as TTypeInfo::EnumValue finds it; a name spelt as
    // the type spells it is remembered, as a module sets the same few values thousands of
    // times and the type may have fifty names (the field types).
    int EnumOrdinal(const TTypeInfo& type, std::string_view name) const {
        TFoundOrdinal& found = FFoundOrdinals[NameSlot(name, reinterpret_cast<std::uintptr_t>(&type))];
        if (found.Type == &type && SameBytes(type.EnumNames[static_cast<std::size_t>(found.Ordinal)], name))
            return found.Ordinal;
        const int ordinal = type.EnumValue(name);
        if (ordinal >= 0 && type.EnumNames[static_cast<std::size_t>(ordinal)] == name)
            found = {&type, ordinal};
        return ordinal;
    }

    TObject* GetObject(TObject& holder, const TPropInfo& prop, TFormSpan span) const {
        TObject* inner = nullptr;
        AtPlace(span, [&] {
            TValue value = prop.Get(holder);
            if (auto* object = std::get_if<TObject*>(&value))
                inner = *object;
        });
        return inner;
    }

    // Runs set, which sets prop: what it raises is an error at span, or what a tolerant load keeps.
    template <class F> void Apply(const TPropInfo& prop, TFormSpan span, F&& set) const {
        if (Tolerant()) {
            // A value the property refuses is kept as written, as one it cannot take at all.
            try {
                set();
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                throw TKeep{TKeptReason::Rejected};
            }
            return;
        }
        AtPlace(span, [&] {
            try {
                set();
            } catch (const std::bad_variant_access&) {
                throw EPropertyError("invalid value for property " + prop.Name);
            }
        });
    }

    void SetValue(TObject& holder, const TPropInfo& prop, TFormSpan span, const TValue& value) const {
        Apply(prop, span, [&] { prop.Set(holder, value); });
    }

    void SetObject(TObject& holder, const TPropInfo& prop, TFormSpan span, TObject* object) const {
        if (const auto set = prop.Direct.Object)
            Apply(prop, span, [&] { set(prop, holder, object); });
        else
            SetValue(holder, prop, span, object);
    }

    [[noreturn]] void Mismatch(const TPropInfo& prop, const TFormValue& value, const std::string& expected) const {
        Unmodelled(value.Span, TKeptReason::Unconvertible,
                   "expected " + expected + " for " + prop.Name + " but found " + Describe(value));
    }

    // Apart from where the value is converted, which runs for each of a module's integers.
    [[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(const TPropInfo& prop, const TFormValue& value) const {
        const TTypeInfo& type = *prop.PropType;
        Fail(value.Span, "value " + IntToStr(value.Integer()) + " is out of range for " + prop.Name + " (" + type.Name +
                             ": " + IntToStr(type.MinValue) + " to " + IntToStr(type.MaxValue) + ")");
    }

    // The ordinal of an integer's or an enumeration's value (a boolean's too), written into its callers: it
    // runs for each such value of a module.
    [[gnu::always_inline]] std::int64_t ConvertOrdinal(const TPropInfo& prop, const TFormValue& value) const {
        const TTypeInfo& type = *prop.PropType;
        if (type.Kind == TTypeKind::tkInteger) {
            if (value.Kind == TFormValueKind::Integer) {
                // Never narrowed into another number: a value its type cannot hold is an error,
                // in a user's module too, for what it means cannot be kept in the component.
                if (value.Integer() < type.MinValue || value.Integer() > type.MaxValue)
                    OutOfRange(prop, value);
                return value.Integer();
            }
            std::int64_t number = 0;
            if (value.Kind == TFormValueKind::Identifier && type.IdentToInt(value.Text(), number))
                return number;
            Mismatch(prop, value, "an integer value");
        }
        const int ordinal = value.Kind == TFormValueKind::Identifier ? EnumOrdinal(type, value.Text()) : -1;
        if (ordinal < 0)
            Mismatch(prop, value, "one of " + NameList(type));
        return ordinal;
    }

    // The bytes of a string's or binary data's value, as the description holds them.
    std::string_view ConvertText(const TPropInfo& prop, const TFormValue& value) const {
        if (prop.PropType->Kind == TTypeKind::tkString) {
            if (value.Kind != TFormValueKind::String)
                Mismatch(prop, value, "a string");
            return value.Text();
        }
        if (value.Kind != TFormValueKind::Binary)
            Mismatch(prop, value, "binary data");
        return value.Bytes();
    }

    TValue Convert(const TPropInfo& prop, const TFormValue& value) const {
        const TTypeInfo& type = *prop.PropType;
        switch (type.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
            return ConvertOrdinal(prop, value);
        case TTypeKind::tkFloat:
            if (value.Kind == TFormValueKind::Float)
                return value.Float();
            if (value.Kind == TFormValueKind::Integer)
                return static_cast<double>(value.Integer());
            Mismatch(prop, value, "a number");
        case TTypeKind::tkString:
        case TTypeKind::tkBinary:
            return Str(ConvertText(prop, value));
        case TTypeKind::tkSet:
            return ConvertSet(prop, value);
        case TTypeKind::tkMethod:
            return ConvertMethod(prop, value);
        case TTypeKind::tkClass:
        case TTypeKind::tkUnknown:
            break;
        }
        Unmodelled(value.Span, TKeptReason::Unconvertible,
                   "property " + prop.Name + " has a type that descriptions cannot set");
    }

    TValue ConvertSet(const TPropInfo& prop, const TFormValue& value) const {
        const TTypeInfo* element = prop.PropType->ElementType;
        if (element == nullptr)
            Unmodelled(value.Span, TKeptReason::Unconvertible, "property " + prop.Name + " has no element type");
        if (value.Kind != TFormValueKind::Set)
            Mismatch(prop, value, "a set of " + NameList(*element));
        TSetValue set;
        for (const std::string_view item : value.SetItems()) {
            int ordinal = element->EnumValue(item);
            if (ordinal < 0 || ordinal >= 64)
                Unmodelled(value.Span, TKeptReason::Unconvertible,
                           "expected a set of " + NameList(*element) + " for " + prop.Name + " but found '" +
                               Shorten(item) + "'");
            set.Bits |= std::uint64_t{1} << ordinal;
        }
        return set;
    }

    TValue ConvertMethod(const TPropInfo& prop, const TFormValue& value) const {
        if (value.Kind != TFormValueKind::Identifier)
            Mismatch(prop, value, "a method name");
        if (IsNil(value))
            return TNotifyEvent{};
        const TMethodInfo* method = FRoot.ClassType()->FindMethod(value.Text());
        if (method == nullptr) {
            if (!Tolerant())
                Fail(value.Span, "method " + Str(value.Text()) + " not found in " + FRoot.ClassName());
            // The method is the user's unit's: the event keeps its name, and the report says so.
            TNotifyEvent named;
            named.MethodName = value.Text();
            FPendingEvent = true;
            return named;
        }
        TNotifyEvent event;
        TComponent* root = &FRoot;
        event.Code = [root, method](TObject* sender) { method->Invoke(*root, sender); };
        event.MethodName = method->Name;
        return event;
    }

    void ReadObjectProperty(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
        TClass cls = prop.PropType->ClassType;
        const TFormValue& value = property.Value;
        if (cls != nullptr && cls->InheritsFrom(TCollection::StaticClass())) {
            ReadCollection(holder, prop, property);
        } else if (cls != nullptr && cls->InheritsFrom(TComponent::StaticClass())) {
            if (prop.IsReadOnly())
                ReadOnly(prop, property);
            if (value.Kind != TFormValueKind::Identifier)
                Mismatch(prop, value, "a component name");
            if (IsNil(value))
                SetObject(holder, prop, value.Span, nullptr);
            else if (value.Text().find('.') != std::string_view::npos && !Tolerant())
                Fail(value.Span, "reference to another module " + Str(value.Text()) + " is not supported");
            else
                AddFixup(holder, prop, property);
        } else {
            Unmodelled(value.Span, TKeptReason::Unconvertible, prop.Name + " must be set through its own properties");
        }
    }

    void AddFixup(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
        const TFormValue& value = property.Value;
        const bool kept = Tolerant() && FRecordKept && FEntry != std::string::npos;
        std::uint32_t extra = NoExtra;
        if (!FItemScope.empty() || (kept && !WrittenAsSpan(value))) {
            extra = static_cast<std::uint32_t>(FFixupExtras.size());
            FFixupExtras.push_back(
                {FItemScope, kept ? KeptName(property.Name) : std::string(), kept ? Written(value) : std::string()});
        }
        // A streamed description's text may be given back behind the stream (ReleasedText.h)
        // before the references are resolved: they keep their own copies of its bytes.
        const std::string_view reference = FStreaming ? FFixupBytes.Keep(value.Text()) : value.Text();
        const std::string_view name = FStreaming ? FFixupBytes.Keep(property.Name) : property.Name;
        FFixups.push_back({&holder, &prop, FScope, reference, name, value.Span, PlaceIndex(),
                           kept ? static_cast<std::uint32_t>(FEntry) : NoEntry,
                           kept ? LineOf(FPlace.Tree->NameSpan(property)) : 0, extra});
    }

    void ReadCollection(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
        const TFormValue& value = property.Value;
        if (value.Kind != TFormValueKind::Collection)
            Mismatch(prop, value, "a collection");
        auto* collection = ObjectCast<TCollection>(GetObject(holder, prop, value.Span));
        if (collection == nullptr)
            Unmodelled(value.Span, TKeptReason::Unconvertible,
                       "property " + prop.Name + " of " + holder.ClassName() + " holds no collection");
        DropFixupsInto(*collection);
        AtPlace(value.Span, [&] { collection->Clear(); });
        const std::size_t entry = FEntry;
        const auto items = value.CollectionItems();
        collection->Reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TFormCollectionItem& source = items[i];
            TCollectionItem* item = nullptr;
            AtPlace(source.Span, [&] { item = collection->Add(); });
            FItemScope.push_back(item);
            FItemPlaces.push_back({property.Name, i});
            ReadProperties(*item, source.Properties, entry, nullptr);
            FItemPlaces.pop_back();
            FEntry = entry;
            FItemScope.pop_back();
        }
    }

    void DropFixupsInto(const TCollection& collection) {
        // A collection with no items yet, as every new component's, has no references to drop.
        if (collection.Count() == 0)
            return;
        std::vector<const TObject*> items;
        for (int i = 0; i < collection.Count(); ++i)
            items.push_back(collection.Items(i));
        std::erase_if(FFixups, [&](const TFixup& fixup) {
            if (fixup.Extra == NoExtra)
                return false;
            const std::vector<const TObject*>& scopes = FFixupExtras[fixup.Extra].Scope;
            return std::any_of(scopes.begin(), scopes.end(), [&](const TObject* scope) {
                return std::find(items.begin(), items.end(), scope) != items.end();
            });
        });
    }

    // A name in the scope of owner (an inline frame's own components first), then the root's;
    // a dotted name reaches into an inline frame (Frame1.Query1), else into another module.
    TComponent* FindReference(const TComponent* owner, std::string_view view) const {
        if (!FRoot.Name().empty() && SameText(FRoot.Name(), view))
            return &FRoot;
        const std::string name(view);
        const std::size_t dot = name.find('.');
        if (dot != std::string::npos) {
            if (TComponent* frame = FRoot.FindComponent(name.substr(0, dot)))
                if (TComponent* inner = frame->FindComponent(name.substr(dot + 1)))
                    return inner;
            return FOptions.FindExternal ? FOptions.FindExternal(name) : nullptr;
        }
        if (owner != nullptr && owner != &FRoot)
            if (TComponent* own = owner->FindComponent(name))
                return own;
        return FRoot.FindComponent(name);
    }

    bool IsStandIn(const TComponent* component) const { return FStandIns.contains(component); }

    void KeepFixup(const TFixup& fixup, TKeptReason reason) {
        if (fixup.Entry == NoEntry)
            return;
        if (fixup.Extra != NoExtra) {
            const TFixupExtra& extra = FFixupExtras[fixup.Extra];
            FOptions.Report->Keep(fixup.Entry, {extra.Name, extra.Text, fixup.Line, reason});
        } else {
            FOptions.Report->Keep(fixup.Entry, {std::string(fixup.Name), std::string(FPlace.Tree->SpanText(fixup.Span)),
                                                fixup.Line, reason});
        }
    }

    void ResolveFixups() {
        for (const TFixup& fixup : FFixups) {
            FPlace = FPlaces[fixup.Place];
            TComponent* target = FindReference(fixup.Owner, fixup.Reference);
            if (target == nullptr) {
                if (Tolerant()) {
                    KeepFixup(fixup, TKeptReason::Unresolved);
                    continue;
                }
                Fail(fixup.Span, "component " + Str(fixup.Reference) + " not found");
            }
            TClass wanted = fixup.Prop->PropType->ClassType;
            if (!target->InheritsFrom(wanted)) {
                if (Tolerant()) {
                    KeepFixup(fixup, TKeptReason::Rejected);
                    continue;
                }
                // A stand-in's real class is unknown: the reference stays empty rather than fail.
                if (IsStandIn(target))
                    continue;
                Fail(fixup.Span, fixup.Prop->Name + " cannot refer to " + target->Name() + " of class " +
                                     target->ClassName() + ": it needs a " + wanted->ClassName);
            }
            // A tolerant load keeps a reference the property refuses (SetObject raises TKeep only then).
            try {
                SetObject(*fixup.Holder, *fixup.Prop, fixup.Span, target);
            } catch (const TKeep& keep) {
                KeepFixup(fixup, keep.Reason);
            }
        }
        // What follows the load (its components' Loaded, the caller's work) no longer needs them.
        std::deque<TFixup>().swap(FFixups);
        std::vector<TFixupExtra>().swap(FFixupExtras);
        FFixupBytes = TFormArena();
    }

    // In creation order, the root first; each stops loading just before its own Loaded, so
    // that those after it in the order still read as loading.
    void CallLoaded() {
        std::vector<TLoadedComponent> loaded = std::move(FLoaded);
        FLoaded.clear();
        FLoadedSet.clear();
        FLoadedIndexed = 0;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            TComponent& component = *loaded[i].Component;
            component.SetLoading(false);
            try {
                ::AtPlace(FPlaces[loaded[i].Place], TFormSpan{loaded[i].Header, loaded[i].Header},
                          [&] { component.Loaded(); });
            } catch (...) {
                for (std::size_t j = i + 1; j < loaded.size(); ++j)
                    loaded[j].Component->SetLoading(false);
                throw;
            }
        }
    }

    // Of FindProperty: a property found for a class under a name spelt as the property's own.
    struct TFoundProperty {
        TClass Class = nullptr;
        const TPropInfo* Prop = nullptr;
    };
    mutable std::array<TFoundProperty, FoundSlots> FFoundProperties{};
    // Of RegisteredClass and EnumOrdinal, likewise.
    std::array<TClass, FoundSlots> FFoundClasses{};
    struct TFoundOrdinal {
        const TTypeInfo* Type = nullptr;
        int Ordinal = 0;
    };
    mutable std::array<TFoundOrdinal, FoundSlots> FFoundOrdinals{};

    int FRootHasFields = -1; // not yet asked
    TComponent& FRoot;
    const TLoadOptions& FOptions;
    // The description being read: the caller's, which FLoaded and FFixups point to.
    TPlace FPlace{nullptr, nullptr};
    std::vector<TPlace> FPlaces;
    std::vector<TLoadedComponent> FLoaded;
    // The components of FLoaded up to FLoadedIndexed, so that a module of thousands is not
    // searched for each one that a second description fills.
    std::unordered_set<const TComponent*> FLoadedSet;
    std::size_t FLoadedIndexed = 0;
    // In blocks rather than one run that doubles: a module holds thousands.
    std::deque<TFixup> FFixups;
    TFormArena FFixupBytes;
    bool FStreaming = false;
    std::vector<TFixupExtra> FFixupExtras;
    std::unordered_set<const TComponent*> FStandIns;
    std::vector<const TObject*> FItemScope;
    // Of a tolerant load: each component's entry in the report, the entry and the collection
    // items (outermost first) of the properties being read, and the scope their references
    // see first.
    // FEntries holds the entries this load made, up to FEntriesIndexed.
    std::unordered_map<const TComponent*, std::size_t> FEntries;
    std::size_t FEntriesIndexed = 0;
    std::size_t FEntry = std::string::npos;
    struct TItemPlace {
        std::string_view Property; // the collection's, as the description names it
        std::size_t Index;
    };
    std::vector<TItemPlace> FItemPlaces;
    TComponent* FScope = nullptr;
    // Set when the property just read was an event bound by its method's name only.
    mutable bool FPendingEvent = false;
    bool FRecordKept = true;
    // The descriptions of the frames' own modules (their file names are pointed to until the
    // references are resolved), and the frame classes being read now, innermost last.
    std::deque<std::vector<TFormDescription>> FFrameDescriptions;
    std::vector<std::string> FFrameClasses;
};

void LoadDescriptions(TComponent& root, const std::vector<TFormDescription>& descriptions,
                      const TLoadOptions& options) {
    TFormReader reader(root, options);
    try {
        for (std::size_t i = 0; i < descriptions.size(); ++i)
            reader.Read(descriptions[i], i + 1 == descriptions.size());
        reader.Finish();
    } catch (...) {
        reader.Abandon();
        throw;
    }
}

} // namespace

std::string_view TLoadedObject::ClassName() const { return TClassNames::Instance().At(FClassName); }

void TLoadedObject::SetClassName(std::string_view name) { FClassName = TClassNames::Instance().NumberOf(name); }

const std::vector<TKeptValue>& TLoadReport::KeptOf(std::size_t index) const {
    static const std::vector<TKeptValue> none;
    if (FKept.empty())
        return none;
    const auto found = FKept.find(index);
    return found == FKept.end() ? none : found->second;
}

void LoadComponentFromTree(TComponent& root, const TFormTree& tree, const std::string& fileName,
                           const TLoadOptions& options) {
    LoadDescriptions(root, {{&tree, fileName}}, options);
}

void LoadComponentFromDescriptions(TComponent& root, const std::vector<TFormDescription>& descriptions,
                                   const TLoadOptions& options) {
    LoadDescriptions(root, descriptions, options);
}

void LoadComponentFromText(TComponent& root, std::string_view text, const std::string& fileName,
                           const TLoadOptions& options) {
    const TFormTree tree = ParseFormText(std::string(text), fileName);
    LoadComponentFromTree(root, tree, fileName, options);
}

std::unique_ptr<TComponent> CreateComponentFromTree(const TFormTree& tree, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options) {
    const TPlace place{&tree, &fileName};
    const TFormObject& node = tree.Root();
    TClass cls = GetClass(Str(node.ClassName));
    if (cls == nullptr)
        Fail(place, node.HeaderSpan, "class " + Str(node.ClassName) + " not found");
    if (!IsComponentClass(cls))
        Fail(place, node.HeaderSpan, cls->ClassName + " is not a component class");
    TObject* made = nullptr;
    AtPlace(place, node.HeaderSpan, [&] { made = cls->Factory(owner); });
    std::unique_ptr<TComponent> root(dynamic_cast<TComponent*>(made));
    if (root == nullptr) {
        delete made;
        Fail(place, node.HeaderSpan, cls->ClassName + " is not a component class");
    }
    LoadComponentFromTree(*root, tree, fileName, options);
    return root;
}

std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options) {
    const TFormTree tree = ParseFormText(std::string(text), fileName);
    return CreateComponentFromTree(tree, fileName, owner, options);
}

void InitInheritedComponent(TComponent& instance) {
    // The ancestors' descriptions first, those that have one, so that the descendant's can
    // say `inherited Button1`; all of them make one load, with one Loaded per component.
    std::vector<TClass> chain{instance.ClassType()};
    for (TClass cls = instance.ClassType()->Parent; cls != nullptr && cls != TComponent::StaticClass();
         cls = cls->Parent)
        chain.insert(chain.begin(), cls);
    std::vector<TFormTree> trees;
    std::vector<std::string> fileNames;
    for (TClass cls : chain) {
        HINSTANCE module = FindClassHInstance(cls);
        std::string resourceName = UpperCase(cls->ClassName);
        std::optional<TResourceView> resource = FindResource(module, resourceName, RT_RCDATA);
        if (!resource) {
            if (cls == instance.ClassType())
                throw EResNotFound("Resource " + resourceName + " not found in module " + GetModuleName(module));
            continue;
        }
        fileNames.push_back(GetModuleName(module) + "(" + resourceName + ")");
        trees.push_back(ParseFormText(std::string(resource->Bytes()), fileNames.back()));
    }
    std::vector<TFormDescription> descriptions;
    for (std::size_t i = 0; i < trees.size(); ++i)
        descriptions.push_back({&trees[i], fileNames[i]});
    LoadDescriptions(instance, descriptions, {});
}

namespace {

// The value of the alternative that type's kind holds; another one is a value that does not
// fit the type, which no description can hold either.
template <class T> const T& ValueOfKind(const TTypeInfo& type, const TValue& value) {
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw EConvertError("a value that does not fit type " + type.Name);
}

TFormValue ComponentReference(const TComponent* component, const TComponent& root, TFormArena& arena) {
    if (component == nullptr)
        return TFormValue::OfIdentifier("nil");
    if (component->Name().empty())
        throw EConvertError("a component of class " + component->ClassName() + " without a name cannot be referred to");
    if (component == &root || component->Owner() == &root || component->Owner() == nullptr)
        return TFormValue::OfIdentifier(arena.Keep(component->Name()));
    return TFormValue::OfIdentifier(arena.Keep(component->Owner()->Name() + "." + component->Name()));
}

TFormValue ValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root, TFormArena& arena);

bool IsNestedPersistent(const TPropInfo& prop) {
    TClass cls = prop.PropType->ClassType;
    return prop.PropType->Kind == TTypeKind::tkClass &&
           (cls == nullptr ||
            !(cls->InheritsFrom(TComponent::StaticClass()) || cls->InheritsFrom(TCollection::StaticClass())));
}

// The properties of item that the loader would have to set on a new item (fresh, of the same
// class) to make it equal: those whose written value differs, nested persistents as dotted
// names. Without a new item to compare with, every value but an empty one.
void AppendItemProperties(TObject& item, TObject* fresh, const std::string& prefix, const TComponent& root,
                          std::vector<TFormProperty>& out, int depth, TFormArena& arena) {
    // Persistents do not nest this deep in any module; the bound keeps a cycle finite.
    if (depth > 16)
        return;
    for (const TPropInfo* prop : item.ClassType()->AllProperties()) {
        if (prop->PropType == nullptr)
            continue;
        if (IsNestedPersistent(*prop)) {
            auto* inner = std::get<TObject*>(prop->Get(item));
            TObject* freshInner = fresh != nullptr ? std::get<TObject*>(prop->Get(*fresh)) : nullptr;
            if (inner != nullptr)
                AppendItemProperties(*inner, freshInner, prefix + prop->Name + ".", root, out, depth + 1, arena);
            continue;
        }
        // The loader fills a collection through its getter; anything else it sets.
        const bool collection = prop->PropType->Kind == TTypeKind::tkClass && prop->PropType->ClassType != nullptr &&
                                prop->PropType->ClassType->InheritsFrom(TCollection::StaticClass());
        if (prop->IsReadOnly() && !collection)
            continue;
        TFormValue value = ValueOfProperty(*prop->PropType, prop->Get(item), root, arena);
        if (fresh != nullptr) {
            TFormArena scratch;
            if (SameFormValue(value, ValueOfProperty(*prop->PropType, prop->Get(*fresh), root, scratch)))
                continue;
        } else if (IsNil(value) || (value.Kind == TFormValueKind::String && value.Text().empty()) ||
                   (value.Kind == TFormValueKind::Collection && value.CollectionItems().empty())) {
            continue;
        }
        TFormProperty property;
        property.Name = arena.Keep(prefix + prop->Name);
        property.Value = value;
        out.push_back(property);
    }
}

TFormValue CollectionValue(const TCollection& collection, const TComponent& root, TFormArena& arena) {
    // One new item of each class met, to compare the items with.
    std::vector<std::pair<TClass, std::unique_ptr<TObject>>> fresh;
    std::vector<TFormCollectionItem> items;
    for (int i = 0; i < collection.Count(); ++i) {
        TCollectionItem* item = collection.Items(i);
        TClass cls = item->ClassType();
        auto known = std::find_if(fresh.begin(), fresh.end(), [&](const auto& entry) { return entry.first == cls; });
        if (known == fresh.end())
            known = fresh.emplace(fresh.end(), cls,
                                  cls->Factory ? std::unique_ptr<TObject>(cls->Factory(nullptr)) : nullptr);
        std::vector<TFormProperty> properties;
        AppendItemProperties(*item, known->second.get(), "", root, properties, 0, arena);
        TFormCollectionItem written;
        written.Properties = arena.Copy(properties);
        items.push_back(written);
    }
    return TFormValue::OfCollection(arena.Copy(items));
}

TFormValue ValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root, TFormArena& arena) {
    switch (type.Kind) {
    case TTypeKind::tkInteger: {
        const std::int64_t number = ValueOfKind<std::int64_t>(type, value);
        std::string ident;
        if (type.IntToIdent(number, ident))
            return TFormValue::OfIdentifier(arena.Keep(ident));
        return TFormValue::OfInteger(number);
    }
    case TTypeKind::tkEnumeration: {
        const std::int64_t ordinal = ValueOfKind<std::int64_t>(type, value);
        if (ordinal < 0 || static_cast<std::uint64_t>(ordinal) >= type.EnumNames.size())
            throw EConvertError(std::to_string(ordinal) + " is not a value of " + type.Name);
        return TFormValue::OfIdentifier(arena.Keep(type.EnumNames[static_cast<std::size_t>(ordinal)]));
    }
    case TTypeKind::tkFloat:
        return TFormValue::OfFloat(ValueOfKind<double>(type, value));
    case TTypeKind::tkString:
        return TFormValue::OfString(arena.Keep(ValueOfKind<std::string>(type, value)));
    case TTypeKind::tkBinary:
        return TFormValue::OfBinary(arena.Keep(ValueOfKind<std::string>(type, value)));
    case TTypeKind::tkSet: {
        const std::uint64_t bits = ValueOfKind<TSetValue>(type, value).Bits;
        std::vector<std::string_view> items;
        const std::size_t names = type.ElementType != nullptr ? type.ElementType->EnumNames.size() : 0;
        for (std::size_t i = 0; i < 64; ++i) {
            if ((bits & (std::uint64_t{1} << i)) == 0)
                continue;
            if (i >= names)
                throw EConvertError("element " + std::to_string(i) + " is not a value of the elements of " + type.Name);
            items.push_back(arena.Keep(type.ElementType->EnumNames[i]));
        }
        return TFormValue::OfSet(arena.Copy(items));
    }
    case TTypeKind::tkMethod: {
        const TNotifyEvent& event = ValueOfKind<TNotifyEvent>(type, value);
        if (!event)
            return TFormValue::OfIdentifier("nil");
        if (event.MethodName.empty())
            throw EConvertError("an event bound to code without a method name");
        return TFormValue::OfIdentifier(arena.Keep(event.MethodName));
    }
    case TTypeKind::tkClass: {
        TObject* object = ValueOfKind<TObject*>(type, value);
        if (object == nullptr)
            return TFormValue::OfIdentifier("nil");
        if (auto* component = dynamic_cast<TComponent*>(object))
            return ComponentReference(component, root, arena);
        if (auto* collection = dynamic_cast<TCollection*>(object))
            return CollectionValue(*collection, root, arena);
        throw EConvertError("an object of class " + object->ClassName() + " is written through its own properties");
    }
    case TTypeKind::tkUnknown:
        break;
    }
    throw EConvertError("a value of type " + type.Name + ", which descriptions cannot hold");
}

} // namespace

TFormOwnedValue FormValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root) {
    TFormOwnedValue owned;
    owned.Set(ValueOfProperty(type, value, root, owned.Arena()));
    return owned;
}
