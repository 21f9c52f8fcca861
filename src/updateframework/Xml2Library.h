#pragma once

#include <libxml/HTMLparser.h>

// The functions of libxml2's HTML parser that reading release notes uses.
// The program does not link libxml2: it is loaded by its soname when the
// first release notes written in HTML are read, so that a start-up, which
// shows none, never pays for loading it.
struct Xml2Library
{
    decltype(&xmlInitParser) initParser;
    decltype(&htmlNewParserCtxt) newParserContext;
    decltype(&htmlCtxtReadMemory) readMemory;
    decltype(&htmlFreeParserCtxt) freeParserContext;
    decltype(&xmlFreeDoc) freeDocument;
};

// libxml2, loaded and initialised at the first call and kept for the rest of
// the run; nullptr when it cannot be loaded, at this call and every later one.
const Xml2Library *Xml2();
