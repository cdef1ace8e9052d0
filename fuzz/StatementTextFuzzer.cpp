// The reading of a query's statement on any bytes: it never fails, and the text made positional
// holds no named parameter any more and is of the same kind as the text it came from.
#include "fuzz/FuzzCheck.h"
#include "platform/db/live/StatementText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TStatementClass kind = ClassifyStatement(text);
    FuzzCheck(kind.IsSelect == kind.Reason.empty(), "a statement that is left alone says why");
    const TPositionalStatement positional = PositionalParameters(text);
    FuzzCheck(PositionalParameters(positional.Text).Parameters.empty(), "no named parameter is left");
    FuzzCheck(ClassifyStatement(positional.Text).IsSelect == kind.IsSelect,
              "numbering the parameters does not change the statement's kind");
    return 0;
}
