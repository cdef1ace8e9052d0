// Writes one generated module to a file, or a project's tree of them to a folder, for the
// scripts that time whole processes on them:
//   bench_write_module data|form|binary|empty BYTES FILE
//   bench_write_module project MODULES FOLDER
//   bench_write_module shape SHAPE BYTES FOLDER [binary]
// data is a data module of datasets with field definitions and persistent fields, form a form
// of controls, binary a form of pictures, project a tree of modules of several shapes (see
// GeneratedModules.h); empty ignores BYTES. shape writes one of the family of ModuleShapes.h
// into FOLDER with what it needs beside it, every module file in binary form if asked, and
// prints the module's path.
#include "bench/GeneratedModules.h"
#include "bench/ModuleShapes.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormParser.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "bench_write_module: cannot write " << path << "\n";
        return false;
    }
    return true;
}

int WriteShape(const std::string& shape, const std::string& bytesText, const std::string& folder, bool binary) {
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(bytesText.c_str(), &end, 10);
    if (end == bytesText.c_str() || *end != '\0') {
        std::cerr << "bench_write_module: BYTES must be a number, not " << bytesText << "\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(folder);
        const std::vector<TShapeFile> files = ShapeFiles(shape, bytes);
        for (const TShapeFile& file : files) {
            const std::string path = (std::filesystem::path(folder) / file.Name).string();
            const std::string text =
                binary && file.FormFile ? WriteBinaryForm(ParseFormText(file.Text, path).Root()) : file.Text;
            if (!WriteFile(path, text))
                return 2;
        }
        std::cout << (std::filesystem::path(folder) / files.front().Name).string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "bench_write_module: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "shape")
        return WriteShape(argv[2], argv[3], argv[4], argc == 6 && std::string(argv[5]) == "binary");
    if (argc != 4) {
        std::cerr << "usage: bench_write_module data|form|binary|empty BYTES FILE\n"
                     "       bench_write_module project MODULES FOLDER\n"
                     "       bench_write_module shape SHAPE BYTES FOLDER [binary]\n";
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
    return WriteFile(argv[3], text) ? 0 : 2;
}
