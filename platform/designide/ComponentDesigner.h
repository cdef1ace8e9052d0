#pragma once
// A designer over a root component and the components it owns: what the host uses for a
// module it has opened. Names compare without regard to the case of A to Z.
#include "platform/designide/Designer.h"

#include <vector>

class TComponentDesigner : public IDesigner {
public:
    explicit TComponentDesigner(TComponent& root) : FRoot(root) {}

    void GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) override;
    TComponent* GetComponent(const std::string& name) override;
    std::string GetComponentName(TComponent* component) override;
    void Modified() override;
    TComponent* GetRoot() override { return &FRoot; }

    // The roots of the other modules opened beside this one, whose components it offers too,
    // each by its module's name and its own (DmMain.ItemSource), after the module's own: as the
    // environment offers the components of the modules that a unit uses.
    void UseModules(std::vector<TComponent*> roots) { FUsedModules = std::move(roots); }

    // How often Modified was called, and a hook the host uses to learn of it at once.
    int ModifiedCount() const { return FModifiedCount; }
    std::function<void()> OnModified;

private:
    TComponent& FRoot;
    std::vector<TComponent*> FUsedModules;
    int FModifiedCount = 0;
};
