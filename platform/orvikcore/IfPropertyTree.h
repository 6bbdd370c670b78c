// The IDE framework's property tree: a key, a value and an ordered list of child
// trees that the tree owns. Dialogs exchange their settings in this form.
#pragma once

#include <memory>
#include <string>
#include <vector>

class IfPropertyTree {
public:
  IfPropertyTree() = default;
  IfPropertyTree(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
  IfPropertyTree(const IfPropertyTree&) = delete;
  IfPropertyTree& operator=(const IfPropertyTree&) = delete;

  // Empties key, value and children.
  void ClearEx();
  void SetKeyVal(const std::string& key, const std::string& value);
  void GetKeyVal(std::string& key, std::string& value) const;
  // Takes ownership of the child; a null child is ignored.
  void AddChild(IfPropertyTree* child);
  // The children in the order they were added, still owned by this tree.
  std::vector<IfPropertyTree*> GetChildren() const;

private:
  std::string key_;
  std::string value_;
  std::vector<std::unique_ptr<IfPropertyTree>> children_;
};
