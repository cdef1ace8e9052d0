/*
 * Creates a uniquely named folder on construction, reads and writes whole files inside it, and
 * deletes it on destruction.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test's real files, removed with
// its content when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "brelt-test") {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // folder's real name is known only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        FPath = pattern;
    }
    ~TTempFolder() {
        // With an error code the removal does not throw, as a destructor must not.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would delete the folder while the first object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string File(const std::string& name) const { return (FPath / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream file(File(name), std::ios::binary);
        file << text;
    }
    std::string Read(const std::string& name) const {
        // A file that cannot be opened reads as empty text.
        std::ifstream file(File(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path FPath;
};
