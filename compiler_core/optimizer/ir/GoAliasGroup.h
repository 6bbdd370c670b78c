// What an access reference designates for the alias analysis: a group of accesses inside a
// parent group. The variable model needs only the chain of parents, up to the root group
// that an indirect variable inherits from its pointer.
#pragma once

class GoAliasGroup {
public:
  explicit GoAliasGroup(GoAliasGroup* parent = nullptr) : parent_(parent) {}
  GoAliasGroup(const GoAliasGroup&) = delete;
  GoAliasGroup& operator=(const GoAliasGroup&) = delete;
  virtual ~GoAliasGroup() = default;

  // Null at the top.
  GoAliasGroup* Parent() const { return parent_; }
  GoAliasGroup* Root() {
    GoAliasGroup* group = this;
    while (group->parent_) group = group->parent_;
    return group;
  }

private:
  GoAliasGroup* parent_;
};
