#include "platform/rtl/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/types.h>
#include <sys/xattr.h>
#include <vector>

namespace {

constexpr const char* AccessAcl = "system.posix_acl_access";
constexpr const char* DefaultAcl = "system.posix_acl_default";

enum class TNeed { Required, AsPermitted, Left };

TNeed NeedOf(std::string_view name) {
    if (name.starts_with("user.") || name == AccessAcl || name == DefaultAcl)
        return TNeed::Required;
    if (name.starts_with("security.") || name.starts_with("trusted."))
        return TNeed::AsPermitted;
    // The filesystem's own (other system.* names) are its to set.
    return TNeed::Left;
}

std::string Described(std::string_view name) {
    if (name == AccessAcl)
        return "its access control list";
    if (name == DefaultAcl)
        return "its default access control list";
    return "its extended attribute " + std::string(name);
}

bool NotPermitted(int error) { return error == EPERM || error == EACCES || error == ENOTSUP; }

TAttributeFailure Failure(const std::string& what, int error) { return {what + ": " + std::strerror(error), error}; }

// The names of the file's attributes, each ended by a zero byte; 0, or the errno value. A
// filesystem without extended attributes has none.
int ListNames(int fd, std::vector<char>& names) {
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP ? 0 : errno;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
        // An attribute was added meanwhile: ask for the size again.
    }
}

// The value of the attribute; 0, or the errno value (ENODATA once it is gone).
int ReadValue(int fd, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

} // namespace

std::optional<TAttributeFailure> CopyExtendedAttributes(int from, int to) {
    std::vector<char> names;
    if (const int error = ListNames(from, names); error != 0)
        return Failure("cannot read its extended attributes", error);
    bool accessAcl = false;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at, strnlen(names.data() + at, names.size() - at));
        at += name.size() + 1;
        const TNeed need = NeedOf(name);
        if (need == TNeed::Left)
            continue;
        if (const int error = ReadValue(from, name.c_str(), value); error != 0) {
            // Gone since it was listed: the old file no longer has it either.
            if (error == ENODATA || (need == TNeed::AsPermitted && NotPermitted(error)))
                continue;
            return Failure("cannot read " + Described(name), error);
        }
        if (name == AccessAcl)
            accessAcl = true;
        if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            const int error = errno;
            if (need == TNeed::AsPermitted && NotPermitted(error))
                continue;
            return Failure("cannot keep " + Described(name), error);
        }
    }
    if (!accessAcl && fremovexattr(to, AccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return Failure("cannot take off the access control list the new file took from its folder", errno);
    return std::nullopt;
}
