// The registry of one family of parser values: every node made during a parse is kept here
// and all are deleted together after it, newest first.
#pragma once

#include <cstddef>
#include <deque>

template <typename Node>
class ApRegistry {
public:
  static void Add(Node* node) { Nodes().push_back(node); }
  static void Release() {
    std::deque<Node*>& nodes = Nodes();
    while (!nodes.empty()) {
      Node* node = nodes.back();
      nodes.pop_back();
      delete node;
    }
  }
  static size_t Count() { return Nodes().size(); }

private:
  static std::deque<Node*>& Nodes() {
    static std::deque<Node*> nodes;
    return nodes;
  }
};
