// The document owner.
#include "platform/orvikxml/PxXmlTree.h"

#include <libxml/tree.h>

PxXmlTree::~PxXmlTree() { Adopt(nullptr); }

PxXmlNode PxXmlTree::RootElement() const {
  return PxXmlNode(document_ ? xmlDocGetRootElement(document_) : nullptr);
}

void PxXmlTree::Adopt(_xmlDoc* document) {
  if (document_) xmlFreeDoc(document_);
  document_ = document;
}
