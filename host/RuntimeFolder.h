#pragma once
// A private runtime folder for the toolkit when the environment names none that it can use
// (XDG_RUNTIME_DIR unset, not a folder, not the user's own, or open to others, as under sudo
// or in a container run as root). The toolkit would otherwise make one itself and say so on
// standard error, where only the host's own lines belong. The folder is made with mode 0700,
// named in XDG_RUNTIME_DIR while the object lives, and removed with what it holds at the end.
#include <string>

class TPrivateRuntimeFolder {
public:
    TPrivateRuntimeFolder();
    ~TPrivateRuntimeFolder();
    TPrivateRuntimeFolder(const TPrivateRuntimeFolder&) = delete;
    TPrivateRuntimeFolder& operator=(const TPrivateRuntimeFolder&) = delete;

    // The folder made, or empty when the environment's one was usable (or none could be made).
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
