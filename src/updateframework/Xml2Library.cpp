#include "updateframework/Xml2Library.h"

#include "framework/io/ModuleBeside.h"

#include <optional>

namespace {

// The soname that the libxml2 headers of the build belong to.
constexpr int Xml2SoVersion = 2;

std::optional<Xml2Library> Load()
{
    QLibrary library(QStringLiteral("xml2"), Xml2SoVersion);
    if (!library.load())
        return std::nullopt;
    Xml2Library xml2 {};
    if (!(fw::ResolveFunction(library, "xmlInitParser", xml2.initParser)
          && fw::ResolveFunction(library, "htmlNewParserCtxt", xml2.newParserContext)
          && fw::ResolveFunction(library, "htmlCtxtReadMemory", xml2.readMemory)
          && fw::ResolveFunction(library, "htmlFreeParserCtxt", xml2.freeParserContext)
          && fw::ResolveFunction(library, "xmlFreeDoc", xml2.freeDocument)))
        return std::nullopt;
    xml2.initParser();
    // Loaded for good: the library stays mapped when `library` goes.
    return xml2;
}

} // namespace

const Xml2Library *Xml2()
{
    static const std::optional<Xml2Library> loaded = Load();
    return loaded ? &*loaded : nullptr;
}
