// The loader's entry points: a load of one tree, of its text, or of descriptions in order
// (an ancestor's first; whole or streamed), strict or tolerant as its options say, into a
// root that exists or one made from the class registry; and a form's own construction from
// the descriptions its module's resources hold. The load itself is TFormReader's.
#include "platform/forms/FormLoader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormReader.h"
#include "platform/rtl/ModuleList.h"
#include "platform/rtl/Strings.h"

#include <optional>

namespace {

void LoadDescriptions(TComponent& root, const std::vector<TFormDescription>& descriptions,
                      const TLoadOptions& options) {
    FormLoad::TFormReader reader(root, options);
    try {
        for (std::size_t i = 0; i < descriptions.size(); ++i)
            reader.Read(descriptions[i], i + 1 == descriptions.size());
        reader.Finish();
    } catch (...) {
        reader.Abandon();
        throw;
    }
}

} // namespace

void LoadComponentFromTree(TComponent& root, const TFormTree& tree, const std::string& fileName,
                           const TLoadOptions& options) {
    LoadDescriptions(root, {{&tree, fileName}}, options);
}

void LoadComponentFromDescriptions(TComponent& root, const std::vector<TFormDescription>& descriptions,
                                   const TLoadOptions& options) {
    LoadDescriptions(root, descriptions, options);
}

void LoadComponentFromText(TComponent& root, std::string_view text, const std::string& fileName,
                           const TLoadOptions& options) {
    const TFormTree tree = ParseFormText(std::string(text), fileName);
    LoadComponentFromTree(root, tree, fileName, options);
}

std::unique_ptr<TComponent> CreateComponentFromTree(const TFormTree& tree, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options) {
    const FormLoad::TPlace place{&tree, &fileName};
    const TFormObject& node = tree.Root();
    TClass cls = GetClass(std::string(node.ClassName));
    if (cls == nullptr)
        FormLoad::Fail(place, node.HeaderSpan, "class " + std::string(node.ClassName) + " not found");
    if (!FormLoad::IsComponentClass(cls))
        FormLoad::Fail(place, node.HeaderSpan, cls->ClassName + " is not a component class");
    TObject* made = nullptr;
    FormLoad::AtPlace(place, node.HeaderSpan, [&] { made = cls->Factory(owner); });
    std::unique_ptr<TComponent> root(dynamic_cast<TComponent*>(made));
    if (root == nullptr) {
        delete made;
        FormLoad::Fail(place, node.HeaderSpan, cls->ClassName + " is not a component class");
    }
    LoadComponentFromTree(*root, tree, fileName, options);
    return root;
}
std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options) {
    const TFormTree tree = ParseFormText(std::string(text), fileName);
    return CreateComponentFromTree(tree, fileName, owner, options);
}

void InitInheritedComponent(TComponent& instance) {
    // The ancestors' descriptions first, those that have one, so that the descendant's can
    // say `inherited Button1`; all of them make one load, with one Loaded per component.
    std::vector<TClass> chain{instance.ClassType()};
    for (TClass cls = instance.ClassType()->Parent; cls != nullptr && cls != TComponent::StaticClass();
         cls = cls->Parent)
        chain.insert(chain.begin(), cls);
    std::vector<TFormTree> trees;
    std::vector<std::string> fileNames;
    for (TClass cls : chain) {
        HINSTANCE module = FindClassHInstance(cls);
        std::string resourceName = UpperCase(cls->ClassName);
        std::optional<TResourceView> resource = FindResource(module, resourceName, RT_RCDATA);
        if (!resource) {
            if (cls == instance.ClassType())
                throw EResNotFound("Resource " + resourceName + " not found in module " + GetModuleName(module));
            continue;
        }
        fileNames.push_back(GetModuleName(module) + "(" + resourceName + ")");
        trees.push_back(ParseFormText(std::string(resource->Bytes()), fileNames.back()));
    }
    std::vector<TFormDescription> descriptions;
    for (std::size_t i = 0; i < trees.size(); ++i)
        descriptions.push_back({&trees[i], fileNames[i]});
    LoadDescriptions(instance, descriptions, {});
}
