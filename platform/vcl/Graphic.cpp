/*
 * Publishes one binary Data property on the base class, which icons and pictures inherit, and
 * copies the bytes undecoded.
 */
#include "platform/vcl/Graphic.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TGraphic, TPersistent,
                   builder.Property("Data", &TGraphic::Data, &TGraphic::SetData, TypeInfoBinary()).Defined())
BRELT_DEFINE_CLASS(TIcon, TGraphic, builder.Creatable())
BRELT_DEFINE_CLASS(TPicture, TGraphic, builder.Creatable())

void TGraphic::Assign(const TPersistent& source) {
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        FData = graphic->FData;
        return;
    }
    // A source that is no graphic is left to the base class.
    TPersistent::Assign(source);
}
