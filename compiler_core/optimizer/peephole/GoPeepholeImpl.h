// The peephole object of one use: the node information of the tree being simplified, the
// demanded bits handed down while it is walked, the walk with its restart budget, and the
// rewrite rules (folding, restructuring, dropping operands, known values, narrowing,
// conversions, compares and switches).
#pragma once

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoPeepholeScan;
class GoVar;
class GoRootCvm;
class GoSimpleMaker;
class GoSwitchCvm;
class GoTargetControlAdvanced;
class PaType;

// The bits of a value its consumers need; zero for a value that is not an integer.
struct GoPeepholeDemand {
  uint64_t mask = 0;
  PaType* type = nullptr;
};

// The operators whose chain below a node holds a constant that can be gathered, and the
// shifts by a constant the chain reaches.
enum : uint8_t {
  kGoChainAdd = 0x01,
  kGoChainMul = 0x02,
  kGoChainAnd = 0x04,
  kGoChainOr = 0x08,
  kGoChainXor = 0x10,
  kGoChainShiftLeft = 0x40,
  kGoChainShiftRight = 0x80,
};

// What is known of a node's value: bits certainly one, bits that may be one (a bit outside
// is certainly zero), and the narrowest signed and unsigned integer types that hold every
// value it can take (null when none is narrower than its own type).
struct GoPeepholeInfo {
  uint64_t known = 0;
  uint64_t possible = ~uint64_t{0};
  PaType* narrowSigned = nullptr;
  PaType* narrowUnsigned = nullptr;
  uint8_t chains = 0;
  uint8_t shifts = 0;
};

// What a rule did: the node that now stands in the place of the one it was given, and
// whether the statement must be simplified again from its root.
struct GoRewrite {
  GoExprCvm* node;
  bool restart = false;
};

class GoPeepholeImpl {
public:
  // A statement is simplified again at most this often, and the sweeps over a function
  // end after this many; what stands then is valid and is left as it is.
  static constexpr int kRestartBudget = 256;
  static constexpr int kSweepBudget = 64;

  explicit GoPeepholeImpl(GoFunction& function);
  ~GoPeepholeImpl();

  void Optimize();
  void Simplify(GoRootCvm* root);
  bool SimplifiesWithValue(GoExprCvm* expression, uint64_t mask);

  // An extra rule tried on every operator after the built-in ones; for trying rules out.
  using Rule = std::function<GoRewrite(GoPeepholeImpl&, GoExprCvm*, const GoPeepholeDemand&)>;
  void AddRule(Rule rule) { extraRule_ = std::move(rule); }
  // The statements left as they stood because their restart budget ran out.
  int CappedStatements() const { return capped_; }
  // Whether the followed variables' facts were still changing when the sweep budget ran out.
  bool FactsCapped() const { return factsCapped_; }
  bool Changed() const { return changed_; }

  const GoPeepholeInfo* InfoOf(const GoExprCvm* node) const;
  // Computes and records the node's information from its operands' records.
  const GoPeepholeInfo& Analyse(GoExprCvm* node, const GoPeepholeDemand& demand);
  static GoPeepholeDemand FullDemand(PaType* type);
  static GoPeepholeDemand OperandDemand(const GoExprCvm* node, int position, const GoPeepholeDemand& demand);

  GoSimpleMaker& Maker() { return maker_; }
  GoFunction& Function() { return function_; }
  // Puts `replacement` in the node's place and deletes the node.
  GoExprCvm* Replace(GoExprCvm* node, GoExprCvm* replacement);
  // Replaces the node by its operand at `position`.
  GoExprCvm* ReplaceByOperand(GoExprCvm* node, int position);
  GoExprCvm* MakeConstant(uint64_t bits, PaType* type);
  // Puts a conversion to `type` around the node where it stands; answers the conversion.
  GoExprCvm* WrapInConversion(GoExprCvm* node, PaType* type);
  // Records a change of the function's trees.
  void NoteChange();

private:
  enum class Outcome { done, restart };

  Outcome SimplifyRoot(GoRootCvm* root);
  // Walks the tree bottom-up, each node under the demand its consumer makes.
  Outcome Walk(GoExprCvm* top, const GoPeepholeDemand& demand);
  GoRewrite Visit(GoExprCvm* node, const GoPeepholeDemand& demand);
  GoRewrite RewriteNode(GoExprCvm* node, const GoPeepholeDemand& demand);

  // The rules, in the order the walk applies them (GoPeepholeAlgebra.cpp).
  GoRewrite FoldConstants(GoExprCvm* node);
  GoRewrite Restructure(GoExprCvm* node);
  // Negations and subtractions: moved where they cancel, chains of sums grown to the left.
  GoRewrite RestructureSigns(GoExprCvm* node);
  GoRewrite RestructureShifts(GoExprCvm* node);
  GoRewrite DropOperand(GoExprCvm* node, const GoPeepholeDemand& demand);
  // Constants of a chain of like operators gathered into one (GoPeepholeChains.cpp).
  GoRewrite GatherConstants(GoExprCvm* node, const GoPeepholeDemand& demand);
  // Takes the constants of the operator `kind` out of the chain at `top` and answers their
  // combined value in top's type; false when the chain gave none.
  bool ExtractConstants(int32_t kind, GoExprCvm* top, uint64_t* value);
  // A shift by a constant over a chain that reaches another one: one shift, the chain's
  // constants moved across, and a mask where they went opposite ways (GoPeepholeShifts.cpp).
  GoRewrite CombineShifts(GoExprCvm* node, const GoPeepholeDemand& demand);
  // (t) & c over a tree t of ors whose leaves are constants and ands with constants.
  GoRewrite CollectMasks(GoExprCvm* node);
  GoRewrite SimplifyComplement(GoExprCvm* node);
  GoRewrite SimplifyRemainder(GoExprCvm* node);
  GoRewrite SimplifySignExtension(GoExprCvm* node);
  GoExprCvm* ReplaceByKnownValue(GoExprCvm* node, const GoPeepholeDemand& demand);

  // Narrowing (GoPeepholeNarrowing.cpp).
  GoRewrite NarrowArithmetic(GoExprCvm* node);
  // The type a division, remainder or right shift can be done in; null for none narrower.
  PaType* NarrowOperationType(const GoExprCvm* node, const GoPeepholeInfo& a, const GoPeepholeInfo& b) const;
  GoRewrite SimplifyConversion(GoExprCvm* node);
  GoRewrite RemoveInnerConversion(GoExprCvm* node);
  bool AllowsNarrowing(const GoExprCvm* node, PaType* type) const;
  // Rewrites the tree to compute in the narrower integer type; answers the node now in its place.
  GoExprCvm* NarrowTo(GoExprCvm* node, PaType* type);
  GoExprCvm* NarrowOne(GoExprCvm* node, PaType* type, GoExprCvm** operands);

  // The variables followed at the high level class (GoPeepholeVariables.cpp): automatic
  // integer variables, and statics this function alone uses, reached only by whole plain loads
  // and stores. A static may hold its start value, or what an earlier call stored, wherever
  // it is read: its facts join the start value's bits to its stores'.
  struct Tracked {
    GoVar* variable;
    std::vector<GoIndExprCvm*> stores;
    std::vector<GoIndExprCvm*> loads;
    GoPeepholeInfo facts;
    bool settled;
    bool rejected = false;
    bool isStatic = false;
    uint64_t start = 0;
  };
  // Finds them and their accesses; answers whether there is any.
  bool CollectTrackedVariables();
  void ComputeVariableFacts();
  // On a current data flow, a load also takes what the definitions that reach it give
  // (GoPeepholeFlow.cpp): a store's value, or the join over a merge's incoming paths.
  bool FlowAvailable();
  void ScanDefinitions();
  // One step of the fixed point from the stores' facts; answers whether a load's facts changed.
  bool PropagateDefinitions();
  // The bits the load's value may have: those of its definition where the scan found one,
  // within the bits every store may give its variable; null when it is not followed.
  const GoPeepholeInfo* VariableFactsOf(const GoExprCvm* load) const;
  void NarrowVariables();
  void Sweep();

  // Compares under conditional jumps and switch statements (GoPeepholeCompares.cpp).
  Outcome SimplifyCompare(GoExprCvm* compare);
  Outcome SimplifySwitch(GoSwitchCvm* choice);
  Outcome FoldCompare(GoExprCvm* compare);
  // A floating compare of an integer made floating with a constant.
  Outcome SimplifyConvertedCompare(GoExprCvm* compare);
  Outcome MoveShiftOutOfCompare(GoExprCvm* compare);
  Outcome NarrowCompare(GoExprCvm* compare);

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced* target_;
  // By node creation number, so that a record never outlives its node's identity.
  std::unordered_map<uint64_t, GoPeepholeInfo> info_;
  std::vector<Tracked> tracked_;
  std::unordered_map<const GoVar*, size_t> trackedIndex_;
  // The scan's definitions while the facts are computed (null when there is no flow), the
  // facts of each followed store's value, and by load creation number what each load takes.
  std::unique_ptr<GoPeepholeScan> scan_;
  std::unordered_map<const GoIndExprCvm*, GoPeepholeInfo> storeFacts_;
  std::unordered_map<uint64_t, GoPeepholeInfo> loadFacts_;
  Rule extraRule_;
  int capped_ = 0;
  bool factsCapped_ = false;
  bool changed_ = false;
  // Set while SimplifiesWithValue walks: the first change ends the walk.
  bool stopAtChange_ = false;
};

// Shapes shared by the rule files: an integer operator whose operands have its own type (a
// shift count excepted), an integer constant and its bits within its type's width.
bool GoPeepholeIsIntegerOperator(const GoExprCvm* node);
bool GoPeepholeIsIntegerConstant(const GoExprCvm* node);
uint64_t GoPeepholeConstantBits(const GoExprCvm* constant);
// A shift by a constant below the width of the value it shifts.
bool GoPeepholeIsConstantShift(const GoExprCvm* node);
// The chain and shift flags of a node from its operands' records (GoPeepholeChains.cpp).
void GoPeepholeChainFlags(const GoExprCvm* node, const GoPeepholeInfo* a, const GoPeepholeInfo* b,
                          GoPeepholeInfo& result);
// Width helpers shared by the rule files (the width mask is GoBitWidthMask).
// Every bit below the highest set bit set too.
uint64_t GoPeepholeSmear(uint64_t mask);
// Integer types other than bool: the ones whose bits the pass reasons about.
bool GoPeepholeIsInteger(PaType* type);
int32_t GoPeepholeBits(PaType* type);
// The value's bits read as its type's signed or unsigned value, widened to 64 bits.
int64_t GoPeepholeWiden(uint64_t bits, PaType* type);
// The narrower of two integer types (a null one yields the other); the earlier on a tie.
PaType* GoPeepholeNarrower(PaType* a, PaType* b);
PaType* GoPeepholeWider(PaType* a, PaType* b);
// The narrowest unsigned integer type below `type` that holds every bit of `possible`; null
// when none is narrower.
PaType* GoPeepholeNarrowUnsigned(PaType* type, uint64_t possible);
