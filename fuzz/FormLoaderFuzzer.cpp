// The module loader on any bytes, with the platform's classes and the storage component
// registered, and unknown classes standing in as plain components, as the designer opens a
// module. Its outcomes are a component tree or an error derived from Exception (a parser error,
// a property error, a database error); any other exception escapes and counts as a finding.
// After a load, every published property of every component is read, so that a reference left
// dangling or a value left half set shows under AddressSanitizer; a leak on any path shows
// under LeakSanitizer.
#include "fuzz/ReadEveryProperty.h"
#include "mapping_model/StorageUnit.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/db/SQLiteTable.h"
#include "platform/forms/FormLoader.h"
#include "platform/packages/PlatformUnits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitPlatform();
    BreltWebDavStorageInitialization();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A table's relative DatabaseName counts from a folder that does not exist, so that no
    // input opens a file of the machine by a name of its own.
    TSQLiteBaseDirectoryScope folder("/nonexistent/brelt-fuzz");
    TLoadOptions options;
    options.FallbackClass = TComponent::StaticClass();
    try {
        std::unique_ptr<TComponent> root = CreateComponentFromText(text, "fuzz.dfm", nullptr, options);
        ReadEveryProperty(*root);
    } catch (const Exception&) {
    }
    return 0;
}
