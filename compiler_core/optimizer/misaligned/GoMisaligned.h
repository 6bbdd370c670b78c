// Indirect loads and stores that may miss their type's alignment, rewritten into accesses the
// target can make, in the way the target chooses per access: byte copies through a temporary
// (a loop or unrolled), bytes combined by shifts and ors, an intrinsic, or halves. It runs on
// the statement list before the blocks are built, and removes the statements that do nothing
// on the way, its own leftovers included.
#pragma once

class GoFunctionImpl;
class GoRootCvm;

class GoMisaligned {
public:
  explicit GoMisaligned(GoFunctionImpl& function) : function_(function) {}
  // `entry` is the function's entry statement; nothing happens unless the target sets
  // program-wide flag 13. Answers whether anything changed.
  bool RewriteMisaligned(GoRootCvm* entry);

private:
  GoFunctionImpl& function_;
};
