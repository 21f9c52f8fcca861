#pragma once

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>

namespace fw {

// Parts of the program that pull in large libraries (Qt Multimedia, Qt
// Network) live in modules of their own beside the executable, loaded when
// first needed rather than with the program. Each module exports plain
// functions that hand over objects of small abstract classes, so that the
// module shares no code with the program.

// The function of that name in the module of that file name beside the
// executable, loading the module; nullptr when the module cannot be loaded or
// does not export it. A loaded module stays loaded.
QFunctionPointer ResolveModuleEntry(const QString &moduleFileName, const char *entryName);

template<class Function>
Function ModuleEntry(const QString &moduleFileName, const char *entryName)
{
    return reinterpret_cast<Function>(ResolveModuleEntry(moduleFileName, entryName));
}

// Sets function to the function of that name in the library, loaded (also
// a system library that the program loads by its soname rather than link
// it); whether the library exports it.
template<class Function>
bool ResolveFunction(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace fw
