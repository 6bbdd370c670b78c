// The document owner: building, copying and saving documents.
#include "platform/orvikxml/PxXmlTree.h"

#include "platform/orvikxml/PxLibXml2.h"

#include <algorithm>

PxXmlTree::~PxXmlTree() { Adopt(nullptr); }

PxXmlNode PxXmlTree::RootElement() const {
  return PxXmlNode(document_ ? PxLoadedLibXml2().xmlDocGetRootElement(document_) : nullptr);
}

void PxXmlTree::Adopt(_xmlDoc* document) {
  if (document_) PxLoadedLibXml2().xmlFreeDoc(document_);
  document_ = document;
}

PxXmlNode PxXmlTree::CreateRoot(const std::string& name) {
  const PxLibXml2* xml = PxLoadLibXml2();
  if (!xml) {
    Adopt(nullptr);
    return PxXmlNode();
  }
  xmlDoc* document = xml->xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* root = xml->xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr);
  xml->xmlDocSetRootElement(document, root);
  Adopt(document);
  return PxXmlNode(root);
}

PxXmlNode PxXmlTree::CopyRoot(const PxXmlNode& element) {
  if (!element.element_) {
    Adopt(nullptr);
    return PxXmlNode();
  }
  // The element belongs to a document, so the library is loaded.
  const PxLibXml2& xml = PxLoadedLibXml2();
  xmlDoc* document = xml.xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* root = xml.xmlDocCopyNode(element.element_, document, 1);
  xml.xmlDocSetRootElement(document, root);
  Adopt(document);
  return PxXmlNode(root);
}

bool PxXmlTree::Save(const std::string& fileName) const {
  if (!document_ || fileName.empty()) return false;
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  return PxLoadedLibXml2().xmlSaveFormatFileEnc(path.c_str(), document_, "UTF-8", 1) >= 0;
}
