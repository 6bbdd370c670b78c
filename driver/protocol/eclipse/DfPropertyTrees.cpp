// Property trees to and from their message.
#include "driver/protocol/eclipse/DfPropertyTrees.h"

#include <iostream>
#include <string>

namespace {

void PrintAt(const IfPropertyTree& tree, std::size_t indent, std::ostream& out) {
  std::string blanks(indent, ' ');
  std::string key;
  std::string value;
  tree.GetKeyVal(key, value);
  out << blanks << "name: " << key << '\n' << blanks << "value: " << value << '\n';
  for (const IfPropertyTree* child : tree.GetChildren()) {
    out << blanks << "child\n" << blanks << "{\n";
    PrintAt(*child, indent + 3, out);
    out << blanks << "}\n";
  }
}

}  // namespace

void PropertyTreeFromMessage(const qdp::PropertyTree& message, IfPropertyTree& tree) {
  tree.ClearEx();
  tree.SetKeyVal(message.name(), message.value());
  for (const qdp::PropertyTree& child : message.children()) tree.AddChild(NewPropertyTreeFromMessage(child));
}

IfPropertyTree* NewPropertyTreeFromMessage(const qdp::PropertyTree& message) {
  auto* tree = new IfPropertyTree;
  PropertyTreeFromMessage(message, *tree);
  return tree;
}

void PropertyTreeToMessage(const IfPropertyTree& tree, qdp::PropertyTree& message) {
  std::string key;
  std::string value;
  tree.GetKeyVal(key, value);
  message.set_name(key);
  message.set_value(value);
  for (const IfPropertyTree* child : tree.GetChildren()) PropertyTreeToMessage(*child, *message.add_children());
}

void PrintPropertyTree(const IfPropertyTree& tree, std::ostream& out) {
  out << "IfPropertyTree {\n";
  PrintAt(tree, 0, out);
  out << "}\n";
}

void PrintPropertyTree(const IfPropertyTree& tree) { PrintPropertyTree(tree, std::cout); }
