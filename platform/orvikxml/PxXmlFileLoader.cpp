// Loading with libxml2. Nothing is fetched from the network, external entities
// and DTDs are not loaded, and libxml2 reports nothing on its own: a file that is
// not well-formed XML only makes Load answer false. The files read here need no
// entities of their own, and a declared entity referenced many times turns a
// small file into an unbounded text, so a document that declares one is refused.
#include "platform/orvikxml/PxXmlFileLoader.h"

#include "platform/orvikxml/PxLibXml2.h"

#include <algorithm>

namespace {

bool DeclaresEntities(const PxLibXml2& xml, const xmlDoc& document) {
  for (const xmlDtd* dtd : {document.intSubset, document.extSubset}) {
    if (!dtd) continue;
    for (void* table : {dtd->entities, dtd->pentities}) {
      if (table && xml.xmlHashSize(static_cast<xmlHashTable*>(table)) > 0) return true;
    }
  }
  return false;
}

}  // namespace

bool PxXmlFileLoader::Load(const std::string& fileName) {
  const PxLibXml2* xml = PxLoadLibXml2();
  if (!xml) {
    tree_.Adopt(nullptr);
    return false;
  }
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  xmlDoc* document = xml->xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document && DeclaresEntities(*xml, *document)) {
    xml->xmlFreeDoc(document);
    document = nullptr;
  }
  tree_.Adopt(document);
  return document != nullptr;
}
