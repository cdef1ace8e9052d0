/*
 * Empty start and stop hooks: this unit keeps no state.
 */
#include "platform/designide/DesignIntfUnit.h"

void DesignIntfInitialization() {}

void DesignIntfFinalization() {}
