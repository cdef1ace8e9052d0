#include "platform/classes/Alignment.h"

BRELT_ENUM_TYPEINFO(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
