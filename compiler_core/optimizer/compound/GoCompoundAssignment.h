// Turns a store of an operation on a load of the stored location (A = A op y) into one
// read-modify-write access (A op= y) where the target performs that access, and an or or and
// of a single bit into a one-bit store where the target writes single bits. Runs among the
// last passes of phase 3; needs the dominator tree and asks the target before every change.
#pragma once

#include <cstdint>

class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoCompoundAssignment {
public:
  explicit GoCompoundAssignment(GoFunction& function);

  // Answers whether a statement changed.
  static bool RunOnFunction(GoFunction& function);
  // The access kind of the compound assignment of an operation kind.
  static int32_t AccessKindFor(int32_t operation);
  // Whether the store's value is an operation on the stored location's load; a commutative
  // one has that load rotated into its first operand.
  static bool IsReadModifyWrite(GoIndExprCvm& store);
  bool CanForm(GoIndExprCvm& store);
  bool RewriteStatement(GoRootCvm& statement);

private:
  // The one-bit store that replaces an or or and access of a single bit, or the access itself.
  GoExprCvm* BitStoreFor(GoIndExprCvm* access, bool plainStatement);

  GoTargetControlAdvanced& target_;
  GoSimpleMaker& maker_;
  bool changed_ = false;
};
