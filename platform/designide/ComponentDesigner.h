#pragma once
// A designer over a root component and the components it owns: what the host uses for a
// module it has opened. Names compare without regard to the case of A to Z.
#include "platform/designide/Designer.h"

class TComponentDesigner : public IDesigner {
public:
    explicit TComponentDesigner(TComponent& root) : FRoot(root) {}

    void GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) override;
    TComponent* GetComponent(const std::string& name) override;
    std::string GetComponentName(TComponent* component) override;
    void Modified() override;
    TComponent* GetRoot() override { return &FRoot; }

    // How often Modified was called, and a hook the host uses to learn of it at once.
    int ModifiedCount() const { return FModifiedCount; }
    std::function<void()> OnModified;

private:
    TComponent& FRoot;
    int FModifiedCount = 0;
};
