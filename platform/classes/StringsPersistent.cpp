/*
 * Describes the string-list persistent to the class system under the name TStrings, and copies
 * lines from another of its kind.
 */
#include "platform/classes/StringsPersistent.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TStringsPersistent, TPersistent,
                   builder.Named("TStrings")
                       .Property("Strings", &TStringsPersistent::Strings, &TStringsPersistent::SetStrings)
                       .Defined())

TStringsPersistent::TStringsPersistent() : FOwn(std::make_unique<TStringList>()), FLines(FOwn.get()) {}

TStringsPersistent::TStringsPersistent(TStrings& lines) : FLines(&lines) {}

void TStringsPersistent::Assign(const TPersistent& source) {
    // Only the lines are copied; each side keeps the list it points at, owned or shown.
    if (const auto* strings = dynamic_cast<const TStringsPersistent*>(&source)) {
        FLines->Assign(*strings->FLines);
        return;
    }
    TPersistent::Assign(source);
}
