/*
 * Resolves an exported function from a module in the executable's folder, loading the module on
 * first use.
 */
#include "framework/io/ModuleBeside.h"

#include "framework/io/SpecialFolder.h"

#include <QLibrary>

namespace fw {

QFunctionPointer ResolveModuleEntry(const QString &moduleFileName, const char *entryName)
{
    QLibrary module(SpecialFolder::executableFolder().child(moduleFileName).path());
    return module.resolve(entryName);
}

} // namespace fw
