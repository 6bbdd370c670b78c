// The statements made for the statement being rewritten, in the order they were made, and
// the removal of statements that do nothing.
#pragma once

#include <vector>

class GoExprCvm;
class GoMakerBase;
class GoRootCvm;

class GoPendingRoots {
public:
  explicit GoPendingRoots(GoMakerBase& maker) : maker_(maker) {}
  // A null expression is ignored.
  void AppendExpr(GoExprCvm* expr);
  void Append(GoRootCvm* root) { roots_.push_back(root); }
  // Puts the statements before `statement`, then removes those that turned out useless.
  // Answers whether there were any.
  bool InsertBefore(GoRootCvm* statement);
  GoMakerBase& Maker() const { return maker_; }

  // Deletes an unused label, a jump on a constant (a taken one becomes a plain jump), a switch
  // without cases (a jump to its default in its place) and an expression statement without
  // effect: none, a constant, or a load of something neither volatile nor void.
  // Answers whether it changed the statement.
  static bool RemoveIfUseless(GoRootCvm* statement, GoMakerBase& maker);

private:
  GoMakerBase& maker_;
  std::vector<GoRootCvm*> roots_;
};
