#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// Base of the program's own errors.
class RuntimeException : public std::runtime_error
{
public:
    explicit RuntimeException(const std::string &message = "RuntimeException")
        : std::runtime_error(message)
    { }
};

// A call through a missing object: a picture, a sound or a window that is not there.
class NilObjectException : public RuntimeException
{
public:
    explicit NilObjectException(const std::string &what = "NilObjectException")
        : RuntimeException(what)
    { }
};

// A file operation failed; code is the file item's error code.
class IOException : public RuntimeException
{
public:
    IOException(int code, const std::string &message)
        : RuntimeException(message)
        , m_code(code)
    { }
    int code() const { return m_code; }

private:
    int m_code;
};

// Dereferences a pointer that may be missing, raising NilObjectException when it is.
template<class T>
T &Deref(T *object, const char *what = "NilObjectException")
{
    if (!object)
        throw NilObjectException(what);
    return *object;
}

} // namespace fw
