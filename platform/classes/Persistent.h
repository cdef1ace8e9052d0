#pragma once
// An object that can be streamed and copied: fonts, collections, the halves of a mapping.
// Assign copies another persistent's published state; a class that supports it overrides it.
#include "platform/classes/Object.h"

class TPersistent : public TObject {
    BRELT_CLASS(TPersistent)

    // Copies source into this object; raises EConvertError when the classes do not fit.
    virtual void Assign(const TPersistent& source);
};
