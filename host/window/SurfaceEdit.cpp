#include "host/window/SurfaceEdit.h"

#include "platform/classes/StandIn.h"

namespace {

// The values of a change, by the names the module writes them under.
std::vector<std::pair<const char*, int>> ValuesOf(const TBoundsChange& change) {
    std::vector<std::pair<const char*, int>> values{{"Left", change.Left}, {"Top", change.Top}};
    if (change.Width)
        values.emplace_back("Width", *change.Width);
    if (change.Height)
        values.emplace_back("Height", *change.Height);
    return values;
}

} // namespace

void ChangeBounds(TDesignSession& session, const std::vector<TBoundsChange>& changes) {
    TModuleDocument& document = session.Document();
    std::vector<TComponent*> known;
    for (const TBoundsChange& change : changes) {
        const TLoadedObject* object = document.ObjectOf(change.Component);
        if (object != nullptr && object->Known) {
            known.push_back(change.Component);
            continue;
        }
        // A stand-in's own lines are its values: what differs is written, the rest stays.
        const std::string name = document.Designer()->GetComponentName(change.Component);
        for (const auto& [property, value] : ValuesOf(change))
            document.Editor().SetValue(name, property, TFormValue::OfInteger(value));
    }
    // As the environment's designer does after a move: the module is modified.
    struct TModified {
        TModuleDocument& Document;
        ~TModified() { Document.Designer()->Modified(); }
    } modified{document};
    if (known.empty())
        return;
    session.Change(known, [&] {
        for (const TBoundsChange& change : changes) {
            const TLoadedObject* object = document.ObjectOf(change.Component);
            if (object == nullptr || !object->Known)
                continue;
            for (const auto& [property, value] : ValuesOf(change))
                if (const TPropInfo* prop = change.Component->ClassType()->FindProperty(property); prop && prop->Set)
                    prop->Set(*change.Component, TValue(static_cast<std::int64_t>(value)));
        }
    });
}
