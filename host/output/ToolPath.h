#pragma once
// A file's name as the formats for tools give it: relative to the working folder where the file
// lies within it (as given, or an absolute name under it), so that a CI job or a code-review
// tool finds it in the checkout; absolute otherwise.
#include <string>

struct TToolPath {
    std::string Path; // with '/' between folders
    bool Relative = false;
};

TToolPath ToolPathOf(const std::string& file);

// The file as a URI reference (RFC 3986): a relative path, or a file:// URI, with every byte
// but the unreserved ones and '/' escaped as %XX.
std::string FileUriReference(const TToolPath& path);
// The working folder as a file:// URI ending with '/', against which a relative one is read.
std::string WorkingFolderUri();
