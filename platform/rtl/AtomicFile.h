#pragma once
// Replaces a file's contents all at once, so that a reader or a crash sees the old file or the
// new one, never a half-written one. The text goes to a new temporary file beside the target
// (created exclusively as ".NAME.brelt-xxxxxxxx.tmp", NAME shortened where the folder's limit on
// names asks for it), is flushed to the disk, takes the old file's owner, group and permission
// bits where the process may set them and its extended attributes and access control lists
// (FileAttributes.h: a user.* attribute or an ACL that cannot be kept means nothing is
// written), and is renamed over the target. A target that is a
// symbolic link has the file it points to replaced, and the link stays. A target with several
// hard links is replaced under this one name only: the other names keep the old text. A target
// that does not exist yet is created with the permissions the process's umask leaves.
//
// A file whose owner took away its write permission, or that the process may not write, is
// not replaced. With expected, the version of the target that was read before the edit, the
// target is locked (an advisory lock, which other saves of this kind respect) and compared
// with it just before the rename: when it changed meanwhile, nothing is written and
// EFileChangedError says so.
//
// While the temporary file exists, SIGTERM, SIGINT and SIGHUP remove it before the process
// ends with the signal. A temporary file of an earlier save that was killed (its name with the
// marker "brelt-" and 8 letters, and untouched for an hour) is removed by the next save beside
// it; no other file is, whatever it is called.
//
// On any failure the temporary file is removed, the target is left as it was, and EInOutError
// names the target and the cause.
#include "platform/rtl/InOutError.h"
#include "platform/rtl/RegularFile.h"

#include <string>
#include <vector>

class EFileChangedError : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// The refusal of a file that changed on disk since it was read, as a save and a read back of
// its text (ReleasedText.h) say it: "FILE: changed on disk since it was opened; nothing written".
EFileChangedError FileChangedSinceOpened(const std::string& path);

// With saved, it is given the version of the file as saved (what ReadRegularFile would tell of
// it), from the text and the written file, so that the next save in place can compare with it
// without reading the file back.
void SaveTextFileAtomically(const std::string& path, const std::string& text, const TFileVersion* expected = nullptr,
                            TFileVersion* saved = nullptr);

// Several files saved as one (a module and its unit), each as above: every text goes to its
// temporary file, every target is checked against its expected version, and then they are
// renamed in their order. A failure before the renames writes none of them; a failure of a
// rename puts the files renamed before it back as they were. At most two files.
struct TAtomicSave {
    std::string Path;
    const std::string* Text = nullptr;
    const TFileVersion* Expected = nullptr;
    TFileVersion* Saved = nullptr;
};
void SaveTextFilesAtomically(const std::vector<TAtomicSave>& saves);

// A test's hook, called with each target just before its temporary file is renamed over it, so
// that it can make the rename fail; none in a program.
using TRenameSeam = void (*)(const std::string& target);
void SetRenameSeam(TRenameSeam seam);
