/*
 * Records the paths that hold a marker as the process looks files up or opens them. Each function
 * that takes a path, defined below with C linkage, logs the path and then calls the next
 * definition of the same name, found by dlsym. Found paths go into one vector behind one mutex.
 * FileLookups::take hands that vector over and leaves it empty, so each call sees only the paths
 * logged since the one before.
 */
#include "FileLookups.h"

#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

// Declared here alone: the C library's headers would declare these functions
// with their own attributes.
struct stat;
struct statx;
struct _IO_FILE;

// Only paths that contain this text as a substring are kept, so lookups by the rest of the process
// leave the list alone.
const char FileLookups::Marker[] = "tumbledrake-notes-marker";

namespace {

// Both statics are built on first use, so a lookup made while other statics are still being built
// still finds them ready.
std::mutex &Lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string> &Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

void Record(const char *path)
{
    // A null path and a path without the marker return before the lock, so most calls never
    // contend for it.
    if (!path || !std::strstr(path, FileLookups::Marker))
        return;
    const std::lock_guard<std::mutex> guard(Lock());
    Seen().emplace_back(path);
}

template<typename Function>
Function Next(const char *name)
{
    // RTLD_NEXT finds the first definition after this object in search order, so the call never
    // comes back to the definition here.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The mode argument of open, there when the flags create a file.
unsigned ModeOf(int flags, va_list arguments)
{
    // The mode is read only when the flags are Create or both TemporaryFile bits, because reading
    // an argument that was not passed is undefined. In every other case 0 is passed on.
    constexpr int Create = 0100;
    constexpr int TemporaryFile = 020000000 | 0200000;
    return (flags & Create) || (flags & TemporaryFile) == TemporaryFile
               ? va_arg(arguments, unsigned)
               : 0;
}

} // namespace

std::vector<std::string> FileLookups::take()
{
    // Swapping under the lock means no path logged during the handover is lost or given twice.
    const std::lock_guard<std::mutex> guard(Lock());
    std::vector<std::string> seen;
    seen.swap(Seen());
    return seen;
}

// The path is logged before the call is passed on, so it is logged even when the call fails. Each
// function looks up its next definition once, on its first call.
#define TUMBLEDRAKE_PASS_PATH(name, result, ...) \
    Record(path); \
    static const auto next = Next<result (*)(__VA_ARGS__)>(#name);

extern "C" {

int access(const char *path, int mode)
{
    TUMBLEDRAKE_PASS_PATH(access, int, const char *, int)
    return next(path, mode);
}

int faccessat(int folder, const char *path, int mode, int flags)
{
    TUMBLEDRAKE_PASS_PATH(faccessat, int, int, const char *, int, int)
    return next(folder, path, mode, flags);
}

int euidaccess(const char *path, int mode)
{
    TUMBLEDRAKE_PASS_PATH(euidaccess, int, const char *, int)
    return next(path, mode);
}

#define TUMBLEDRAKE_STAT(name) \
    int name(const char *path, struct stat *buffer) \
    { \
        TUMBLEDRAKE_PASS_PATH(name, int, const char *, struct stat *) \
        return next(path, buffer); \
    }
TUMBLEDRAKE_STAT(stat)
TUMBLEDRAKE_STAT(stat64)
TUMBLEDRAKE_STAT(lstat)
TUMBLEDRAKE_STAT(lstat64)

#define TUMBLEDRAKE_FSTATAT(name) \
    int name(int folder, const char *path, struct stat *buffer, int flags) \
    { \
        TUMBLEDRAKE_PASS_PATH(name, int, int, const char *, struct stat *, int) \
        return next(folder, path, buffer, flags); \
    }
TUMBLEDRAKE_FSTATAT(fstatat)
TUMBLEDRAKE_FSTATAT(fstatat64)

int statx(int folder, const char *path, int flags, unsigned mask, struct statx *buffer)
{
    TUMBLEDRAKE_PASS_PATH(statx, int, int, const char *, int, unsigned, struct statx *)
    return next(folder, path, flags, mask, buffer);
}

// The mode is always passed on, as 0 when it is absent. The next function is typed as variadic, so
// it reads the mode only when the flags ask for it.
#define TUMBLEDRAKE_OPEN(name) \
    int name(const char *path, int flags, ...) \
    { \
        va_list arguments; \
        va_start(arguments, flags); \
        const unsigned mode = ModeOf(flags, arguments); \
        va_end(arguments); \
        TUMBLEDRAKE_PASS_PATH(name, int, const char *, int, ...) \
        return next(path, flags, mode); \
    }
TUMBLEDRAKE_OPEN(open)
TUMBLEDRAKE_OPEN(open64)

#define TUMBLEDRAKE_OPENAT(name) \
    int name(int folder, const char *path, int flags, ...) \
    { \
        va_list arguments; \
        va_start(arguments, flags); \
        const unsigned mode = ModeOf(flags, arguments); \
        va_end(arguments); \
        TUMBLEDRAKE_PASS_PATH(name, int, int, const char *, int, ...) \
        return next(folder, path, flags, mode); \
    }
TUMBLEDRAKE_OPENAT(openat)
TUMBLEDRAKE_OPENAT(openat64)

// The checked forms that fortified code calls.
#define TUMBLEDRAKE_OPEN_2(name) \
    int name(const char *path, int flags) \
    { \
        TUMBLEDRAKE_PASS_PATH(name, int, const char *, int) \
        return next(path, flags); \
    }
TUMBLEDRAKE_OPEN_2(__open_2)
TUMBLEDRAKE_OPEN_2(__open64_2)

#define TUMBLEDRAKE_OPENAT_2(name) \
    int name(int folder, const char *path, int flags) \
    { \
        TUMBLEDRAKE_PASS_PATH(name, int, int, const char *, int) \
        return next(folder, path, flags); \
    }
TUMBLEDRAKE_OPENAT_2(__openat_2)
TUMBLEDRAKE_OPENAT_2(__openat64_2)

#define TUMBLEDRAKE_FOPEN(name) \
    _IO_FILE *name(const char *path, const char *mode) \
    { \
        TUMBLEDRAKE_PASS_PATH(name, _IO_FILE *, const char *, const char *) \
        return next(path, mode); \
    }
TUMBLEDRAKE_FOPEN(fopen)
TUMBLEDRAKE_FOPEN(fopen64)

} // extern "C"
