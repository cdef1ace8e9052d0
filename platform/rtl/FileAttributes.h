#pragma once
// The extended attributes of a file that a save which replaces it carries over to the new
// file: every user.* attribute and the POSIX access control lists (system.posix_acl_access, and
// system.posix_acl_default where there is one), which must all arrive, since without them the
// new file would tell other people and programs something else than the old one did (an ACL
// that let the owning group only read would be gone, and with it the group's limit); and the
// security.* and trusted.* attributes as far as the process may set them, as only a privileged
// process may. An access control list that the new file took from its folder's default, where
// the old file had none, is taken off again.
#include <optional>
#include <string>

struct TAttributeFailure {
    std::string Cause; // "cannot keep its extended attribute user.origin: No space left on device"
    int Error = 0;     // the errno value
};

// Copies the attributes of the open file from onto the open file to, after to took from's mode:
// setting an access control list sets the group's permission bits too. Gives the first failure
// of an attribute that must arrive; those after it are not tried.
std::optional<TAttributeFailure> CopyExtendedAttributes(int from, int to);
