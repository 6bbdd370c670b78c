// An XML document held as a tree of elements; it owns every element that its
// node handles refer to. A tree is read by PxXmlFileLoader or built here and saved.
#pragma once

#include "platform/orvikxml/PxXmlNode.h"

#include <string>

struct _xmlDoc;

class PxXmlTree {
public:
  PxXmlTree() = default;
  ~PxXmlTree();
  PxXmlTree(const PxXmlTree&) = delete;
  PxXmlTree& operator=(const PxXmlTree&) = delete;

  // No element when the tree is empty.
  PxXmlNode RootElement() const;
  // Replaces the document by one holding only an empty root element of that name.
  PxXmlNode CreateRoot(const std::string& name);
  // Replaces the document by one whose root is a deep copy of the element (of any
  // tree); an empty tree when there is no element.
  PxXmlNode CopyRoot(const PxXmlNode& element);
  // Writes the document as indented UTF-8 XML with a declaration; false when the
  // tree is empty or the file cannot be written.
  bool Save(const std::string& fileName) const;

private:
  friend class PxXmlFileLoader;
  // Takes the document over, freeing the one held before.
  void Adopt(_xmlDoc* document);

  _xmlDoc* document_ = nullptr;
};
