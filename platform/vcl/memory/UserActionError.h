#pragma once
// What the memory backend raises when a test or script asks a person to do something a
// person could not do: act on a disabled or invisible control, name a control the form does
// not have, pick an entry that is not in the list, answer with a button the dialog lacks.
#include "platform/rtl/Exception.h"

class EUserActionError : public Exception {
public:
    using Exception::Exception;
};
