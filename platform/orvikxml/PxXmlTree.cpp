// The document owner: building, copying and saving documents.
#include "platform/orvikxml/PxXmlTree.h"

#include <libxml/tree.h>

#include <algorithm>

PxXmlTree::~PxXmlTree() { Adopt(nullptr); }

PxXmlNode PxXmlTree::RootElement() const {
  return PxXmlNode(document_ ? xmlDocGetRootElement(document_) : nullptr);
}

void PxXmlTree::Adopt(_xmlDoc* document) {
  if (document_) xmlFreeDoc(document_);
  document_ = document;
}

PxXmlNode PxXmlTree::CreateRoot(const std::string& name) {
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* root = xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr);
  xmlDocSetRootElement(document, root);
  Adopt(document);
  return PxXmlNode(root);
}

PxXmlNode PxXmlTree::CopyRoot(const PxXmlNode& element) {
  if (!element.element_) {
    Adopt(nullptr);
    return PxXmlNode();
  }
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* root = xmlDocCopyNode(element.element_, document, 1);
  xmlDocSetRootElement(document, root);
  Adopt(document);
  return PxXmlNode(root);
}

bool PxXmlTree::Save(const std::string& fileName) const {
  if (!document_ || fileName.empty()) return false;
  std::string path = fileName;
  std::replace(path.begin(), path.end(), '\\', '/');
  return xmlSaveFormatFileEnc(path.c_str(), document_, "UTF-8", 1) >= 0;
}
