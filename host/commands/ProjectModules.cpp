/*
 * Turns the paths given into a sorted list of modules without duplicates. A search walks the
 * folders and gathers files and failures in one list, which is then sorted and stripped of files
 * already seen, told apart by device and inode rather than by name. The sort has to come first, as
 * it decides which of a file's names is kept. Reasons for failure, found here or raised later, are
 * shaped into diagnostics by NotReadDiagnostic.
 */
#include "host/commands/ProjectModules.h"

#include "host/document/ModuleSet.h"
#include "host/output/DiagnosticRules.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

using TFileId = std::pair<dev_t, ino_t>;

struct TFound {
    std::filesystem::path Path;
    std::string Failure;
    TFileId Id{};
};

std::string Reason(const std::filesystem::path& path, int error) { return path.string() + ": " + std::strerror(error); }

class TSearch {
public:
    void Given(const std::string& path) {
        struct stat st {};
        // A link given is followed, as a shell user means the file or folder it names.
        if (stat(path.c_str(), &st) != 0) {
            Found.push_back({path, Reason(path, errno), {}});
            return;
        }
        if (S_ISDIR(st.st_mode))
            Folder(path, {st.st_dev, st.st_ino});
        else
            Found.push_back({path, {}, {st.st_dev, st.st_ino}});
    }

    std::vector<TFound> Found;

private:
    void Folder(const std::filesystem::path& folder, TFileId id) {
        // Marked before its contents are read, so that a link back to a folder above ends here
        // instead of recursing without end.
        if (!Searched.insert(id).second)
            return;
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        if (error) {
            Found.push_back({folder, Reason(folder, error.value()), id});
            return;
        }
        std::vector<std::pair<std::filesystem::path, TFileId>> folders;
        // When increment fails, the iterator becomes the end one and the loop stops, so the error
        // is looked at again after it; files found up to then are kept.
        for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
            if (error)
                break;
            const std::filesystem::path& path = it->path();
            struct stat st {};
            // A broken link, or one that went away meanwhile, names no module.
            if (stat(path.c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
                folders.push_back({path, {st.st_dev, st.st_ino}});
            else if (S_ISREG(st.st_mode) && IsModuleFileName(path.string()))
                Found.push_back({path, {}, {st.st_dev, st.st_ino}});
        }
        if (error)
            Found.push_back({folder, Reason(folder, error.value()), id});
        for (const auto& [path, folderId] : folders)
            Folder(path, folderId);
    }

    std::set<TFileId> Searched;
};

} // namespace

std::vector<TProjectModule> ProjectModules(const std::vector<std::string>& paths) {
    TSearch search;
    for (const std::string& path : paths)
        search.Given(path);
    // Paths compare part by part: a/x.dfm comes before a-b/x.dfm, though as plain strings "-"
    // sorts before "/".
    std::vector<TFound>& found = search.Found;
    // Folder by folder, name by name: the order of the paths' parts, whatever the disk's.
    std::stable_sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.Path < b.Path; });
    if (found.empty())
        throw Exception(paths.front() + ": is a directory with no module file (.dfm, .lfm) in it or below it");
    std::vector<TProjectModule> modules;
    std::set<TFileId> seen;
    for (TFound& f : found) {
        // A failure skips the test, as its Id may be the empty default, which would make two
        // different missing paths look like one file.
        if (f.Failure.empty() && !seen.insert(f.Id).second)
            continue;
        modules.push_back({f.Path.string(), std::move(f.Failure)});
    }
    return modules;
}

TDiagnostic NotReadDiagnostic(const std::string& module, const std::string& reason, const std::exception* error) {
    TDiagnostic diagnostic = error != nullptr ? DiagnosticOfError(*error) : TDiagnostic{};
    if (diagnostic.Place.File.empty()) {
        std::string text = reason;
        // For module x.dfm, the reason "x.dfm: Permission denied" loses its first 5 + 2 characters
        // and leaves "Permission denied", as the place already names the file.
        if (text.starts_with(module + ": "))
            text.erase(0, module.size() + 2);
        diagnostic = {TSeverity::Error, NotReadRule, {module, 0, 0, {}}, text, {}, {}};
    }
    diagnostic.Rule = NotReadRule;
    return diagnostic;
}
