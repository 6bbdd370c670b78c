// A call of a routine that returns its first argument, made on the address of a variable,
// lends its result to the next call that passes that address again, in the same block or at
// the start of the block's only successor: the result goes into a temporary, and the second
// call loads it instead of computing the address once more.
#pragma once

#include <cstdint>
#include <map>
#include <set>

class GoBlockList;
class GoCallCvm;
class GoFunction;
class GoMakerBase;

// Argument positions, counted from 1.
using GoCallArgumentIndices = std::set<uint32_t>;

class GoReturnedAddressReuse {
public:
  explicit GoReturnedAddressReuse(GoMakerBase& maker) : maker_(maker) {}
  // Answers whether a call changed.
  bool Run(GoBlockList& blocks);
  // The positions of the call's arguments that pass the variable address that `previous` was
  // given first; answers whether there is one.
  static bool Matches(const GoCallCvm& call, const GoCallCvm* previous, GoCallArgumentIndices& positions);
  // Makes `previous` store its result into a temporary and the arguments at the positions load
  // it; answers false, changing nothing, where `previous` is not a whole statement or the
  // arguments differ in type.
  bool Rewrite(GoCallCvm& call, GoCallCvm& previous, const GoCallArgumentIndices& positions);

private:
  GoMakerBase& maker_;
  // By block number: the call a block's successor may take over.
  std::map<int32_t, GoCallCvm*> lastCall_;
};

// The first step of phase 2: the reuse over the function's blocks with its simple maker.
// Answers whether a call changed.
bool GoPhase2Prepare(GoFunction& function);
