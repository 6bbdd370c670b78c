// Accesses that the alias analysis must treat together: a group holds the variables its
// accesses touch, in the order they joined. The routine makes its groups and owns them.
#pragma once

#include <vector>

class GoVar;

class GoAccessGroup {
public:
  void Add(GoVar* variable) { entries_.push_back(variable); }
  const std::vector<GoVar*>& Entries() const { return entries_; }

private:
  std::vector<GoVar*> entries_;
};
