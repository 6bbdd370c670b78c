// libxml2, loaded on the first XML document a process reads or builds: hosts and drivers
// that never touch an XML file do not pay for loading it and the libraries it needs. The
// functions are libxml2's own, called through the table.
#pragma once

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlmemory.h>

// The libxml2 functions this library calls.
#define PX_LIBXML2_FUNCTIONS(X) \
  X(xmlReadFile)                \
  X(xmlFreeDoc)                 \
  X(xmlHashSize)                \
  X(xmlDocGetRootElement)       \
  X(xmlNewDoc)                  \
  X(xmlNewDocNode)              \
  X(xmlDocSetRootElement)       \
  X(xmlDocCopyNode)             \
  X(xmlSaveFormatFileEnc)       \
  X(xmlNodeGetContent)          \
  X(xmlHasProp)                 \
  X(xmlGetProp)                 \
  X(xmlNewChild)                \
  X(xmlNewTextChild)            \
  X(xmlAddChild)                \
  X(xmlMemGet)                  \
  X(xmlSetGenericErrorFunc)     \
  X(xmlThrDefSetGenericErrorFunc)

struct PxLibXml2 {
#define PX_LIBXML2_SLOT(name) decltype(&::name) name = nullptr;
  PX_LIBXML2_FUNCTIONS(PX_LIBXML2_SLOT)
#undef PX_LIBXML2_SLOT
  // What frees the texts libxml2 allocates.
  xmlFreeFunc free = nullptr;
};

// The loaded library; null when it cannot be loaded or lacks one of the functions.
const PxLibXml2* PxLoadLibXml2();
// The library, once a document exists: every document came from it.
const PxLibXml2& PxLoadedLibXml2();
