#pragma once
// One load into one root: reads one or more descriptions (an ancestor's, then the
// descendant's), each whole or as its stream gives its root's children, then resolves the
// component references and calls Loaded. The descriptions must outlive the reader, which
// keeps pointers into them until the references are resolved.
//
// Its work stands in a file for each part: the run over the descriptions (FormReader.cpp),
// objects and their children (FormReaderObjects.cpp), properties, collections and
// references (FormReaderProperties.cpp), what it keeps for later (FormReaderKept.cpp). What
// has state of its own is a part apart: the conversion of values, the references waiting for
// the whole tree, the components loading, the report's entries.
#include "platform/classes/Component.h"
#include "platform/classes/StandIn.h"
#include "platform/forms/FormFixups.h"
#include "platform/forms/FormLoadErrors.h"
#include "platform/forms/FormLoadNames.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormLoadingComponents.h"
#include "platform/forms/FormReportEntries.h"
#include "platform/forms/FormTree.h"
#include "platform/forms/FormValueConversion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace FormLoad {

inline bool IsComponentClass(TClass cls) {
    return cls != nullptr && cls->Factory && cls->InheritsFrom(TComponent::StaticClass());
}

class TFormReader {
public:
    TFormReader(TComponent& root, const TLoadOptions& options);

    // The description, its file name and text like its tree, outlives the reader. last is
    // whether it is the module's own: the values an ancestor's keeps belong to the ancestor's
    // module, which reports them itself.
    void Read(const TFormDescription& description, bool last);
    void Finish();
    // After an error: the components stay where they are (owned by the root) but are no
    // longer loading, and none gets Loaded.
    void Abandon();

private:
    bool Tolerant() const { return FOptions.Report != nullptr; }
    [[noreturn]] void Fail(TFormSpan span, const std::string& reason) const { FormLoad::Fail(FPlace, span, reason); }
    int LineOf(TFormSpan span) const { return FPlace.Tree->Line(span.Begin); }
    [[noreturn]] void Unmodelled(TFormSpan span, TKeptReason reason, const std::string& message,
                                 TClass cls = nullptr) const {
        FormLoad::Unmodelled(Tolerant(), FPlace, span, reason, message, cls);
    }
    template <class F> [[gnu::always_inline]] void AtPlace(TFormSpan span, F&& action) const {
        FormLoad::AtPlace(FPlace, span, std::forward<F>(action));
    }
    template <class F> [[gnu::always_inline]] void Apply(const TPropInfo& prop, TFormSpan span, F&& set) const {
        FormLoad::Apply(Tolerant(), FPlace, prop, span, std::forward<F>(set));
    }
    void StartLoading(TComponent& component, TFormSpan header, bool made = false) {
        FLoading.Start(component, header, FPlaces, FPlace, made);
    }

    // Objects and their children (FormReaderObjects.cpp).
    void ReadRoot(const TFormObject& tree);
    void ReadChild(TComponent& enclosing, TComponent& scope, const TFormObject& node);
    void ReadFrameModule(TComponent& frame, const TFormObject& node, std::size_t entry, const IStandIn* standIn);
    TComponent& ScopeBelowStandIn(TComponent& standIn, TComponent& scope, const TFormObject& node);
    void NameChild(TComponent& child, TComponent& scope, const TFormObject& node, std::uint64_t hash);
    [[gnu::always_inline]] inline TComponent* CreateChild(const TFormObject& node, TComponent& scope, bool& standIn);
    [[gnu::always_inline]] inline TClass RegisteredClass(std::string_view name);
    [[gnu::always_inline]] inline bool RootHasFields();
    [[gnu::always_inline]] inline void AssignField(TComponent& child, const TFormObject& node, bool standIn);

    // Properties, collections and references (FormReaderProperties.cpp).
    void ReadProperties(TObject& object, const TFormRange<TFormProperty>& properties, std::size_t entry,
                        const IStandIn* standIn);
    [[gnu::always_inline]] inline void ReadEach(TObject& object, const TFormRange<TFormProperty>& properties,
                                                std::size_t entry, const IStandIn* standIn);
    // False when a tolerant load keeps the value because the class has no such property
    // (FMissing says why).
    bool ReadProperty(TObject& object, const TFormProperty& property);
    [[gnu::noinline]] const TPropInfo* LookUpProperty(TObject*& holder, const TFormProperty& property);
    [[noreturn, gnu::cold, gnu::noinline]] void ReadOnly(const TPropInfo& prop, const TFormProperty& property) const;
    [[gnu::always_inline]] inline const TPropInfo* FoundProperty(TClass cls, std::string_view name) const;
    const TPropInfo* FindProperty(TObject& holder, std::string_view name, const TFormProperty& property) const;
    TObject* GetObject(TObject& holder, const TPropInfo& prop, TFormSpan span) const;

    void ReadObjectProperty(TObject& holder, const TPropInfo& prop, const TFormProperty& property);
    void ReadCollection(TObject& holder, const TPropInfo& prop, const TFormProperty& property);

    // What it keeps for later (FormReaderKept.cpp).
    bool WrittenAsSpan(const TFormValue& value) const;
    std::string Written(const TFormValue& value) const;
    std::string KeptName(std::string_view name) const;
    void Keep(std::size_t entry, const TFormProperty& property, TKeptReason reason, TClass cls, std::string why = {});
    void AddFixup(TObject& holder, const TPropInfo& prop, const TFormProperty& property);

    // Of FindProperty: a property found for a class under a name spelt as the property's own.
    struct TFoundProperty {
        TClass Class = nullptr;
        const TPropInfo* Prop = nullptr;
        bool operator==(const TFoundProperty&) const = default;
    };
    mutable TNameCache<TFoundProperty> FFoundProperties;
    // Of a tolerant load: why the property FindProperty found none of is kept.
    mutable TKeptAsWritten FMissing{TKeptReason::NotAProperty};
    // Of RegisteredClass, likewise.
    TNameCache<TClass> FFoundClasses;

    int FRootHasFields = -1; // not yet asked
    TComponent& FRoot;
    const TLoadOptions& FOptions;
    // The description being read: the caller's, which the lists of the load point to.
    TPlace FPlace{nullptr, nullptr};
    TPlaces FPlaces;
    TFormValueConverter FConvert;
    TLoadingComponents FLoading;
    TFormFixups FFixups;
    TReportEntries FEntries;
    bool FStreaming = false;
    // The collection items the properties being read sit in, outermost first.
    std::vector<const TObject*> FItemScope;
    // Of a tolerant load: the entry and the collection items (outermost first) of the
    // properties being read, and the scope their references see first.
    std::size_t FEntry = std::string::npos;
    struct TItemPlace {
        std::string_view Property; // the collection's, as the description names it
        std::size_t Index;
    };
    std::vector<TItemPlace> FItemPlaces;
    TComponent* FScope = nullptr;
    bool FRecordKept = true;
    // The descriptions of the frames' own modules (their file names are pointed to until the
    // references are resolved), and the frame classes being read now, innermost last.
    std::deque<std::vector<TFormDescription>> FFrameDescriptions;
    std::vector<std::string> FFrameClasses;
    // The stand-ins that own their children's names (ScopeBelowStandIn).
    std::unordered_set<const TComponent*> FNameOwners;
};

} // namespace FormLoad
