// Reads a module description and prints the components it builds, with their published
// property values: the first check that a module file means what its author thinks.
#include "mapping_model/StorageUnit.h"
#include "platform/classes/FormLoader.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/Exception.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Loads one module into live components and walks their type information to print it. The main
// function starts the units, builds the tree, then passes the root and each component the root
// lists to PrintProperties, which recurses into object values that are not components. Errors go
// to standard error with exit code 2.
void PrintProperties(TObject& object, const std::string& prefix, const std::string& indent) {
    for (const TPropInfo* prop : object.ClassType()->AllProperties()) {
        TValue value = prop->Get(object);
        if (prop->PropType->Kind == TTypeKind::tkClass) {
            auto* inner = std::get<TObject*>(value);
            if (inner == nullptr)
                continue;
            // A reference to a component prints as its name only; descending into it would repeat
            // that component's properties, and two components referring to each other would
            // recurse without end.
            if (auto* component = dynamic_cast<TComponent*>(inner)) {
                std::cout << indent << prefix << prop->Name << " = " << component->Name() << "\n";
                continue;
            }
            // The prefix grows with each level, so Name inside Font inside Title prints as
            // Title.Font.Name.
            PrintProperties(*inner, prefix + prop->Name + ".", indent);
            continue;
        }
        std::cout << indent << prefix << prop->Name << " = " << ValueToText(*prop->PropType, value) << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brelt-example MODULE.dfm\n";
        return 2;
    }
    const std::string fileName = argv[1];
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        std::cerr << fileName << ": cannot open the file\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    InitPlatform();
    BreltWebDavStorageInitialization();
    int exitCode = 0;
    try {
        // The root is local to the try block, so it is destroyed before the finalization calls
        // below, on success and on a caught error alike.
        std::unique_ptr<TComponent> root = CreateComponentFromText(text.str(), fileName, nullptr);
        std::cout << root->Name() << ": " << root->ClassName() << "\n";
        PrintProperties(*root, "", "  ");
        for (int i = 0; i < root->ComponentCount(); ++i) {
            TComponent* c = root->Components(i);
            std::cout << "  " << c->Name() << ": " << c->ClassName() << "\n";
            PrintProperties(*c, "", "    ");
        }
    } catch (const Exception& e) {
        std::cerr << e.Message << "\n";
        exitCode = 2;
    }
    BreltWebDavStorageFinalization();
    DonePlatform();
    return exitCode;
}
