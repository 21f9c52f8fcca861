#include "updateframework/Xml2Library.h"

#include <QLibrary>

#include <optional>

namespace {

// The soname that the libxml2 headers of the build belong to.
constexpr int Xml2SoVersion = 2;

template<class F>
bool Resolve(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

std::optional<Xml2Library> Load()
{
    QLibrary library(QStringLiteral("xml2"), Xml2SoVersion);
    if (!library.load())
        return std::nullopt;
    Xml2Library xml2 {};
    if (!(Resolve(library, "xmlInitParser", xml2.initParser)
          && Resolve(library, "htmlNewParserCtxt", xml2.newParserContext)
          && Resolve(library, "htmlCtxtReadMemory", xml2.readMemory)
          && Resolve(library, "htmlFreeParserCtxt", xml2.freeParserContext)
          && Resolve(library, "xmlFreeDoc", xml2.freeDocument)))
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
