#pragma once
// How a text stands in the width it is given: a label's caption, a field's value in a
// data-aware control. One type for both, as the environment's run-time library has it.
#include "platform/classes/ClassBuilder.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
BRELT_DECLARE_TYPEINFO(TAlignment);
