// Removes the conversions that change nothing (between alike types, a pointer keeping what it
// says of volatile data) and the additions of constant zero to an address, so that the phase-3
// passes and the target's answers see the addresses themselves. The first pass of phase 3.
#pragma once

class GoBlockList;
class GoExprCvm;

class GoNoOpRemoval {
public:
  // Answers whether a node went.
  static bool Run(GoBlockList& blocks);
  // The node now in the place of `node`, or null when it stays.
  static GoExprCvm* Rewrite(GoExprCvm* node);
};
