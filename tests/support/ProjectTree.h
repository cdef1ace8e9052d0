#pragma once
// The project that the tests of check and fix of a whole project go through: three folders,
//   shop/    DmShop.dfm (a storage whose item path is too short), DmFixed.dfm (a storage whose
//            required roles are all set), DmBinary.dfm (DmShop's kind, binary), DmOrders.dfm
//            (a storage on the data sources of shared/DmMain.dfm, given with --module), and
//            the database of the shop's tables;
//   shared/  DmMain.dfm (the tables and their data sources, no mapping) and its database;
//   forms/   Main.lfm (a Lazarus form, no mapping) and Broken.dfm (a string not ended).
// A mapping of a module is given in full (StorageModule's mapping argument), so that a test may
// write another one into the same place.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <filesystem>
#include <string>
#include <vector>

inline std::string StorageModule(const std::string& root, const std::string& tables, const std::string& mapping) {
    return "object " + root + ": TDataModule\n" + tables + "  object Storage: TWebDavStorageDB\n" + mapping +
           "  end\n"
           "end\n";
}

// WholeMapping with the item path on a field long enough: every problem left is a required role
// of the item half, each of which the dialog suggests a field for.
inline std::string PathMapping() {
    std::string mapping = WholeMapping;
    mapping.replace(mapping.find("'Notes'"), 7, "'Path'");
    return mapping;
}

// The mapping's item half complete, Path on a field long enough: only the roles a mapping may
// leave empty are, each with a field that the dialog suggests for it.
inline std::string FixedMapping() {
    return PathMapping() + "    FieldMapping.ItemMapping.DataField = 'Data'\n"
                           "    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'\n"
                           "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'\n";
}

// A mapping onto the data sources of another module, whose root is root.
inline std::string MappingOnto(const std::string& root, std::string mapping = WholeMapping) {
    for (const char* source : {"= CategorySource", "= ItemSource"})
        mapping.replace(mapping.find(source), std::string(source).size(), "= " + root + "." + (source + 2));
    return mapping;
}

// The binary form file of a module's text, as convert writes it.
inline void WriteBinaryModule(const TTempFolder& folder, const std::string& name, const std::string& text) {
    folder.Write(name + ".txt", text);
    const THostRun convert =
        RunHost({"convert", folder.File(name + ".txt"), "--to", "binary", "--output", folder.File(name)});
    std::filesystem::remove(folder.File(name + ".txt"));
    if (convert.ExitCode != 0)
        throw std::runtime_error("cannot convert " + name + ": " + convert.Err);
}

inline void MakeProjectTree(const TTempFolder& folder) {
    for (const char* sub : {"shop", "shared", "forms"})
        std::filesystem::create_directories(folder.Path() / sub);
    CreateDatabase(folder.File("shop/storage.db"), StorageSchema);
    CreateDatabase(folder.File("shared/storage.db"), StorageSchema);
    folder.Write("shop/DmShop.dfm", StorageModule("DmShop", StorageTables(), WholeMapping));
    folder.Write("shop/DmFixed.dfm", StorageModule("DmFixed", StorageTables(), FixedMapping()));
    WriteBinaryModule(folder, "shop/DmBinary.dfm", StorageModule("DmBinary", StorageTables(), WholeMapping));
    folder.Write("shop/DmOrders.dfm", StorageModule("DmOrders", "", MappingOnto("DmMain")));
    folder.Write("shared/DmMain.dfm", "object DmMain: TDataModule\n" + StorageTables() + "end\n");
    folder.Write("forms/Main.lfm", "object MainForm: TMainForm\n"
                                   "  Left = 300\n"
                                   "  Height = 240\n"
                                   "  Caption = 'Main'\n"
                                   "  LCLVersion = '2.2.6.0'\n"
                                   "  object Button1: TButton\n"
                                   "    Caption = 'Go'\n"
                                   "    OnClick = Button1Click\n"
                                   "  end\n"
                                   "end\n");
    folder.Write("forms/Broken.dfm", "object Broken: TForm\n"
                                     "  Caption = 'unterminated\n"
                                     "end\n");
}

// The command over the three folders, with the shared module given beside each module.
inline std::vector<std::string> ProjectArgs(const TTempFolder& folder, const std::string& command,
                                            const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{command,
                                  folder.File("forms"),
                                  folder.File("shared"),
                                  folder.File("shop"),
                                  "--module",
                                  folder.File("shared/DmMain.dfm")};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}
