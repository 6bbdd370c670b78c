// Loading with libxml2. Nothing is fetched from the network, external entities
// and DTDs are not loaded, and libxml2 reports nothing on its own: a file that is
// not well-formed XML only makes Load answer false.
#include "platform/orvikxml/PxXmlFileLoader.h"

#include <libxml/parser.h>

#include <algorithm>

bool PxXmlFileLoader::Load(const std::string& fileName) {
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  tree_.Adopt(document);
  return document != nullptr;
}
