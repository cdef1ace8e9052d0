#pragma once
// The program's version, as the build gives it (the project's version in CMakeLists.txt): what
// --version prints and what an output that names its tool (SARIF's driver) names.
#include <string_view>

std::string_view ProgramVersion();
