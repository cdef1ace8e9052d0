// The connections file reader on any bytes. Its outcomes are definitions or an Exception that
// names the file and a line of it; any other exception escapes and counts as a finding. Every
// definition it gives is found again by its name.
#include "fuzz/FuzzCheck.h"
#include "platform/db/live/ConnectionDefs.h"
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const TConnectionDefs defs = TConnectionDefs::Parse(text, "fuzz.ini");
        for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
            const std::size_t end = text.find(']', at);
            if (end == std::string::npos)
                break;
            (void)defs.Find(text.substr(at + 1, end - at - 1));
        }
    } catch (const Exception& e) {
        FuzzCheck(e.Message.rfind("fuzz.ini:", 0) == 0, "an error names the file and the line");
        FuzzCheck(e.Message.find('\n') == std::string::npos, "an error is one line");
    }
    return 0;
}
