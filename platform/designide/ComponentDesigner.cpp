#include "platform/designide/ComponentDesigner.h"

void TComponentDesigner::GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) {
    if (typeData == nullptr || typeData->Kind != TTypeKind::tkClass || typeData->ClassType == nullptr)
        return;
    // A callback may not change the module, but copying the list keeps the walk safe if it does.
    std::vector<std::string> names;
    const int count = FRoot.ComponentCount();
    for (int i = 0; i < count; ++i) {
        // A module's thousands of components are each read here, most long after the load:
        // asked for a few ahead, they come while others are looked at, rather than one wait each.
        if (i + 8 < count)
            __builtin_prefetch(FRoot.Components(i + 8));
        if (TComponent* c = FRoot.Components(i); !c->Name().empty() && c->InheritsFrom(typeData->ClassType))
            names.push_back(c->Name());
    }
    for (TComponent* root : FUsedModules)
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (TComponent* c = root->Components(i); !c->Name().empty() && c->InheritsFrom(typeData->ClassType))
                names.push_back(root->Name() + "." + c->Name());
    for (const std::string& name : names)
        proc(name);
}

TComponent* TComponentDesigner::GetComponent(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (SameText(name, FRoot.Name()))
        return &FRoot;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
        for (TComponent* root : FUsedModules)
            if (SameText(root->Name(), name.substr(0, dot)))
                return root->FindComponent(name.substr(dot + 1));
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
