// Element handles over libxml2's tree.
#include "platform/orvikxml/PxXmlNode.h"

#include "platform/orvikxml/PxLibXml2.h"

#include <cstring>

namespace {

// The pointer borrows the string's buffer, so it must be used before the string changes or dies.
const xmlChar* Xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// The type test skips the text and comment nodes that share a child list with elements.
bool IsElementNamed(const xmlNode* node, const std::string& name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name.c_str()) == 0;
}

// The search tests the given node itself first, so callers pass the first candidate, not the node
// before it.
xmlNode* FirstNamed(xmlNode* node, const std::string& name) {
  for (; node; node = node->next) {
    if (IsElementNamed(node, name)) return node;
  }
  return nullptr;
}

// Takes over a text that libxml2 allocated.
std::string Adopt(xmlChar* text) {
  if (!text) return std::string();
  std::string copy(reinterpret_cast<const char*>(text));
  // The copy must come before this, and libxml2's memory goes back through libxml2's own free
  // function.
  PxLoadedLibXml2().free(text);
  return copy;
}

}  // namespace

std::string PxXmlNode::Name() const {
  if (!element_) return std::string();
  return reinterpret_cast<const char*>(element_->name);
}

bool PxXmlNode::GetValue(const std::string& child, std::string& text) const {
  const PxXmlNode found = FirstChild(child);
  if (!found) return false;
  // The content includes the text of nested elements; an empty child gives an empty text and still
  // true.
  text = Adopt(PxLoadedLibXml2().xmlNodeGetContent(found.element_));
  return true;
}

bool PxXmlNode::GetAttribute(const std::string& name, std::string& text) const {
  // The null test comes first because an empty handle can exist before libxml2 is loaded, which
  // PxLoadedLibXml2 asserts. Asking xmlHasProp separately tells a missing attribute from an empty
  // one.
  if (!element_ || !PxLoadedLibXml2().xmlHasProp(element_, Xml(name))) return false;
  text = Adopt(PxLoadedLibXml2().xmlGetProp(element_, Xml(name)));
  return true;
}

PxXmlNode PxXmlNode::GetChild(const std::string& name) const { return FirstChild(name); }

PxXmlNode PxXmlNode::FirstChild(const std::string& name) const {
  if (!element_) return PxXmlNode();
  return PxXmlNode(FirstNamed(element_->children, name));
}

PxXmlNode PxXmlNode::NextSibling(const std::string& name) const {
  if (!element_) return PxXmlNode();
  // Starting at the next node keeps a loop from finding this element again.
  return PxXmlNode(FirstNamed(element_->next, name));
}

bool PxXmlNode::GetMultiValue(const std::string& child, std::vector<std::string>& texts) const {
  bool found = false;
  for (PxXmlNode node = FirstChild(child); node; node = node.NextSibling(child)) {
    // For children a=1, b=2, a=3, asking for "a" appends "1" and "3".
    texts.push_back(Adopt(PxLoadedLibXml2().xmlNodeGetContent(node.element_)));
    found = true;
  }
  return found;
}

PxXmlNode PxXmlNode::AddChild(const std::string& name) const {
  if (!element_) return PxXmlNode();
  return PxXmlNode(PxLoadedLibXml2().xmlNewChild(element_, nullptr, Xml(name), nullptr));
}

PxXmlNode PxXmlNode::AddValue(const std::string& child, const std::string& text) const {
  // xmlNewTextChild escapes the text, so any value reads back unchanged.
  if (!element_) return PxXmlNode();
  return PxXmlNode(PxLoadedLibXml2().xmlNewTextChild(element_, nullptr, Xml(child), Xml(text)));
}

PxXmlNode PxXmlNode::AddCopy(const PxXmlNode& element) const {
  if (!element_ || !element.element_) return PxXmlNode();
  // The 1 copies attributes and descendants too; the copy is made for this element's document, and
  // the source stays in its own tree.
  xmlNode* copy = PxLoadedLibXml2().xmlDocCopyNode(element.element_, element_->doc, 1);
  if (!copy) return PxXmlNode();
  return PxXmlNode(PxLoadedLibXml2().xmlAddChild(element_, copy));
}
