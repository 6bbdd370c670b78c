// A copyable handle to one element of an XML tree, or to none. A handle is valid
// as long as the tree it came from; elements added through it belong to that tree.
#pragma once

#include <string>
#include <vector>

struct _xmlNode;

class PxXmlNode {
public:
  PxXmlNode() = default;
  explicit PxXmlNode(_xmlNode* element) : element_(element) {}

  std::string Name() const;
  // The text of the first child element of that name; false when there is none.
  bool GetValue(const std::string& child, std::string& text) const;
  // The texts of every child element of that name, appended in document order;
  // false when there is none.
  bool GetMultiValue(const std::string& child, std::vector<std::string>& texts) const;
  // The attribute's text; false (text unchanged) when the element has no such
  // attribute.
  bool GetAttribute(const std::string& name, std::string& text) const;
  // The first child element of that name, or no element.
  PxXmlNode GetChild(const std::string& name) const;
  PxXmlNode FirstChild(const std::string& name) const;
  // The next element of that name after this one under the same parent.
  PxXmlNode NextSibling(const std::string& name) const;

  // A new last child element, empty or holding the text; no element when this
  // handle holds none.
  PxXmlNode AddChild(const std::string& name) const;
  PxXmlNode AddValue(const std::string& child, const std::string& text) const;
  // A deep copy of an element of any tree as the new last child.
  PxXmlNode AddCopy(const PxXmlNode& element) const;

  // Non-null when the handle refers to an element: ends the loops over children.
  operator const void*() const { return element_; }

private:
  friend class PxXmlTree;
  _xmlNode* element_ = nullptr;
};
