// Small if-then-else shapes of the control flow turned into conditional expressions where the
// target wants them: an assignment on one or both arms of a branch becomes one assignment of
// c ? a : b, two returns on the two arms one return of it. The target is asked with a question
// object that recognises minima, maxima, absolute values and boolean selects.
#pragma once

#include <array>
#include <cstdint>
#include <map>

class GoBasicBlock;
class GoCmpCvm;
class GoExprCvm;
class GoFunction;
class GoJumpCvm;
class GoQMarkCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoConditionalFormation {
public:
  GoConditionalFormation(GoFunction& function, GoTargetControlAdvanced& target);
  // Iterations while one changes the function, at most `limit`; answers whether any did and
  // sets `capped` when the last one still changed something.
  static bool RunToFixpoint(GoFunction& function, int32_t limit, bool* capped);
  // One iteration over the blocks; answers whether it changed something.
  bool Run();
  // The conditional of the two values when the target wants it (not yet placed), else null;
  // a value is copied where its flag says so, else cut from its statement.
  GoQMarkCvm* MakeConditional(GoCmpCvm& compare, GoExprCvm* onTrue, GoExprCvm* onFalse, bool copyTrue, bool copyFalse);
  // The block's one store statement among labels, jumps and debug markers; shared says whether
  // other than one jump reaches the block.
  static GoRootCvm* SingleStoreOf(const GoBasicBlock& block, bool* shared);
  static GoRootCvm* SingleReturnOf(const GoBasicBlock& block);
  static bool IsSimpleValue(const GoExprCvm* node, bool nested);
  static bool IsSimpleAddress(const GoExprCvm* node);

private:
  struct Branch;
  bool FormAssignment(const Branch& branch);
  bool FormReturn(const Branch& branch);
  // Gives the conditional the number of its equals made in this iteration.
  void Number(GoQMarkCvm& conditional);

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
  // Compare kind and the numbers of the compared values, the true and the false value; a
  // complementary compare is keyed as its partner with the values exchanged. The target's
  // selector and the result's size and signedness follow: equal numbers of the values do not
  // make equal conditionals of different widths.
  std::map<std::array<uint32_t, 7>, uint32_t> numbers_;
};
