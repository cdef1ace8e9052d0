#pragma once
// The family of module shapes that bench/yardstick.sh times the host on, each written as an
// application's designer writes it, so that no one shape's figure stands for them all: a data
// module of datasets and a storage, one of many small datasets and no storage, a form of
// thousands of controls with short properties, string lists and long strings, binary data,
// collections, and a descendant form with frames placed on it.
#include <cstddef>
#include <string>
#include <vector>

struct TModuleShape {
    const char* Name;
    const char* What;
};

// Every shape, in the order the table lists them.
const std::vector<TModuleShape>& ModuleShapes();

// A file of a shape's module: the module itself first, then what it needs beside it (its
// unit, its ancestor's module, the frames' modules and their units).
struct TShapeFile {
    std::string Name; // within the module's folder
    std::string Text;
    bool FormFile = false; // a module file (the others are units)
};

// The files of the shape's module, the module about targetBytes long. Raises
// std::invalid_argument for a shape that is not one of ModuleShapes.
std::vector<TShapeFile> ShapeFiles(const std::string& shape, std::size_t targetBytes);
