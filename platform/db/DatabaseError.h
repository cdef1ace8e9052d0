#pragma once
// Raised by the data-access classes: a field or field definition that is not there.
#include "platform/rtl/Exception.h"

#include <string>
#include <utility>

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A statement that its database would not prepare (a column that is not there): Cause is the
// database's own words for why, the message those with where.
class EStatementError : public EDatabaseError {
public:
    EStatementError(const std::string& message, std::string cause) : EDatabaseError(message), Cause(std::move(cause)) {}

    std::string Cause;
};
