#pragma once
// Raised by the data-access classes: a field or field definition that is not there.
#include "platform/rtl/Exception.h"

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};
