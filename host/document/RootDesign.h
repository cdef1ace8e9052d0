#pragma once
// What the root of a user's module designs as. The environments write the user's own class as
// the root (`object DmOrders: TDmOrders`); its ancestor comes from the unit beside the module
// (Name.pas or Name.pp for Name.dfm or Name.lfm), followed through the classes that the units
// of the same folder declare, until a class the host knows: a data module (and what derives
// from one: web modules, remote data modules), a form or a frame. Without such a chain the
// root's own values decide: form properties, or controls among its children, make it a form;
// anything else is a data module.
#include "host/document/UnitDeclarations.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormTree.h"

#include <memory>
#include <string>
#include <vector>

struct TRootDesign {
    TClass DesignClass = nullptr; // TDataModule, TForm or TFrame
    // Why, in words: "TDmOrders = class(TDataModule) in DmOrders.pas", or the values that decided.
    std::string Reason;
    // The declarations followed, the root's class first.
    std::vector<TClassDeclaration> Chain;
};

class TFolderUnits;
// units are those of the module's folder, which the module's other readers share, so that each
// unit is read once.
TRootDesign DesignRoot(const TFormObject& tree, const std::string& modulePath, TFolderUnits& units);
// The same for a root read without its children (TFormObjectStream::Head) from text: the
// children's classes are read from the text only when they decide.
TRootDesign DesignRoot(const TFormObject& head, const std::shared_ptr<const std::string>& text,
                       const std::string& modulePath, TFolderUnits& units);

// The form files of the root's ancestors that the folder holds (the Name.dfm or Name.lfm beside
// each ancestor's unit), the farthest ancestor first: what a descendant module
// (`inherited FrmOrders: TFrmOrders`) takes its inherited components from.
std::vector<std::string> AncestorModules(const TRootDesign& design);

// The class a known root class designs as (TWebModule designs as TDataModule), or null.
TClass DesignClassOf(const std::string& className);

// The declarations of every unit in the folder (Name.pas, Name.pp), read once per call.
class TFolderUnits {
public:
    explicit TFolderUnits(std::string folder) : FFolder(std::move(folder)) {}
    // The declaration of that class in the folder's units, or null; the unit named first is read
    // first, the others only when it does not declare the class.
    const TClassDeclaration* Find(const std::string& className, const std::string& firstUnit = {});
    // The unit file beside a module file (Name.pas, else Name.pp), or empty.
    static std::string UnitBeside(const std::string& modulePath);

private:
    void Read(const std::string& unitPath);

    std::string FFolder;
    std::vector<std::string> FRead;
    bool FAllRead = false;
    std::vector<TClassDeclaration> FDeclarations;
};

// The form files of a frame class and its ancestors that the folder of units holds (the
// Name.dfm or Name.lfm beside each one's unit), the farthest first: what a frame placed on a
// form (`inline FrameOrders1: TFrameOrders`) takes its components from.
std::vector<std::string> FrameModules(const std::string& frameClass, TFolderUnits& units);

// The declarations from className up through the folder's units (firstUnit read first), until
// a parent the host knows, a class no unit declares, or a loop.
std::vector<TClassDeclaration> DeclarationChain(const std::string& className, TFolderUnits& units,
                                                const std::string& firstUnit);

// The form files beside the units of chain[from] and after, the farthest ancestor first.
std::vector<std::string> ModulesOfChain(const std::vector<TClassDeclaration>& chain, std::size_t from);
