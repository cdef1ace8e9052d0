/*
 * Throws a load's error at the span's start; both place pointers must be non-null.
 */
#include "platform/forms/FormLoadErrors.h"

namespace FormLoad {

void Fail(const TPlace& place, TFormSpan span, const std::string& reason) {
    throw ParserErrorAt(*place.FileName, place.Tree->Position(span.Begin), reason);
}

} // namespace FormLoad
