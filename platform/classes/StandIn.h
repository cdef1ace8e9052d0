#pragma once
// A component that stands in for a class the host does not know, in a user's module loaded
// tolerantly (FormLoader.h). It keeps the class name the description wrote, and says which of
// the description's properties it models; the loader applies those and keeps every other one
// as written. The stand-ins themselves live where their kind does (a control that can hold
// controls, a dataset, a field).
#include "platform/classes/Object.h"

#include <string>

class IStandIn {
public:
    virtual ~IStandIn() = default;
    // The class the description names (TFDQuery, TPanel).
    virtual const std::string& StandInClassName() const = 0;
    // Whether the loader applies the property of that name (its first dotted part).
    virtual bool ModelsProperty(const std::string& name) const = 0;
};

// The class a module names the object by: a stand-in's as the description writes it (TFDQuery),
// else its own class's. Messages speak the module's language, never the host's stand-ins'.
inline std::string WrittenClassName(const TObject& object) {
    if (const auto* standIn = dynamic_cast<const IStandIn*>(&object))
        return standIn->StandInClassName();
    return object.ClassName();
}
