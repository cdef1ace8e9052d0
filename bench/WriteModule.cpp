// Writes one generated module to a file, or a project's tree of them to a folder, for the
// scripts that time whole processes on them:
//   bench_write_module data|form|binary|empty BYTES FILE
//   bench_write_module project MODULES FOLDER
// data is a data module of datasets with field definitions and persistent fields, form a form
// of controls, binary a form of pictures, project a tree of modules of several shapes (see
// GeneratedModules.h); empty ignores BYTES.
#include "bench/GeneratedModules.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_write_module data|form|binary|empty BYTES FILE\n"
                     "       bench_write_module project MODULES FOLDER\n";
        return 2;
    }
    const std::string kind = argv[1];
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0') {
        std::cerr << "bench_write_module: BYTES must be a number, not " << argv[2] << "\n";
        return 2;
    }
    if (kind == "project") {
        WriteProjectTree(argv[3], static_cast<int>(bytes));
        return 0;
    }
    std::string text;
    if (kind == "data")
        text = ObjectDenseDataModule(bytes);
    else if (kind == "form")
        text = ObjectDenseModule(bytes);
    else if (kind == "binary")
        text = BinaryDataModule(bytes);
    else if (kind == "empty")
        text = EmptyDataModule();
    else {
        std::cerr << "bench_write_module: unknown kind " << kind << "\n";
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "bench_write_module: cannot write " << argv[3] << "\n";
        return 2;
    }
    return 0;
}
