#pragma once
// Module texts of a chosen size for the benchmarks, written as the designer writes them, so
// that the figures show how the cost of reading, opening and saving grows with the module.
#include <cstddef>
#include <string>

// Objects with the properties a form's controls have (positions, captions, fonts, sets) and
// now and then a dataset with field definitions: the text is nearly all names, numbers and
// short strings. About targetBytes long.
std::string ObjectDenseModule(std::size_t targetBytes);

// A few objects, each holding a picture of some hundred kilobytes as a binary value, in lines
// of 64 hex digits: the text is nearly all hex digits. About targetBytes long.
std::string BinaryDataModule(std::size_t targetBytes);

// A data module with the two client datasets of a storage mapping, each with fields field
// definitions: fields - 9 of no use to the mapping (Filler1, ...), then the ones the mapping
// names, last, so that every lookup of a mapped field walks the whole list. The storage's
// mapping names data sources and fields for every role, and every one of them fits.
std::string MappingModule(int fields);

// A data module of components components of the registered classes: client datasets with
// field definitions, data sources that refer to them, and plain components; the last one is a
// data source named LastSource.
std::string ComponentModule(int components);

// A data module as a designer writes one for a database: client datasets, each with field
// definitions, the persistent fields made from them and a data source over it, and at the end
// a storage whose mapping names the first two. About targetBytes long; nearly all of it is
// objects, names and short values.
std::string ObjectDenseDataModule(std::size_t targetBytes);

// A data module as an application writes one, of about components components: the user's own
// root class (TDmGenerated, declared by RealLookingUnit), events, the designer's places, a
// connection and queries of a data-access library the host does not know, each with its
// statement, connection, parameters, persistent fields of standard and vendor classes with
// properties the host does not model, and a data source over it. Nothing in it is an error;
// much of it is kept as written.
std::string RealLookingModule(int components);
std::string RealLookingUnit();

// A form of about controls controls, as a designer writes one: panels aligned to the top, each
// holding a label, an edit, a combo box, a check box, a radio button, a button, a memo, a list
// box and a group box with a control of a class the host does not know; the form is as tall
// as its panels. Most of them are classes the host does not know, so that the values read are
// the module's own lines.
std::string FormModule(int controls);

// A data module with no components: what a process pays before the first one.
std::string EmptyDataModule();

// A project's tree of modules modules under folder: folders of 50 modules each, as an
// application's modules come, most of them without a mapping (data modules of components, as
// an application writes them with their unit beside them, forms of controls) and one in five
// a data module with a storage whose mapping fits. Each module is a few tens of kilobytes.
void WriteProjectTree(const std::string& folder, int modules);
