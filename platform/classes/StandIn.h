#pragma once
// A component that stands in for a class the host does not know, in a user's module loaded
// tolerantly (FormLoader.h). It keeps the class name the description wrote, and says which of
// the description's properties it models; the loader applies those and keeps every other one
// as written. The stand-ins themselves live where their kind does (a control that can hold
// controls, a dataset, a field).
#include <string>

class IStandIn {
public:
    virtual ~IStandIn() = default;
    // The class the description names (TFDQuery, TPanel).
    virtual const std::string& StandInClassName() const = 0;
    // Whether the loader applies the property of that name (its first dotted part).
    virtual bool ModelsProperty(const std::string& name) const = 0;
};
