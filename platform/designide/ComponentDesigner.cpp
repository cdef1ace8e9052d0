#include "platform/designide/ComponentDesigner.h"

void TComponentDesigner::GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) {
    if (typeData == nullptr || typeData->Kind != TTypeKind::tkClass || typeData->ClassType == nullptr)
        return;
    // A callback may not change the module, but copying the list keeps the walk safe if it does.
    std::vector<TComponent*> components;
    for (int i = 0; i < FRoot.ComponentCount(); ++i)
        components.push_back(FRoot.Components(i));
    for (TComponent* c : components)
        if (!c->Name().empty() && c->InheritsFrom(typeData->ClassType))
            proc(c->Name());
}

TComponent* TComponentDesigner::GetComponent(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (SameText(name, FRoot.Name()))
        return &FRoot;
    return FRoot.FindComponent(name);
}

std::string TComponentDesigner::GetComponentName(TComponent* component) {
    if (component == nullptr)
        return {};
    if (component == &FRoot || component->Owner() == &FRoot || component->Owner() == nullptr)
        return component->Name();
    // A component of another module is known by that module's name and its own.
    return component->Owner()->Name() + "." + component->Name();
}

void TComponentDesigner::Modified() {
    ++FModifiedCount;
    if (OnModified)
        OnModified();
}
