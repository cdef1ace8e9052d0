/*
 * Decides what class a module's root designs as, and finds the form files its ancestors left in
 * the folder. DesignRoot tries the root's own class name, then the chain of declarations that
 * TFolderUnits reads from the units, and last the root's properties and children. The chain stays
 * in the result, where AncestorModules takes its paths from. A TFolderUnits keeps what it has
 * read, so callers that share one see each unit as it was when first read.
 */
#include "host/document/RootDesign.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/forms/FormParser.h"
#include "platform/rtl/RegularFile.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Frame.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// The classes the environments derive their modules from, by what they design as.
struct TKnownRoot {
    const char* ClassName;
    // Held as a function and called on lookup, so that filling the table calls no StaticClass.
    TClass (*DesignsAs)();
};

const TKnownRoot KnownRoots[] = {
    {"TDataModule", &TDataModule::StaticClass},
    {"TWebModule", &TDataModule::StaticClass},
    {"TRemoteDataModule", &TDataModule::StaticClass},
    {"TCRRemoteDataModule", &TDataModule::StaticClass},
    {"TSoapDataModule", &TDataModule::StaticClass},
    {"TMtsDataModule", &TDataModule::StaticClass},
    {"TDSServerModule", &TDataModule::StaticClass},
    {"TWebDataModule", &TDataModule::StaticClass},
    {"TWebAppDataModule", &TDataModule::StaticClass},
    {"TWebPageModule", &TDataModule::StaticClass},
    {"TForm", &TForm::StaticClass},
    {"TCustomForm", &TForm::StaticClass},
    {"TFrame", &TFrame::StaticClass},
    {"TCustomFrame", &TFrame::StaticClass},
};

// The properties that only a form's description sets.
const char* const FormProperties[] = {"Caption",  "ClientHeight",  "ClientWidth", "BorderStyle",   "BorderIcons",
                                      "Position", "FormStyle",     "WindowState", "PixelsPerInch", "TextHeight",
                                      "Menu",     "ActiveControl", "KeyPreview",  "AutoScroll"};

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A class that is not registered counts as no control, so children of unknown classes alone do not
// make a root a form.
bool IsControlClass(const std::string& className) {
    TClass cls = GetClass(className);
    return cls != nullptr && cls->InheritsFrom(TControl::StaticClass());
}

} // namespace

// Null is the usual answer for a user's own class, and tells DeclarationChain to go on to the next
// parent.
TClass DesignClassOf(const std::string& className) {
    for (const TKnownRoot& known : KnownRoots)
        if (SameText(known.ClassName, className))
            return known.DesignsAs();
    return nullptr;
}

std::string TFolderUnits::UnitBeside(const std::string& modulePath) {
    std::filesystem::path path(modulePath);
    // The order is the preference: with both Orders.pas and Orders.pp beside Orders.dfm, the first
    // is taken. The upper-case forms matter where file names are case-sensitive.
    for (const char* extension : {".pas", ".pp", ".PAS", ".PP"}) {
        std::filesystem::path unit = path;
        unit.replace_extension(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(unit, error))
            return unit.string();
    }
    return {};
}

void TFolderUnits::Read(const std::string& unitPath) {
    // The unit beside the module may be named relative to the working folder, the folder's
    // units are named in full: one file is read once however it is named.
    std::string key = std::filesystem::absolute(unitPath).lexically_normal().string();
    if (std::find(FRead.begin(), FRead.end(), key) != FRead.end())
        return;
    // Noted before the reading, so that a unit that fails to read is not tried again.
    FRead.push_back(std::move(key));
    std::string text;
    try {
        text = ReadRegularFile(unitPath);
    } catch (const Exception&) {
        return; // a unit that cannot be read declares nothing here
    }
    std::vector<TClassDeclaration> found = ReadClassDeclarations(text, unitPath);
    // Growing the vector may move its elements, so a pointer from an earlier Find must not be kept
    // across a Read. DeclarationChain copies each declaration before it asks for the next.
    FDeclarations.insert(FDeclarations.end(), found.begin(), found.end());
}

const TClassDeclaration* TFolderUnits::Find(const std::string& className, const std::string& firstUnit) {
    // The first match in order of reading wins, so a unit read by an earlier call comes before
    // firstUnit.
    auto lookUp = [&]() -> const TClassDeclaration* {
        for (const TClassDeclaration& d : FDeclarations)
            if (SameText(d.Name, className))
                return &d;
        return nullptr;
    };
    if (!firstUnit.empty())
        Read(firstUnit);
    if (const TClassDeclaration* found = lookUp())
        return found;
    if (!FAllRead) {
        // Set whatever the listing gives: a folder that cannot be opened yields no units and is
        // not listed again. Later misses end at the null below without touching the disk.
        FAllRead = true;
        std::error_code error;
        std::vector<std::string> units;
        for (std::filesystem::directory_iterator it(FFolder, error), end; !error && it != end; it.increment(error)) {
            const std::string extension = it->path().extension().string();
            if ((SameText(extension, ".pas") || SameText(extension, ".pp")) && it->is_regular_file(error))
                units.push_back(it->path().string());
        }
        // In name order, so that which of two declarations is found does not depend on the disk.
        std::sort(units.begin(), units.end());
        for (const std::string& unit : units)
            Read(unit);
        return lookUp();
    }
    return nullptr;
}

std::vector<TClassDeclaration> DeclarationChain(const std::string& className, TFolderUnits& units,
                                                const std::string& firstUnit) {
    std::vector<TClassDeclaration> chain;
    std::string name = className;
    // The bound cuts a very long ancestry; a loop is caught by the check on names below.
    for (int step = 0; step < 64; ++step) {
        const TClassDeclaration* declaration = units.Find(name, firstUnit);
        if (declaration == nullptr)
            break;
        // A class met before closes a loop: with A = class(B) and B = class(A), the chain is A, B
        // and stops when A is found again.
        if (std::any_of(chain.begin(), chain.end(),
                        [&](const TClassDeclaration& d) { return SameText(d.Name, declaration->Name); }))
            break;
        chain.push_back(*declaration);
        // The known parent gets no entry of its own. It stays as the Parent of the last
        // declaration, where DesignRootOf looks for it.
        if (DesignClassOf(declaration->Parent) != nullptr)
            break;
        name = declaration->Parent;
    }
    return chain;
}

namespace {

// holdsControls: whether a child of the root is of a control's class, asked only when that decides.
TRootDesign DesignRootOf(const TFormObject& tree, const std::string& modulePath, TFolderUnits& units,
                         const std::function<bool()>& holdsControls) {
    TRootDesign design;
    const std::string treeClass(tree.ClassName);
    // A root of a known class leaves the chain empty, so AncestorModules finds nothing for it.
    if (TClass known = DesignClassOf(treeClass)) {
        design.DesignClass = known;
        design.Reason = treeClass + " is a class the host knows";
        return design;
    }
    // The chain of declarations, from the unit beside the module through the folder's units.
    const std::string unit = TFolderUnits::UnitBeside(modulePath);
    design.Chain = DeclarationChain(treeClass, units, unit);
    // The chain may also have ended at an undeclared class, a loop or the bound, so its last
    // parent is looked up again before it decides.
    if (!design.Chain.empty())
        if (TClass known = DesignClassOf(design.Chain.back().Parent)) {
            design.DesignClass = known;
            for (const TClassDeclaration& d : design.Chain)
                design.Reason +=
                    (design.Reason.empty() ? "" : ", ") + d.Name + " = class(" + d.Parent + ") in " + FileName(d.Unit);
            return design;
        }

    std::string because;
    if (unit.empty())
        because = "no unit beside the module";
    else if (design.Chain.empty())
        because = FileName(unit) + " does not declare " + treeClass;
    else
        because = "the ancestry of " + treeClass + " ends at " + design.Chain.back().Parent +
                  ", which no unit of the folder declares";
    // A dotted name is matched by the part before its first dot; without a dot, find gives npos
    // and substr keeps the whole name. The table's spelling is what is kept for the reason.
    std::vector<std::string> formValues;
    for (const TFormProperty& property : tree.Properties)
        for (const char* name : FormProperties)
            if (SameText(property.Name.substr(0, property.Name.find('.')), name))
                formValues.push_back(name);
    // Asked last because the answer may mean parsing the module's text; one form property is
    // enough to spare it.
    const bool controls = formValues.empty() && holdsControls();
    if (!formValues.empty() || controls) {
        design.DesignClass = TForm::StaticClass();
        std::string shown;
        for (std::size_t i = 0; i < formValues.size() && i < 3; ++i)
            shown += (i == 0 ? "" : ", ") + formValues[i];
        design.Reason =
            because + "; " +
            (formValues.empty() ? std::string("it holds controls") : "it sets form properties (" + shown + ")");
    } else {
        // The values choose only between a form and a data module. A frame is recognized by a
        // known class name or a chain that ends at one.
        design.DesignClass = TDataModule::StaticClass();
        design.Reason = because + "; it sets no form property and holds no control";
    }
    return design;
}

} // namespace

TRootDesign DesignRoot(const TFormObject& tree, const std::string& modulePath, TFolderUnits& units) {
    return DesignRootOf(tree, modulePath, units, [&] {
        return std::any_of(tree.Children.begin(), tree.Children.end(),
                           [](const TFormObject& child) { return IsControlClass(std::string(child.ClassName)); });
    });
}

TRootDesign DesignRoot(const TFormObject& head, const std::shared_ptr<const std::string>& text,
                       const std::string& modulePath, TFolderUnits& units) {
    return DesignRootOf(head, modulePath, units, [&] {
        // The stream is made inside the callback, so the text is not parsed when the chain or a
        // form property decides. Reading stops at the first child that is a control.
        TFormObjectStream children(text, modulePath);
        while (const TFormObject* child = children.Next())
            if (IsControlClass(std::string(child->ClassName)))
                return true;
        return false;
    });
}

// Each file found goes in at the front, which turns the chain around: for A, B, C with from = 1,
// B's file is put in first and C's then before it, giving C, B. A declaration without a form file
// beside its unit is passed over, and a from past the end gives an empty list.
std::vector<std::string> ModulesOfChain(const std::vector<TClassDeclaration>& chain, std::size_t from) {
    std::vector<std::string> modules;
    for (std::size_t i = from; i < chain.size(); ++i) {
        for (const char* extension : {".dfm", ".lfm", ".DFM", ".LFM"}) {
            std::filesystem::path form(chain[i].Unit);
            form.replace_extension(extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(form, error)) {
                modules.insert(modules.begin(), form.string());
                break;
            }
        }
    }
    return modules;
}

// The first declaration is the root's own class, whose module is the one being opened.
std::vector<std::string> AncestorModules(const TRootDesign& design) { return ModulesOfChain(design.Chain, 1); }

// Starts at 0, unlike AncestorModules, because the frame's own form file is wanted too. No unit is
// named to be read first, so the class is sought in what is already read and then in the whole
// folder.
std::vector<std::string> FrameModules(const std::string& frameClass, TFolderUnits& units) {
    return ModulesOfChain(DeclarationChain(frameClass, units, {}), 0);
}
