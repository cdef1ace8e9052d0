// The tolerant load of a user's module on any bytes, as the host opens one: unknown classes
// made by the host's stand-ins, what is not modelled kept and reported, a frame placed on the
// module (`inline`) filled first from a frame module, and a reference into another module
// (DmMain.Items) resolved in a second module loaded once at the start. Its outcomes are a
// component tree with its report, or an error derived from Exception; any other exception
// escapes and counts as a finding. The report's promises are checked: an entry for every
// object, the root first, each kept value on a line of the text. Every published property of
// every component is then read, so that a reference left dangling shows under
// AddressSanitizer; a leak on any path shows under LeakSanitizer.
#include "fuzz/FuzzCheck.h"
#include "fuzz/ReadEveryProperty.h"
#include "host/document/StandIns.h"
#include "mapping_model/StorageUnit.h"
#include "platform/classes/DataModule.h"
#include "platform/classes/TypeInfo.h"
#include "platform/db/SQLiteTable.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/packages/PlatformUnits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

const char* const FrameText = "object FrameOrders: TFrameOrders\n  Width = 320\n  OnResize = FrameResize\n"
                              "  object Rows: TClientDataSet\n    FieldDefs = <\n      item\n        Name = 'A'\n"
                              "        DataType = ftString\n        Size = 8\n      end>\n  end\n"
                              "  object RowSource: TDataSource\n    DataSet = Rows\n  end\n"
                              "  object Panel1: TPanel\n    object Label1: TLabel\n    end\n  end\nend\n";
const char* const NeighbourText = "object DmMain: TDmMain\n  object Items: TClientDataSet\n  end\n"
                                  "  object ItemSource: TDataSource\n    DataSet = Items\n  end\nend\n";

// The lines of the text as the lexer counts them: a line ends at LF, at CR LF and at a lone CR.
int LinesOf(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

struct TFixtures {
    TFormTree Frame;
    std::unique_ptr<TComponent> Neighbour;
};
TFixtures* Fixtures = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitPlatform();
    BreltWebDavStorageInitialization();
    Fixtures = new TFixtures;
    Fixtures->Frame = ParseFormText(FrameText, "FrameOrders.dfm");
    Fixtures->Neighbour = std::make_unique<TDataModule>(nullptr);
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    options.CreateStandIn = CreateStandIn;
    LoadComponentFromText(*Fixtures->Neighbour, NeighbourText, "DmMain.dfm", options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TSQLiteBaseDirectoryScope folder("/nonexistent/brelt-fuzz");
    TLoadReport report;
    TLoadOptions options;
    options.Report = &report;
    options.CreateStandIn = CreateStandIn;
    options.FrameDescriptions = [](const TFormObject&, TComponent&) {
        return std::vector<TFormDescription>{{&Fixtures->Frame, "FrameOrders.dfm"}};
    };
    options.FindExternal = [](const std::string& reference) -> TComponent* {
        const std::size_t dot = reference.find('.');
        if (dot == std::string::npos || !SameText(reference.substr(0, dot), Fixtures->Neighbour->Name()))
            return nullptr;
        return Fixtures->Neighbour->FindComponent(reference.substr(dot + 1));
    };
    try {
        const TFormTree tree = ParseFormText(std::string(text), "fuzz.dfm");
        auto root = std::make_unique<TDataModule>(nullptr);
        LoadComponentFromDescriptions(*root, {{&tree, "fuzz.dfm"}}, options);
        FuzzCheck(!report.Objects.empty() && report.Objects.front().Component == root.get(),
                  "the report's first object is the root");
        const int lines = LinesOf(text);
        for (const TLoadedObject& object : report.Objects) {
            FuzzCheck(object.Component != nullptr, "every reported object has its component");
            for (const TKeptValue& kept : report.KeptOf(object))
                FuzzCheck(kept.Line >= 1 && kept.Line <= lines, "a kept value stands on a line of the text");
        }
        ReadEveryProperty(*root);
    } catch (const Exception&) {
    }
    return 0;
}
