#pragma once
// Unit DesignIntf: the designer interfaces. It registers no classes; its place in a package's
// unit table says that the package's units use it.
void DesignIntfInitialization();
void DesignIntfFinalization();
