#include "host/document/ModuleSet.h"

#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormat.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace {

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    return error ? std::filesystem::absolute(path).lexically_normal().string() : canonical.string();
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(CanonicalPath(path)).parent_path(); }

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool IsIdentifierByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// `object DmMain: TDmMain` (or inherited, inline), blanks and a byte-order mark before it.
std::string TextRootName(std::string_view line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    std::size_t at = 0;
    auto word = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && IsIdentifierByte(line[at]))
            ++at;
        return std::string(line.substr(start, at - start));
    };
    const std::string keyword = word();
    if (!SameText(keyword, "object") && !SameText(keyword, "inherited") && !SameText(keyword, "inline"))
        return {};
    std::string name = word();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at < line.size() && line[at] == ':' ? name : std::string();
}

// Takes the innermost module off the stack of those loading, on every way out.
struct TPop {
    std::vector<std::string>& Stack;
    ~TPop() { Stack.pop_back(); }
};

// Connection = DmMain.FDConnection1, as a dataset of a class the host does not know keeps it.
bool NamesConnectionElsewhere(const TKeptValue& kept) {
    if (!SameText(kept.Name, "Connection") && !SameText(kept.Name, "Database"))
        return false;
    const std::size_t dot = kept.Text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == kept.Text.size())
        return false;
    return std::all_of(kept.Text.begin(), kept.Text.end(), [](char c) { return c == '.' || IsIdentifierByte(c); });
}

} // namespace

bool IsModuleFileName(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return SameText(extension, ".dfm") || SameText(extension, ".lfm");
}

std::string ModuleRootName(const std::string& path) {
    // Only a regular file: a pipe or a device is no module, and reading one may never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    // A header is short: the first kilobyte holds it, of a text file and of a binary one.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (IsBinaryFormData(head) || head.rfind(BinaryFormSignature, 0) == 0)
        return BinaryFormRootName(head);
    return TextRootName(std::string_view(head).substr(0, head.find_first_of("\r\n")));
}

struct TModuleSet::TCandidate {
    std::string Path;
    std::string Canonical;
    std::string RootName;
    bool Given = false;
    bool Opened = false; // opened, being opened, or failed: never tried again
};

TModuleSet::TModuleSet(const std::string& path, const std::vector<std::string>& given, const TLiveSettings& live)
    : FLive(std::make_shared<TLiveRun>(live)) {
    FNeighbours.RootMade = [this](TComponent& root) { FRoots.push_back(&root); };
    FNeighbours.FindExternal = [this](const std::string& reference) { return FindExternal(reference); };
    auto add = [&](const std::string& file, bool isGiven) {
        const std::string canonical = CanonicalPath(file);
        // The edited module given again, or one module given twice, is opened once.
        for (const std::unique_ptr<TCandidate>& c : FCandidates)
            if (c->Canonical == canonical)
                return;
        // The edited module's root is known by its name as soon as it is made.
        std::string rootName = isGiven ? ModuleRootName(file) : std::string();
        FCandidates.push_back(std::make_unique<TCandidate>(TCandidate{file, canonical, std::move(rootName), isGiven}));
    };
    add(path, false);
    FCandidates.front()->Opened = true;
    for (const std::string& file : given)
        add(file, true);

    FOpening.push_back(path);
    {
        TPop pop{FOpening};
        FEdited = std::make_unique<TModuleDocument>(path, &FNeighbours, FLive);
    }
    if (FGivenFailure)
        std::rethrow_exception(FGivenFailure);
    // References to that name reach the edited module's own root, found first: a module given
    // beside it with a root of that name could never serve one.
    for (const std::unique_ptr<TCandidate>& c : FCandidates)
        if (c->Given && !c->RootName.empty() && SameText(c->RootName, FEdited->Root().Name()))
            throw Exception(c->Path + ": given with --module, its root " + c->RootName +
                            " has the name of the edited module's own root");
    // By index: opening one may find more candidates in its folder.
    for (std::size_t i = 0; i < FCandidates.size(); ++i)
        if (TCandidate& c = *FCandidates[i]; c.Given && !c.Opened) {
            c.Opened = true;
            Open(c.Path, "given with --module");
            if (FGivenFailure)
                std::rethrow_exception(FGivenFailure);
        }

    // A connection that a dataset of a class the host does not know names in another module
    // (Connection = DmMain.FDConnection1) is kept as written, not resolved by the load; its
    // module is opened as a reference's is, so that the dataset's fields can be had from it.
    for (std::size_t i = 0; i <= FOthers.size(); ++i) {
        const TModuleDocument* document = i == 0 ? FEdited.get() : FOthers[i - 1].Document.get();
        if (document == nullptr)
            continue;
        for (const TLoadedObject& object : document->Objects())
            for (const TKeptValue& kept : document->KeptOf(object))
                if (NamesConnectionElsewhere(kept)) {
                    FOpening.push_back(document->Path());
                    TPop pop{FOpening};
                    FindExternal(kept.Text);
                }
    }

    // Each module reaches every other one opened with it.
    std::vector<TModuleDocument*> all{FEdited.get()};
    for (const TOtherModule& other : FOthers)
        if (other.Document != nullptr)
            all.push_back(other.Document.get());
    for (TModuleDocument* document : all) {
        std::vector<TModuleDocument*> neighbours;
        std::copy_if(all.begin(), all.end(), std::back_inserter(neighbours),
                     [&](TModuleDocument* d) { return d != document; });
        document->SetNeighbours(std::move(neighbours));
    }
}

// The references between the modules are dropped as each goes, by the components' free
// notifications, in whatever order they go.
TModuleSet::~TModuleSet() = default;

TOtherModule* TModuleSet::Open(const std::string& path, std::string why) {
    FOthers.push_back({path, std::move(why), {}, {}, nullptr});
    TOtherModule& other = FOthers.back();
    const std::size_t roots = FRoots.size();
    FOpening.push_back(path);
    try {
        other.Document = std::make_unique<TModuleDocument>(path, &FNeighbours, FLive);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // Its root, gone with it, is no longer found by name.
        if (FRoots.size() > roots)
            FRoots.erase(FRoots.begin() + static_cast<std::ptrdiff_t>(roots));
        other.Failure = e.what();
        other.Error = std::current_exception();
        if (!FGivenFailure && std::any_of(FCandidates.begin(), FCandidates.end(),
                                          [&](const auto& c) { return c->Given && c->Path == path; }))
            FGivenFailure = std::current_exception();
    }
    FOpening.pop_back();
    return &other;
}

TModuleSet::TCandidate* TModuleSet::CandidateNamed(const std::string& rootName) {
    auto find = [&]() -> TCandidate* {
        for (const std::unique_ptr<TCandidate>& c : FCandidates)
            if (!c->RootName.empty() && SameText(c->RootName, rootName))
                return c.get();
        return nullptr;
    };
    if (TCandidate* found = find())
        return found;
    // The referring module's folder, read once: only the first line of each module file.
    const std::string folder = FolderOf(FOpening.back());
    if (std::find(FFoldersRead.begin(), FFoldersRead.end(), folder) != FFoldersRead.end())
        return nullptr;
    FFoldersRead.push_back(folder);
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsModuleFileName(it->path().string()) && it->is_regular_file(error))
            files.push_back(it->path().string());
    // In name order, so that which of two modules of one name is found does not depend on the disk.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const std::string canonical = CanonicalPath(file);
        if (std::none_of(FCandidates.begin(), FCandidates.end(),
                         [&](const std::unique_ptr<TCandidate>& c) { return c->Canonical == canonical; }))
            FCandidates.push_back(
                std::make_unique<TCandidate>(TCandidate{file, canonical, ModuleRootName(file), false}));
    }
    return find();
}

TComponent* TModuleSet::FindExternal(const std::string& reference) {
    const std::size_t dot = reference.find('.');
    if (dot == std::string::npos || dot == 0)
        return nullptr;
    const std::string rootName = reference.substr(0, dot);
    const std::string rest = reference.substr(dot + 1);
    auto byRoot = [&](bool& found) -> TComponent* {
        for (TComponent* root : FRoots)
            if (SameText(root->Name(), rootName)) {
                found = true;
                return root->FindComponent(rest);
            }
        return nullptr;
    };
    bool found = false;
    if (TComponent* component = byRoot(found); found)
        return component;
    TCandidate* candidate = CandidateNamed(rootName);
    if (candidate == nullptr || candidate->Opened)
        return nullptr;
    candidate->Opened = true;
    Open(candidate->Path, candidate->Given ? std::string("given with --module")
                                           : "named by " + reference + " in " + FileName(FOpening.back()));
    return byRoot(found);
}
