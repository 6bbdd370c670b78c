// A copyable handle to one element of an XML tree, or to none. A handle is valid
// as long as the tree it came from.
#pragma once

#include <string>

struct _xmlNode;

class PxXmlNode {
public:
  PxXmlNode() = default;
  explicit PxXmlNode(_xmlNode* element) : element_(element) {}

  std::string Name() const;
  // The text of the first child element of that name; false when there is none.
  bool GetValue(const std::string& child, std::string& text) const;
  // The attribute's text; false (text unchanged) when the element has no such
  // attribute.
  bool GetAttribute(const std::string& name, std::string& text) const;
  // The first child element of that name, or no element.
  PxXmlNode GetChild(const std::string& name) const;
  PxXmlNode FirstChild(const std::string& name) const;
  // The next element of that name after this one under the same parent.
  PxXmlNode NextSibling(const std::string& name) const;

  // Non-null when the handle refers to an element: ends the loops over children.
  operator const void*() const { return element_; }

private:
  _xmlNode* element_ = nullptr;
};
