/*
 * Describes TPersistent under TObject; its own Assign refuses, naming both classes in the error.
 */
#include "platform/classes/Persistent.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TPersistent, TObject, (void)builder)

void TPersistent::Assign(const TPersistent& source) {
    throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}
