/*
 * Applies descriptions to one root, an ancestor's before the descendant's, queueing component
 * references until Finish; Abandon ends a failed load instead.
 */
#include "platform/forms/FormReader.h"

#include "platform/forms/FormParser.h"

namespace FormLoad {

TFormReader::TFormReader(TComponent& root, const TLoadOptions& options)
    : FRoot(root), FOptions(options), FConvert(root, options.Report != nullptr, FPlace), FEntries(options.Report) {}

void TFormReader::Read(const TFormDescription& description, bool last) {
    FPlace = TPlace{description.Tree, &description.FileName};
    FRecordKept = last;
    FStreaming = description.Stream != nullptr;
    ReadRoot(description.Tree->Root());
    // A streamed root comes without its children, so ReadRoot made none; each is read here before
    // Next drops its nodes.
    if (description.Stream != nullptr)
        while (const TFormObject* child = description.Stream->Next()) {
            FPlace = TPlace{description.Tree, &description.FileName};
            ReadChild(FRoot, FRoot, *child);
            if (description.Read)
                description.Read(*child);
        }
}

void TFormReader::Finish() {
    // References are resolved first, so that a component's Loaded can already follow them.
    FFixups.Resolve(FRoot, FOptions, FPlaces);
    FLoading.CallLoaded(FPlaces);
}

void TFormReader::Abandon() { FLoading.Abandon(); }

} // namespace FormLoad
