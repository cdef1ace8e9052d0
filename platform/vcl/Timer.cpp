/*
 * Publishes the timer's fields and its OnTimer event; the defaults, true and 1000, repeat the
 * header's initialisers and must stay equal to them.
 */
#include "platform/vcl/Timer.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TTimer, TComponent,
                   builder.Creatable()
                       .DataProperty("Enabled", &TTimer::FEnabled)
                       .Default(true)
                       .DataProperty("Interval", &TTimer::FInterval)
                       .Default(1000)
                       .Event("OnTimer", &TTimer::FEvents)
                       .FullyModelled())
