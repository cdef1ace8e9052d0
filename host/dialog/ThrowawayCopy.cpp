#include "host/dialog/ThrowawayCopy.h"

#include "host/document/PropertySnapshot.h"

namespace {

class TThrowawayDesigner : public IDesigner {
public:
    explicit TThrowawayDesigner(IDesignerRef module) : FModule(std::move(module)) {}

    void GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) override {
        FModule->GetComponentNames(typeData, proc);
    }
    TComponent* GetComponent(const std::string& name) override { return FModule->GetComponent(name); }
    std::string GetComponentName(TComponent* component) override { return FModule->GetComponentName(component); }
    void Modified() override { ++FModifiedCount; }
    TComponent* GetRoot() override { return FModule->GetRoot(); }

    int ModifiedCount() const { return FModifiedCount; }

private:
    IDesignerRef FModule;
    int FModifiedCount = 0;
};

} // namespace

TThrowawayCopy::TThrowawayCopy(const IDesignerRef& moduleDesigner, TComponent& original, const std::string& property)
    : FDesigner(std::make_shared<TThrowawayDesigner>(moduleDesigner)) {
    TClass cls = original.ClassType();
    TObject* made = cls->Factory ? cls->Factory(nullptr) : nullptr;
    FCopy.reset(dynamic_cast<TComponent*>(made));
    if (!FCopy) {
        delete made;
        throw Exception("cannot make a " + std::string(cls->ClassName) + " to try its editor's dialog on");
    }
    SetLeaves(*FCopy, SnapshotProperty(original, property));
}

// The copy goes before its designer, which a component never refers to.
TThrowawayCopy::~TThrowawayCopy() { FCopy.reset(); }

int TThrowawayCopy::ModifiedCount() const { return static_cast<const TThrowawayDesigner&>(*FDesigner).ModifiedCount(); }
