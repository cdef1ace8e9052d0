#pragma once
// A database's client library, opened by its file name when the first session of that database
// starts, and the functions looked up in it: each library's table of functions (PgLibrary.h,
// MyLibrary.h) is filled through these. The library stays loaded to the end of the process.
#include <string>

class TClientLibrary {
public:
    // Opens the library; raises EDatabaseError naming the file, the database it serves and the
    // loader's reason when it cannot.
    TClientLibrary(const char* fileName, const std::string& database);
    TClientLibrary(const TClientLibrary&) = delete;
    TClientLibrary& operator=(const TClientLibrary&) = delete;
    // Closes the library unless Keep was called: a table left half filled is not used.
    ~TClientLibrary();

    // The function of that name; raises EDatabaseError naming the file and the function when the
    // library has none.
    template <class TFunction> void Resolve(TFunction& function, const char* name) {
        function = reinterpret_cast<TFunction>(Symbol(name));
    }

    // Every function was found: the library stays.
    void Keep() { FHandle = nullptr; }

private:
    void* Symbol(const char* name) const;

    std::string FFileName;
    void* FHandle = nullptr;
};
