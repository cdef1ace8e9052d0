#pragma once
// The base of every error the platform raises: a message a person can read. Subclasses say
// which family the error comes from, so that callers can catch what they can handle.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// A value could not be converted or a format did not fit its arguments.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's state does not allow (a control without parent, a second
// modal loop on the same form).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
