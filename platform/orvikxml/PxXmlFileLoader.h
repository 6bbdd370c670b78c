// Reads an XML file into a tree. File names follow the drivers' path rules: "\"
// separates components as "/" does.
#pragma once

#include <string>

#include "platform/orvikxml/PxXmlTree.h"

class PxXmlFileLoader {
public:
  // True when the file was read as well-formed XML that declares no entity; a
  // failed load leaves an empty tree.
  bool Load(const std::string& fileName);
  PxXmlNode RootElement() const { return tree_.RootElement(); }

private:
  PxXmlTree tree_;
};
