// What the reader keeps for later: the values a tolerant load keeps as written, under the
// name and text its report gives them, and the component references, which wait for the
// whole tree (FormFixups.h).
#include "platform/forms/FormReader.h"

#include "platform/forms/FormWriter.h"

namespace FormLoad {

// Whether Written takes the value's text as the description writes it, which the text still
// holds when the references are resolved.
bool TFormReader::WrittenAsSpan(const TFormValue& value) const {
    return !FPlace.Tree->Binary() && !FPlace.Tree->Text().empty() && value.Span.End <= FPlace.Tree->Text().size() &&
           value.Span.Begin <= value.Span.End;
}

std::string TFormReader::Written(const TFormValue& value) const {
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
std::string TFormReader::KeptName(std::string_view name) const {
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

// The kept value's name is made only here: most properties are applied, not kept. cls is the
// class of the object that does not model it: a value that class writes of its own as design
// data is kept as that, whether the class is known or a stand-in's. why is an invalid value's
// (TKeptValue::Why), which is placed to its column, as it is reported as an error.
void TFormReader::Keep(std::size_t entry, const TFormProperty& property, TKeptReason reason, TClass cls,
                       std::string why) {
    if (!FRecordKept)
        return;
    const bool unmodelled = reason == TKeptReason::NotAProperty || reason == TKeptReason::NotPublished ||
                            reason == TKeptReason::UnknownClass;
    if (unmodelled && cls != nullptr && cls->WritesDesignData(property.Name))
        reason = TKeptReason::DesignData;
    TKeptValue kept{KeptName(property.Name),
                    Written(property.Value),
                    0,
                    reason,
                    reason == TKeptReason::NotAProperty ? cls : nullptr,
                    0,
                    {}};
    if (reason == TKeptReason::Invalid) {
        const TSourcePos at = FPlace.Tree->Position(FPlace.Tree->NameSpan(property).Begin);
        kept.Line = at.Line;
        kept.Column = at.Column;
        kept.Why = std::move(why);
    } else {
        kept.Line = LineOf(FPlace.Tree->NameSpan(property));
    }
    FOptions.Report->Keep(entry, std::move(kept));
}

void TFormReader::AddFixup(TObject& holder, const TPropInfo& prop, const TFormProperty& property) {
    const TFormValue& value = property.Value;
    const bool kept = Tolerant() && FRecordKept && FEntry != std::string::npos;
    // A streamed description's text may be given back behind the stream (ReleasedText.h)
    // before the references are resolved: the fixups keep their own copies of its bytes.
    const TFormFixups::TFixup fixup{&holder,
                                    &prop,
                                    FScope,
                                    value.Text(),
                                    property.Name,
                                    value.Span,
                                    FPlaces.IndexOf(FPlace),
                                    kept ? static_cast<std::uint32_t>(FEntry) : TFormFixups::NoEntry,
                                    kept ? LineOf(FPlace.Tree->NameSpan(property)) : 0};
    if (!FItemScope.empty() || (kept && !WrittenAsSpan(value)))
        FFixups.Add(
            fixup, FStreaming,
            {FItemScope, kept ? KeptName(property.Name) : std::string(), kept ? Written(value) : std::string()});
    else
        FFixups.Add(fixup, FStreaming);
}

} // namespace FormLoad
