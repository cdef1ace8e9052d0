/*
 * Publishes the image's display options and its picture, and starts an image at 105 by 105. The
 * options are plain fields with no setters, so reading them in triggers nothing further.
 */
#include "platform/vcl/Image.h"

#include "platform/classes/ClassBuilder.h"

// Picture is read-only as a pointer: the image owns the object for life, and new content goes into
// that object's Data.
BRELT_DEFINE_CLASS(TImage, TGraphicControl,
                   builder.Creatable()
                       .DataProperty("AutoSize", &TImage::FAutoSize)
                       .Default(false)
                       .DataProperty("Center", &TImage::FCenter)
                       .Default(false)
                       .DataProperty("IncrementalDisplay", &TImage::FIncrementalDisplay)
                       .Default(false)
                       .ReadOnlyProperty("Picture", &TImage::Picture)
                       .DataProperty("Proportional", &TImage::FProportional)
                       .Default(false)
                       .DataProperty("Stretch", &TImage::FStretch)
                       .Default(false)
                       .DataProperty("Transparent", &TImage::FTransparent)
                       .Default(false)
                       .Event("OnProgress", &TImage::FEvents, "TProgressEvent")
                       .FullyModelled())

TImage::TImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }
