/*
 * Describes the image list's properties, which go straight to and from its fields without setters.
 * The custom class carries the declarations but is not marked creatable; TImageList inherits them
 * and is. Each Default here repeats the initializer of its field in the class, so a changed
 * starting value has to be changed in both places. Bitmap has no such value: it is binary data
 * that starts empty.
 */
#include "platform/vcl/ImageList.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

// The strings of these three types keep the order of their enumerators. The defaults are not
// always the first one: ColorDepth starts at cdDeviceDependent, which is 1, and DrawingStyle at
// dsNormal, which is 2, so an enumerator put in front of them would shift both numbers.
BRELT_ENUM_TYPEINFO(TColorDepth, "cdDefault", "cdDeviceDependent", "cd4Bit", "cd8Bit", "cd16Bit", "cd24Bit", "cd32Bit")
BRELT_ENUM_TYPEINFO(TDrawingStyle, "dsFocus", "dsSelected", "dsNormal", "dsTransparent")
BRELT_ENUM_TYPEINFO(TImageType, "itImage", "itMask")

BRELT_DEFINE_CLASS(TCustomImageList, TComponent,
                   builder.DataProperty("AllocBy", &TCustomImageList::FAllocBy)
                       .Default(4)
                       .DataProperty("BlendColor", &TCustomImageList::FBlendColor, TypeInfoColor())
                       .Default(clNone)
                       .DataProperty("BkColor", &TCustomImageList::FBkColor, TypeInfoColor())
                       .Default(clNone)
                       .DataProperty("ColorDepth", &TCustomImageList::FColorDepth)
                       .Default(cdDeviceDependent)
                       .DataProperty("DrawingStyle", &TCustomImageList::FDrawingStyle)
                       .Default(dsNormal)
                       .DataProperty("GrayscaleFactor", &TCustomImageList::FGrayscaleFactor,
                                     TypeInfoIntegerRange(0, 255))
                       .Default(255)
                       .DataProperty("Height", &TCustomImageList::FHeight, TypeInfoIntegerRange(0, INT_MAX))
                       .Default(16)
                       .DataProperty("ImageType", &TCustomImageList::FImageType)
                       .Default(itImage)
                       .DataProperty("Masked", &TCustomImageList::FMasked)
                       .Default(true)
                       .DataProperty("ShareImages", &TCustomImageList::FShareImages)
                       .Default(false)
                       .DataProperty("Width", &TCustomImageList::FWidth, TypeInfoIntegerRange(0, INT_MAX))
                       .Default(16)
                       .DataProperty("Bitmap", &TCustomImageList::FBitmap, TypeInfoBinary())
                       .Defined()
                       .Event("OnChange", &TCustomImageList::FEvents))

BRELT_DEFINE_CLASS(TImageList, TCustomImageList, builder.Creatable().FullyModelled())
