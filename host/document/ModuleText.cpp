#include "host/document/ModuleText.h"

#include "platform/db/live/ConnectionClasses.h"
#include "platform/forms/ParserError.h"
#include "platform/rtl/RadixSort.h"
#include "platform/rtl/ReleasedText.h"

#include <algorithm>

TModuleText::TModuleText(std::string bytes, std::vector<std::uint64_t> blocks, std::string path,
                         const TFileVersion& version)
    : FPath(std::move(path)), FBytes(std::make_shared<std::string>(std::move(bytes))),
      FStream(std::make_unique<TFormObjectStream>(FBytes, FPath)),
      FReleased(std::make_shared<TReleasedText>(*FBytes, FPath, version, std::move(blocks))) {
    FStream->Head().UseReleasedText(FReleased);
}

TModuleText::~TModuleText() = default;

const TFormTree& TModuleText::Head() const { return FStream->Head(); }

TFormDescription TModuleText::Description() {
    return {&FStream->Head(), FPath, FStream.get(), [this](const TFormObject& child) { ChildLoaded(child); }};
}

void TModuleText::ChildLoaded(const TFormObject& child) {
    const auto index = static_cast<std::uint32_t>(FChildSpans.size());
    FChildSpans.push_back(child.Span);
    TakeInNames(child, index);
    GiveBackBehind(child);
}

void TModuleText::TakeInNames(const TFormObject& object, std::uint32_t child) {
    if (!object.Name.empty()) {
        FNamed.push_back({static_cast<std::uint32_t>(TTextHash{}(object.Name)), child});
        // A module has few classes and thousands of objects: each class is looked up once.
        auto known = FConnectionClasses.find(object.ClassName);
        if (known == FConnectionClasses.end())
            known = FConnectionClasses
                        .emplace(std::string(object.ClassName), FindConnectionClass(object.ClassName) != nullptr)
                        .first;
        if (known->second)
            FConnectionNameCopies.emplace_back(object.Name);
    }
    for (const TFormObject& inner : object.Children)
        TakeInNames(inner, child);
}

void TModuleText::GiveBackBehind(const TFormObject& child) {
    // The line of the child's end, counted on from where the load counted last while its
    // bytes are still there, lets lines be counted after the text before it is gone.
    const TFormTree& head = FStream->Head();
    FReleased->MarkLine(child.Span.End, static_cast<std::uint32_t>(head.Line(child.Span.End) - 1));
    if (FChildSpans.size() == 1)
        FGivenBackTo = child.Span.Begin;
    // What the stream passed before this child is looked at no more: the load keeps copies of
    // what it needs later. A megabyte at a time, but for a reader that checks the rest of the
    // host for views of it (BRELT_RELEASED_TEXT=poison), for which every child counts.
    constexpr std::uint32_t Batch = 1u << 20;
    if (child.Span.Begin - FGivenBackTo >= (TReleasedText::Poisoning() ? 1u : Batch)) {
        FReleased->Release(FGivenBackTo, child.Span.Begin);
        FGivenBackTo = child.Span.Begin;
    }
}

void TModuleText::LoadEnded() {
    // Nothing of the children is viewed any longer: the last ones go too.
    if (!FChildSpans.empty())
        FReleased->Release(FGivenBackTo, FChildSpans.back().End);
    FConnectionNames.assign(FConnectionNameCopies.begin(), FConnectionNameCopies.end());
    RadixSortPairs(FNamed);
    FConnectionClasses = {};
}

void TModuleText::RaiseSyntaxErrorFurtherOn() {
    const auto raiseOfWholeText = [&] {
        // The stream's error counts its line from the text's start, which may be given back by
        // then: the text is read back and parsed whole, for the same error at its true line.
        if (FReleased->ReleasedBytes() == 0)
            return;
        FReleased->RestoreAll();
        (void)ParseFormText(std::shared_ptr<const std::string>(FBytes), FPath);
    };
    try {
        if (!FStream->Ended() && !FStream->Failed())
            FStream->Finish();
    } catch (const EParserError&) {
        raiseOfWholeText();
        throw;
    }
    if (FStream->Failed())
        raiseOfWholeText();
}

bool TModuleText::ChildPasses(std::uint32_t child, TFormArena& scratch,
                              const std::function<bool(const TFormObject& child)>& test) const {
    // A child read back from the file only for the test is given back again, so that the whole
    // text never stands at once.
    const TFormSpan span = FChildSpans[child];
    scratch.Clear();
    const bool wasReleased = FReleased->Released(span.Begin, span.End);
    if (test(ParseFormObjectAt(FStream->Head(), span, scratch)))
        return true;
    if (wasReleased)
        FReleased->Release(span.Begin, span.End);
    return false;
}

TTreeExtract TModuleText::Extract(std::vector<std::uint32_t> children) const {
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    TFormTree part(FBytes, false);
    part.UseReleasedText(FReleased);
    TFormArena& arena = part.Arena();
    std::vector<TFormObject> objects;
    objects.reserve(children.size());
    for (std::uint32_t child : children)
        objects.push_back(ParseFormObjectAt(FStream->Head(), FChildSpans[child], arena));
    // The root's own nodes are the head's, which the text keeps.
    part.Root() = FStream->Head().Root();
    part.Root().Children = arena.Copy(objects);
    return TTreeExtract::Part(std::move(part));
}

namespace {

bool HoldsObjectWhere(const TFormObject& object, const std::function<bool(const TFormObject&)>& holds) {
    if (holds(object))
        return true;
    return std::any_of(object.Children.begin(), object.Children.end(),
                       [&](const TFormObject& child) { return HoldsObjectWhere(child, holds); });
}

} // namespace

TTreeExtract TModuleText::Holding(const std::vector<std::string_view>& names) const {
    std::vector<std::uint32_t> children;
    TFormArena scratch;
    for (std::string_view name : names) {
        if (name.empty())
            continue;
        const auto hash = static_cast<std::uint32_t>(TTextHash{}(name));
        // Names of one hash in the text's order: the first child that holds the name (another
        // may only share its hash).
        for (auto it = std::lower_bound(FNamed.begin(), FNamed.end(), std::pair<std::uint32_t, std::uint32_t>{hash, 0});
             it != FNamed.end() && it->first == hash; ++it)
            if (ChildPasses(it->second, scratch,
                            [&](const TFormObject& child) { return HoldsObjectNamed(child, name); })) {
                children.push_back(it->second);
                break;
            }
    }
    return Extract(std::move(children));
}

TTreeExtract TModuleText::Where(const std::function<bool(const TFormObject& object)>& holds) const {
    std::vector<std::uint32_t> children;
    TFormArena scratch;
    for (std::uint32_t i = 0; i < FChildSpans.size(); ++i)
        if (ChildPasses(i, scratch, [&](const TFormObject& child) { return HoldsObjectWhere(child, holds); }))
            children.push_back(i);
    return Extract(std::move(children));
}

const std::string& TModuleText::Whole() const {
    if (FReleased != nullptr)
        FReleased->RestoreAll();
    return *FBytes;
}

std::unique_ptr<TFormFileEditor> TModuleText::TakeForEditor() {
    // The editor reads and edits the whole text: all of it comes back, and none goes again.
    FReleased->RestoreAll();
    if (!FStream->Ended())
        return CreateFormFileEditor(std::shared_ptr<const std::string>(FBytes), FPath);
    // The text is the editor's from now on, so that an edit changes it in place rather than in
    // a copy of the module: what viewed it (the stream's head, the connections' names) is let go.
    // Where the load found the children goes with it, so that a save reads only the children
    // that hold what it writes.
    TFormChildIndex children{FStream->Head().Root().Span, std::move(FChildSpans), std::move(FNamed)};
    FStream.reset();
    FReleased.reset();
    FConnectionNames.clear();
    return CreateFormFileEditor(std::move(FBytes), FPath, std::move(children));
}
