// The pass frame: blocks from the last statement to the first with the variables read after
// each, the steps of one statement, single-use temporaries forwarded, shifts spread over the
// logic that extraction made, and the no-operation writes dropped at the end of the block.
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"

#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoBitFieldController.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>
#include <utility>

namespace {

// Target option flags: 12 multi-bit fields, 31 volatile locations.
constexpr int32_t kMultiBitFlag = 12;
constexpr int32_t kVolatileFlag = 31;

// The statement kinds whose operand is rewritten. Others still go through ProcessStatement, for
// what they read.
bool HasOperand(const GoRootCvm& root) {
  const int32_t kind = root.Kind();
  return root.Op1() && (kind == go_jump_if_true || kind == go_call_with_exit || kind == go_switch ||
                        kind == go_return_value || kind == go_root_expr);
}

bool IsLogic(int32_t kind) { return kind == go_and || kind == go_or || kind == go_xor; }

}  // namespace

int32_t GoBitWidthOf(PaType* type) {
  if (!GoIsIntegerType(type)) return 0;
  const int32_t width = GoBitsOf(type);
  return width <= 64 ? width : 0;
}

int32_t GoTrailingZeros(uint64_t value) { return std::countr_zero(value); }

// Adding 1 to a run of low ones clears the run: 7 & 8 is 0, which gives width 3, while 6 & 7 is 6,
// which gives 0. With all 64 bits set the sum wraps to 0 and the answer is 64.
int32_t GoLowMaskWidth(uint64_t value) { return value && (value & (value + 1)) == 0 ? std::popcount(value) : 0; }

GoBitfieldImpl::GoBitfieldImpl(GoFunction& function)
    : function_(function), maker_(function.SimpleMaker()), target_(function.TargetControl()),
      bitLoadOperator_(GoKindToCvmOperator(go_bit_load)), bitStoreOperator_(GoKindToCvmOperator(go_bit_store)) {
  const GoFlagArray flags = GoMain::Instance().TargetSettings().Flags();
  if (GoFlagTest(flags, kMultiBitFlag)) flags_ |= 1;
  if (GoFlagTest(flags, kVolatileFlag)) flags_ |= 2;
  // The controller is owned from here on and may be null; ProcessStatement picks its way of
  // rewriting by that.
  controller_.reset(target_->BitFieldController());
  if (controller_) insertIntrinsic_ = controller_->InsertIntrinsic();
}

GoBitfieldImpl::~GoBitfieldImpl() = default;

bool GoBitfieldImpl::TakeCapped() { return std::exchange(capped_, false); }

// A volatile access passes only with size 1 or with bit 2 of flags_, which the constructor sets
// from kVolatileFlag.
bool GoBitfieldImpl::VolatileAllowed(const GoIndExprCvm& access) const {
  return !access.IsVolatileAccess() || access.AccessSize() == 1 || (flags_ & 2);
}

void GoBitfieldImpl::ProcessBlock(GoBasicBlock& block) {
  GoDataFlowImpl* flow = function_.DataFlow();
  if (!flow) return;
  // What is not dead at the block's exit counts as read later; the walk then adds the reads of
  // each statement on its way up.
  Live().AssignComplement(flow->DeadAtExit()[static_cast<size_t>(block.Number())], flow->Universe());
  // PrevRoot is asked only after the statement is done, as ForwardTemporaries may have deleted the
  // one before it. The statement itself must still be linked then, which is why its own deletion
  // waits in deletions_.
  for (GoRootCvm* root = block.LastRoot(); root; root = block.PrevRoot(root)) ProcessStatement(*root);
  for (GoRootCvm* root : deletions_) {
    root->Unlink();
    delete root;
  }
  if (!deletions_.empty()) function_.MarkChanged();
  deletions_.clear();
}

void GoBitfieldImpl::ProcessStatement(GoRootCvm& statement) {
  current_ = &statement;
  // Each round works out demands, rewrites, collects reads and forwards temporaries. A forwarded
  // value brings new nodes into the statement, so another round follows until nothing is forwarded
  // or the cap is met.
  for (int32_t round = 0;; ++round) {
    refused_.clear();
    if (HasOperand(statement)) {
      DemandAllBits(statement.Op1());
      // NormaliseOr changed the tree, so the records are worked out again before the rewriting
      // reads them.
      if (NormaliseOr(statement)) DemandAllBits(statement.Op1());
      if (controller_)
        RewriteWithController(statement.Op1());
      else
        RewriteOperand(statement.Op1(), false);
      // A node listed here gives way to its first operand, which is detached first so that
      // deleting the node does not take it along.
      for (GoExprCvm* node : removals_) {
        GoExprCvm* operand = node->Op1()->Detach();
        delete node->ReplaceWith(operand);
        function_.MarkChanged();
      }
      SpreadShifts(statement);
    }
    // The records describe the tree as it was before the rewriting and must not reach the next
    // round.
    records_.clear();
    removals_.clear();
    shifts_.clear();
    // Every statement adds what it reads, whatever its kind: a read left out would let a
    // temporary look dead. The statements linked after this one only add to the live set: a
    // temporary they read must not move past this statement.
    for (GoRootCvm* inserted : inserted_) Collect(*inserted);
    inserted_.clear();
    // Drops what the inserted statements left, so that ForwardTemporaries sees the loads of this
    // statement alone.
    reads_.clear();
    Collect(statement);
    if (!HasOperand(statement) || !ForwardTemporaries(statement)) break;
    if (round + 1 == kStatementRounds) {
      capped_ = true;
      break;
    }
  }
  reads_.clear();
  current_ = nullptr;
  if (IsNoOpWrite(statement)) deletions_.push_back(&statement);
}

void GoBitfieldImpl::OnLoad(GoIndExprCvm& load) {
  const GoVar* variable = load.Variable();
  if (!variable || !load.IsWholeVariable() || !variable->KindMark2() || variable->Number() < 0) return;
  const int32_t number = variable->Number();
  // The live mark is taken at the moment of the load, and ForwardTemporaries later goes by it.
  reads_[number].push_back({&load, Live().Contains(static_cast<uint32_t>(number))});
}

bool GoBitfieldImpl::ForwardTemporaries(GoRootCvm& statement) {
  bool changed = false;
  for (auto& [number, reads] : reads_) {
    // With two reads the value would have to be computed twice, and with a later read its store
    // would still be needed.
    if (reads.size() != 1 || reads.front().live) continue;
    // FindDefinition refuses a variable in the live set, so the number has to leave it first.
    Live().Erase(static_cast<uint32_t>(number));
    GoIndExprCvm* load = reads.front().load;
    GoExprCvm* value = FindDefinition(*load, statement);
    if (!value) continue;
    // The value of a store at the top of its statement.
    GoRootCvm* definition = value->Parent()->AsExpr(go_any_kind)->Parent()->RootCvm();
    delete load->ReplaceWith(value->Detach());
    definition->Unlink();
    delete definition;
    changed = true;
  }
  reads_.clear();
  if (changed) {
    GoPeephole(function_).Simplify(&statement);
    function_.MarkChanged();
  }
  return changed;
}

// (a op b) << c becomes (a << c) op (b << c) where extraction made the shift above the logic.
void GoBitfieldImpl::SpreadShifts(GoRootCvm& statement) {
  if (shifts_.empty()) return;
  bool simplify = false;
  for (int32_t round = 0;; ++round) {
    bool changed = false;
    for (GoExprCvm* shifted : shifts_) {
      GoExprCvm* node = shifted;
      GoExprCvm* shift = nullptr;
      // Climbs from the noted node through and, or and xor to the first other operator, which
      // counts only if it is a shift.
      for (GoCvm* parent = node->Parent(); parent && parent->AsExpr(go_any_kind); parent = node->Parent()) {
        node = parent->AsExpr(go_any_kind);
        if (IsLogic(node->Kind())) continue;
        if (node->Kind() == go_shr || node->Kind() == go_shl) shift = node;
        break;
      }
      if (!shift || !shift->Op1()) continue;
      GoExprCvm* logic = shift->Op1();
      // A shift directly on a shift is left to GoPeephole.
      if (logic->Kind() == go_shr || logic->Kind() == go_shl) simplify = true;
      if (!IsLogic(logic->Kind())) continue;
      GoExprCvm* count = shift->Op2()->Detach();
      GoExprCvm* left = logic->Op1()->Detach();
      GoExprCvm* right = logic->Op2()->Detach();
      // Logic works on each bit alone, so shifting before or after it gives the same: (0x3 | 0x8)
      // << 4 and 0x30 | 0x80 are both 0xB0. Each side needs its own count node, hence the clone.
      GoExprCvm* spread = maker_.MakeBinary(logic->Kind(), maker_.MakeBinary(shift->Kind(), left, count->Clone(maker_)),
                                            maker_.MakeBinary(shift->Kind(), right, count));
      delete shift->ReplaceWith(spread);
      changed = simplify = true;
      // The shift list may still name nodes inside what went: the next round starts over.
      break;
    }
    if (!changed) break;
    if (round + 1 == kStatementRounds) {
      capped_ = true;
      break;
    }
  }
  shifts_.clear();
  if (!simplify) return;
  // Runs once after all the rounds, since it may replace nodes that shifts_ names.
  GoPeephole(function_).Simplify(&statement);
  function_.MarkChanged();
}

// The write changes nothing when it stores the field it has just read: same address, same offset,
// same size. Volatile accesses are kept, as there the access itself counts.
bool GoBitfieldImpl::IsNoOpWrite(const GoRootCvm& statement) const {
  if (statement.Kind() != go_root_expr || !statement.Op1() || statement.Op1()->Kind() != go_bit_store) return false;
  GoBitCvm* write = const_cast<GoRootCvm&>(statement).Op1()->AsBit(go_any_kind);
  GoBitCvm* read = write->Op2() && write->Op2()->Kind() == go_bit_load ? write->Op2()->AsBit(go_any_kind) : nullptr;
  return read && !write->IsVolatileAccess() && !read->IsVolatileAccess() && write->Op1()->Compare(read->Op1()) == 0 &&
         write->BitOffset() == read->BitOffset() && write->AccessSize() == read->AccessSize();
}
