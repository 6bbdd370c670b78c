// Loading with libxml2. Nothing is fetched from the network, external entities
// and DTDs are not loaded, and libxml2 reports nothing on its own: a file that is
// not well-formed XML only makes Load answer false. The files read here need no
// entities of their own, and a declared entity referenced many times turns a
// small file into an unbounded text, so a document that declares one is refused.
#include "platform/orvikxml/PxXmlFileLoader.h"

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>

namespace {

bool DeclaresEntities(const xmlDoc& document) {
  for (const xmlDtd* dtd : {document.intSubset, document.extSubset}) {
    if (!dtd) continue;
    for (void* table : {dtd->entities, dtd->pentities}) {
      if (table && xmlHashSize(static_cast<xmlHashTable*>(table)) > 0) return true;
    }
  }
  return false;
}

}  // namespace

bool PxXmlFileLoader::Load(const std::string& fileName) {
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document && DeclaresEntities(*document)) {
    xmlFreeDoc(document);
    document = nullptr;
  }
  tree_.Adopt(document);
  return document != nullptr;
}
