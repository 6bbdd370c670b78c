// Stores rebuilt through the target's bit-field controller: for every bit of the stored value
// the pass works out where it comes from (a constant, the location's own bit, a bit of some
// other value), proposes a short sequence of field writes that produces the same word, and
// replaces the store by it when the controller accepts the whole sequence. Extractions and bit
// tests then take the rules of the targets without a controller.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/bitfield/GoBitOperands.h"
#include "compiler_core/optimizer/bitfield/GoBitSourceVector.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoBitFieldController.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The bit sources of nested ors and ands are followed this deep; below, a node stands for
// its own bits.
constexpr int32_t kSourceDepth = 32;

bool SameWidthConversion(const GoExprCvm* node) {
  return node->Kind() == go_convert && GoBitWidthOf(node->Type()) &&
         GoBitWidthOf(node->Op1()->Type()) == GoBitWidthOf(node->Type());
}

// No call, field access, increment or control inside the address.
bool IsPlainAddress(const GoExprCvm* address) {
  return !GoAnyNode(address, [](const GoExprCvm& node) {
    const int32_t kind = node.Kind();
    return (kind >= 1 && kind <= 4) || kind == go_bit_store || kind == 53 || kind == 54 || kind == 78 || kind == 79;
  });
}

bool IsTemporaryLoad(const GoExprCvm* node) {
  const GoIndExprCvm* load = node->Kind() == go_load ? node->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() && load->IsWholeVariable() && load->Variable()->KindMark2();
}

// A run of w set bits after stripping the trailing zeros.
int32_t RunWidth(uint64_t bits) { return bits ? GoLowMaskWidth(bits >> GoTrailingZeros(bits)) : 0; }

}  // namespace

void GoBitfieldImpl::RewriteWithController(GoExprCvm* operand) {
  GoIndExprCvm* store = operand->Kind() == go_store ? operand->AsIndExpr(go_store) : nullptr;
  const int32_t width = store ? GoBitWidthOf(store->Type()) : 0;
  if (store && VolatileAllowed(*store) && width > 1 && RecordOf(store->Op2()) && IsPlainAddress(store->Op1())) {
    store_ = store;
    storeWidth_ = width;
    GoBitSourceVector bits(width);
    if (StoredValueBits(bits, GoBitWidthMask(width)) && SynthesizeStore(bits)) {
      controller_->Begin();
      controller_->SetStore(GoCvmAdapter(store));
      for (GoExprCvm* statement : pending_) controller_->AddStatement(GoCvmAdapter(statement));
      if (controller_->Accept()) ReplaceByPending();
    }
    while (!pending_.empty()) DropPending();
    consumed_.clear();
    store_ = nullptr;
  }
  if (current_->Kind() == go_return_value && RecordOf(current_->Op1())) RecognizeExtract(current_->Op1(), false);
  Walk(current_->Op1(), false, false);
}

void GoBitfieldImpl::ReplaceByPending() {
  GoRootCvm* statement = current_;
  function_.MarkChanged();
  if (pending_.empty()) {
    if (std::find(deletions_.begin(), deletions_.end(), statement) == deletions_.end()) deletions_.push_back(statement);
    return;
  }
  GoExprCvm* last = pending_.back();
  pending_.pop_back();
  for (GoExprCvm* write : pending_) maker_.MakeRootExpr(write)->InsertBefore(statement);
  pending_.clear();
  delete store_->ReplaceWith(last);
  store_ = nullptr;
  DemandAllBits(last);
  for (GoRootCvm* definition : consumed_) {
    definition->Unlink();
    delete definition;
  }
}

bool GoBitfieldImpl::StoredValueBits(GoBitSourceVector& bits, uint64_t demanded) {
  const GoExprCvm* value = store_->Op2();
  while (SameWidthConversion(value) || (value->Kind() == go_and && GoConstantOperand(value))) value = value->Op1();
  return value->Kind() == go_or && BitSources(store_->Op2(), bits, demanded, 0);
}

bool GoBitfieldImpl::BitSources(GoExprCvm* node, GoBitSourceVector& bits, uint64_t demanded, int32_t depth) {
  const int32_t width = bits.Width();
  const int32_t kind = node->Kind();
  if (const GoConstCvm* constant = node->AsConst()) {
    bits.FromConstant(static_cast<uint64_t>(constant->Value64()));
    return true;
  }
  const GoBitRecord* first = RecordOf(node->Op1());
  const GoBitRecord* second = RecordOf(node->Op2());
  if ((kind == go_or || kind == go_and) && first && second && depth < kSourceDepth) {
    GoBitSourceVector other(width);
    if (BitSources(node->Op1(), bits, first->demanded, depth + 1) &&
        BitSources(node->Op2(), other, second->demanded, depth + 1) &&
        (kind == go_or ? bits.OrWith(other, demanded) : bits.AndWith(other, demanded)))
      return true;
  } else if (kind == go_convert && node->Op1() && GoBitWidthOf(node->Op1()->Type()) && depth < kSourceDepth) {
    const int32_t from = GoBitWidthOf(node->Op1()->Type());
    const int32_t relation = GoTypesCompatible(node->Op1()->Type(), node->Type());
    if (from == width || (relation == 3 && from < width)) {
      GoBitSourceVector inner(from);
      if (BitSources(node->Op1(), inner, demanded & GoBitWidthMask(from), depth + 1)) {
        for (int32_t k = 0; k < width; ++k) bits[k] = k < from ? inner[k] : GoBitSource{GoBitSource::zero};
        return true;
      }
    }
  } else if ((kind == go_shl || kind == go_shr) && GoConstantCount(node) > 0 && depth < kSourceDepth) {
    const int32_t count = static_cast<int32_t>(GoConstantCount(node));
    const uint64_t inner = kind == go_shl ? demanded >> count : demanded << count;
    if (BitSources(node->Op1(), bits, inner & GoBitWidthMask(width), depth + 1)) {
      if (kind == go_shl)
        bits.MoveUp(count);
      else
        bits.MoveDown(count, node->Type()->IsSigned());
      return true;
    }
  }
  const GoBitRecord* record = RecordOf(node);
  if (!record) return false;
  bits.FromNode(node, record->maybe);
  return true;
}

GoExprCvm* GoBitfieldImpl::FieldWrite(GoExprCvm* value, int32_t offset, int32_t width) {
  if (GoTypesCompatible(value->Type(), store_->Type()) != 0) value = maker_.MakeUnary(value, store_->Type(), 0);
  GoExprCvm* write;
  if (insertIntrinsic_) {
    write = maker_.CloneStore(store_->Type(), store_->Op1()->Clone(maker_),
                              MakeFieldCall(store_->Type(), insertIntrinsic_, store_->Associated(), "(BitFieldInsert)",
                                            {value, LocationLoad()}, width, offset),
                              store_);
  } else {
    write = maker_.CreateBitAccess(go_bit_store, store_->Type(), static_cast<uint16_t>(offset),
                                   static_cast<uint16_t>(width), store_->Op1()->Clone(maker_), value, store_);
  }
  GoExprCvm* holder = value->Parent()->AsExpr(go_any_kind);
  SimplifyFieldValue(holder, GoBitWidthMask(width));
  return write;
}

// The bits of a temporary stored just before the store, one bit each: the temporary's value is
// written in its place, and its store goes once the sequence is accepted.
void GoBitfieldImpl::SynthesizeFromTemporaries(const GoBitSourceVector& bits, Synthesis& work) {
  struct Noted {
    int32_t bit;
    int32_t source;
    GoIndExprCvm* load;
  };
  std::map<int32_t, std::vector<Noted>> temporaries;
  for (int32_t k = 0; k < bits.Width(); ++k) {
    if (((work.covered >> k) & 1) || bits[k].state != GoBitSource::node) continue;
    GoExprCvm* from = bits[k].from;
    int32_t source = bits[k].bit;
    if (from->Kind() == go_shl && GoConstantCount(from) > 0 && from->Op1()->Kind() == go_load) {
      source -= static_cast<int32_t>(GoConstantCount(from));
      from = from->Op1();
    }
    if (source >= 0 && IsTemporaryLoad(from))
      temporaries[from->AsIndExpr(go_load)->VariableNumber()].push_back({k, source, from->AsIndExpr(go_load)});
  }
  GoBasicBlock* block = current_->Block();
  for (GoRootCvm* root = block ? block->PrevRoot(current_) : nullptr; root && work.covered != work.all;
       root = block->PrevRoot(root)) {
    if (root->Kind() == go_sync) continue;
    if (root->Kind() != go_root_expr || !root->Op1()) return;
    if (root->Op1()->Kind() != go_store) continue;
    GoIndExprCvm* store = root->Op1()->AsIndExpr(go_store);
    auto noted = store->IsWholeVariable() && store->Variable() ? temporaries.find(store->VariableNumber())
                                                                : temporaries.end();
    if (noted == temporaries.end()) return;
    if (noted->second.size() != 1) continue;
    const Noted bit = noted->second.front();
    // The value moves to this store: only where nothing between changes what it reads.
    if (FindDefinition(*bit.load, *current_) != store->Op2()) return;
    const uint64_t mask = uint64_t{1} << bit.bit;
    if (const GoConstCvm* constant = store->Op2()->AsConst()) {
      if ((static_cast<uint64_t>(constant->Value64()) >> bit.source) & 1)
        work.ones |= mask;
      else
        work.keepZero &= ~mask;
    } else {
      GoExprCvm* value = store->Op2()->Clone(maker_);
      if (bit.source > 0) value = maker_.MakeBinary(go_shr, value, maker_.MakeConst(bit.source, GoShiftCountType(value->Type())));
      pending_.push_back(FieldWrite(value, bit.bit, 1));
    }
    work.covered |= mask;
    consumed_.push_back(root);
  }
}

bool GoBitfieldImpl::SynthesizeStore(const GoBitSourceVector& bits) {
  const int32_t width = bits.Width();
  Synthesis work;
  work.all = GoBitWidthMask(width);
  work.keepZero = work.all;
  bool ownBit = false;
  for (int32_t k = 0; k < width; ++k) {
    const GoBitSource& bit = bits[k];
    const uint64_t mask = uint64_t{1} << k;
    if (bit.state == GoBitSource::unknown) return false;
    if (bit.state == GoBitSource::one) work.ones |= mask;
    if (bit.state == GoBitSource::zero) work.keepZero &= ~mask;
    const bool own = bit.state == GoBitSource::node && bit.bit == k && bit.from->Kind() == go_load &&
                     SameLocation(*bit.from->AsIndExpr(go_load));
    ownBit |= own;
    if (bit.state != GoBitSource::node || own) work.covered |= mask;
  }
  if (work.covered != work.all) SynthesizeFromTemporaries(bits, work);
  if (work.covered != work.all && !(ownBit && SynthesizeFromSources(bits, work))) return false;
  const bool ownOnly = [&] {
    for (int32_t k = 0; k < width; ++k)
      if (bits[k].state != GoBitSource::node || bits[k].from->Kind() != go_load ||
          !SameLocation(*bits[k].from->AsIndExpr(go_load)) || bits[k].from->AsIndExpr(go_load)->IsVolatileAccess())
        return false;
    return true;
  }();
  if (work.keepZero == work.all && !work.ones && !store_->IsVolatileAccess() && ownOnly) return true;
  const uint64_t constants = work.ones | (~work.keepZero & work.all);
  if ((flags_ & 1) && work.keepZero != work.all && work.ones && RunWidth(constants)) {
    const int32_t offset = GoTrailingZeros(constants);
    pending_.push_back(FieldWrite(maker_.MakeConst(static_cast<int64_t>(work.ones >> offset), store_->Type()), offset,
                                  RunWidth(constants)));
    work.keepZero = work.all;
    work.ones = 0;
  }
  auto constantStore = [&](int32_t kind, uint64_t constant) {
    GoExprCvm* write = maker_.CloneStore(
        store_->Type(), store_->Op1()->Clone(maker_),
        maker_.MakeBinary(kind, LocationLoad(), maker_.MakeConst(static_cast<int64_t>(constant), store_->Type())), store_);
    if (write->Compare(store_) == 0) {
      delete write;
      work.covered = 0;
      return;
    }
    pending_.push_back(write);
  };
  if (work.keepZero != work.all) constantStore(go_and, work.keepZero);
  if (work.ones) constantStore(go_or, work.ones);
  if (store_->IsVolatileAccess() && (pending_.size() != 1 || !WritesFieldOfWidth(*pending_.front(), store_->AccessSize())))
    return false;
  return work.covered == work.all && !pending_.empty() && !ReadsConsumed();
}

bool GoBitfieldImpl::ReadsConsumed() const {
  for (const GoRootCvm* definition : consumed_) {
    const GoVar* temporary = definition->Op1()->AsIndExpr(go_store)->Variable();
    for (const GoExprCvm* write : pending_)
      if (GoAnyNode(write, [&](const GoExprCvm& node) {
            const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
            return access && node.Kind() != go_store && access->Variable() == temporary;
          }))
        return true;
  }
  return false;
}

// The bits of other values, one write per bit, or per run of bits of one source where fields
// of several bits are allowed. A value read after earlier writes must not read what they
// wrote.
bool GoBitfieldImpl::SynthesizeFromSources(const GoBitSourceVector& bits, Synthesis& work) {
  const int32_t width = bits.Width();
  std::map<std::pair<uint64_t, int32_t>, int32_t> keys;
  for (int32_t k = 0; k < width; ++k)
    if (bits[k].state == GoBitSource::node) ++keys[{bits[k].from->CreationNumber(), bits[k].bit - k}];
  for (int32_t k = 0; k < width; ++k) {
    const GoBitSource& bit = bits[k];
    if (((work.covered >> k) & 1) || bit.state != GoBitSource::node) continue;
    const int32_t under = keys[{bit.from->CreationNumber(), bit.bit - k}];
    int32_t run = 1;
    if (under > 1) {
      const GoIndExprCvm* load = bit.from->Kind() == go_load ? bit.from->AsIndExpr(go_load) : nullptr;
      if (!(flags_ & 1) || store_->AccessSize() == 1 || (load && load->AccessSize() == 1)) continue;
      while (k + run < width && bits[k + run].state == GoBitSource::node && bits[k + run].from == bit.from &&
             bits[k + run].bit == bit.bit + run && !((work.covered >> (k + run)) & 1))
        ++run;
      if (run == width) return false;
      if (run != under) continue;
    }
    const uint64_t field = GoBitWidthMask(run) << k;
    if (work.written && ReadsWrittenBits(*bit.from, GoBitWidthMask(run) << bit.bit, work.written)) return false;
    GoExprCvm* value = bit.from->Clone(maker_);
    if (bit.bit > 0) value = maker_.MakeBinary(go_shr, value, maker_.MakeConst(bit.bit, GoShiftCountType(value->Type())));
    pending_.push_back(FieldWrite(value, k, run));
    work.covered |= field;
    work.written |= field;
  }
  return true;
}

bool GoBitfieldImpl::WritesFieldOfWidth(const GoExprCvm& write, int32_t width) const {
  const int32_t all = GoBitWidthOf(write.Type());
  if (write.Kind() == go_bit_store) return const_cast<GoExprCvm&>(write).AsBit(go_any_kind)->AccessSize() == width;
  if (write.Kind() != go_store || !write.Op2()) return false;
  const GoExprCvm* value = write.Op2();
  if (value->AsICall()) {
    // The outermost argument is the width.
    const GoExprCvm* arguments = value->Op1();
    const GoConstCvm* given = arguments && arguments->Op2() ? arguments->Op2()->AsConst() : nullptr;
    return given && given->Value64() == width;
  }
  const GoConstCvm* constant = GoConstantOperand(value);
  if (!constant) return false;
  const uint64_t bits = static_cast<uint64_t>(constant->Value64()) & GoBitWidthMask(all);
  if (value->Kind() == go_and) return RunWidth(~bits & GoBitWidthMask(all)) == width;
  return value->Kind() == go_or && RunWidth(bits) == width;
}

// Whether the value reads, through the masks and shifts that keep track of which bits matter,
// a bit of the location the sequence already wrote. Anything else that reads memory the store
// may write counts as reading it.
bool GoBitfieldImpl::ReadsWrittenBits(const GoExprCvm& value, uint64_t mask, uint64_t written) const {
  struct Pending {
    const GoExprCvm* node;
    uint64_t mask;
  };
  std::vector<Pending> work{{&value, mask}};
  while (!work.empty()) {
    const auto [node, bits] = work.back();
    work.pop_back();
    const int32_t kind = node->Kind();
    const int64_t count = GoConstantCount(node);
    if (kind == go_load && SameLocation(*node->AsIndExpr(go_load))) {
      if (bits & written) return true;
    } else if (node->AsIndExpr(go_any_kind) || node->AsCall(go_any_kind) || kind == go_asm) {
      if (Interferes(*store_, *node)) return true;
    } else if ((kind == go_shr || kind == go_shl) && count > 0) {
      work.push_back({node->Op1(), kind == go_shr ? bits << count : bits >> count});
      work.push_back({node->Op2(), ~uint64_t{0}});
    } else {
      // An operation whose bits depend on the others' reads them all.
      const bool bitwise = kind == go_and || kind == go_or || kind == go_xor || kind == go_complement ||
                           SameWidthConversion(node);
      if (node->Op1()) work.push_back({node->Op1(), bitwise ? bits : ~uint64_t{0}});
      if (node->Op2()) work.push_back({node->Op2(), bitwise ? bits : ~uint64_t{0}});
    }
  }
  return false;
}
