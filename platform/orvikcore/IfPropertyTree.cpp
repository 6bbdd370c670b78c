// Property trees of the framework stand-in.
#include "platform/orvikcore/IfPropertyTree.h"

void IfPropertyTree::ClearEx() {
  key_.clear();
  value_.clear();
  children_.clear();
}

void IfPropertyTree::SetKeyVal(const std::string& key, const std::string& value) {
  key_ = key;
  value_ = value;
}

void IfPropertyTree::GetKeyVal(std::string& key, std::string& value) const {
  key = key_;
  value = value_;
}

void IfPropertyTree::AddChild(IfPropertyTree* child) {
  if (child) children_.emplace_back(child);
}

std::vector<IfPropertyTree*> IfPropertyTree::GetChildren() const {
  std::vector<IfPropertyTree*> children;
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}
