/*
 * Describes a field definition's streamed properties and keeps nested definitions in one
 * process-wide table keyed by the definition's address. ChildDefs fills a definition's entry on
 * first request and sets its FHasChildDefs flag. The destructor and HasChildDefs test that flag
 * first, so a definition whose ChildDefs was never called touches neither the table nor its lock.
 */
#include "platform/db/FieldDef.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/FieldDefs.h"

#include <memory>
#include <mutex>
#include <unordered_map>

BRELT_ENUM_TYPEINFO(TFieldAttribute, "faHiddenCol", "faReadonly", "faRequired", "faLink", "faUnNamed", "faFixed")
BRELT_SET_TYPEINFO(TFieldAttributes, TFieldAttribute)

BRELT_DEFINE_CLASS(TFieldDef, TCollectionItem,
                   builder.Creatable()
                       .Property("Name", &TFieldDef::Name, &TFieldDef::SetName)
                       .Property("Attributes", &TFieldDef::Attributes, &TFieldDef::SetAttributes)
                       .Default(TFieldAttributes{})
                       .ReadOnlyProperty("ChildDefs", &TFieldDef::ChildDefs)
                       .Stored(&TFieldDef::HasChildDefs)
                       .Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType)
                       .Default(TFieldType::ftUnknown)
                       .Property("Precision", &TFieldDef::Precision, &TFieldDef::SetPrecision)
                       .Default(0)
                       .Property("Size", &TFieldDef::Size, &TFieldDef::SetSize)
                       .Default(0)
                       .FullyModelled())

namespace {

// The child definitions of the definitions that have any, by definition.
struct TChildDefsTable {
    std::mutex Lock;
    std::unordered_map<const TFieldDef*, std::unique_ptr<TFieldDefs>> ByDef;
};

TChildDefsTable& ChildDefsTable() {
    static TChildDefsTable table;
    return table;
}

} // namespace

TFieldDef::TFieldDef() = default;

TFieldDef::~TFieldDef() {
    if (!FHasChildDefs)
        return;
    // Destroyed outside the lock: its own definitions leave the table as they go.
    std::unique_ptr<TFieldDefs> children;
    {
        TChildDefsTable& table = ChildDefsTable();
        const std::lock_guard<std::mutex> lock(table.Lock);
        // The flag is set only once the entry exists, and only this destructor erases it, so the
        // lookup finds it.
        const auto found = table.ByDef.find(this);
        children = std::move(found->second);
        table.ByDef.erase(found);
    }
}

TFieldDefs* TFieldDef::ChildDefs() const {
    TChildDefsTable& table = ChildDefsTable();
    const std::lock_guard<std::mutex> lock(table.Lock);
    std::unique_ptr<TFieldDefs>& children = table.ByDef[this];
    if (children == nullptr)
        children = std::make_unique<TFieldDefs>();
    FHasChildDefs = true;
    // The pointer stays good when the map rehashes, since only the owning unique_ptr sits in the
    // map; it dies with this definition.
    return children.get();
}

// The flag alone is not enough: asking for ChildDefs leaves an empty collection behind, with
// Count() 0 and the answer false. Testing the flag first keeps this query from creating an entry.
bool TFieldDef::HasChildDefs() const { return FHasChildDefs && ChildDefs()->Count() > 0; }
