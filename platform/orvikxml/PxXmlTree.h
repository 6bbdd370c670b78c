// An XML document held as a tree of elements; it owns every element that its
// node handles refer to.
#pragma once

#include "platform/orvikxml/PxXmlNode.h"

struct _xmlDoc;

class PxXmlTree {
public:
  PxXmlTree() = default;
  ~PxXmlTree();
  PxXmlTree(const PxXmlTree&) = delete;
  PxXmlTree& operator=(const PxXmlTree&) = delete;

  // No element when the tree is empty.
  PxXmlNode RootElement() const;

private:
  friend class PxXmlFileLoader;
  // Takes the document over, freeing the one held before.
  void Adopt(_xmlDoc* document);

  _xmlDoc* document_ = nullptr;
};
