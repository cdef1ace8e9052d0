/*
 * Describes TObject once, on the first call, as the class without a parent.
 */
#include "platform/classes/Object.h"

#include "platform/classes/ClassBuilder.h"

TClass TObject::StaticClass() {
    static TMetaClass cls = TClassBuilder<TObject>("TObject", nullptr).Build();
    static const TMetaClass* finished = FinishClass(cls);
    return finished;
}
