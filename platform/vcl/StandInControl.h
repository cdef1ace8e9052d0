#pragma once
// The stand-in for a component of a class the host does not know (a vendor's panel, timer or
// connection): a container that takes any child, controls included, so that a known TLabel
// inside an unknown TPanel loads. It models none of the description's properties; the loader
// keeps them all as written. Inside a control that holds controls it sits as a child control;
// elsewhere (a data module) it has no parent.
#include "platform/classes/StandIn.h"
#include "platform/vcl/WinControl.h"

class TStandInControl : public TWinControl, public IStandIn {
    BRELT_CLASS(TStandInControl)

    TStandInControl(TComponent* owner, std::string className);

    const std::string& StandInClassName() const override { return FClassName; }
    bool ModelsProperty(const std::string&) const override { return false; }
    void SetParentComponent(TComponent* parent) override;

private:
    std::string FClassName;
};
