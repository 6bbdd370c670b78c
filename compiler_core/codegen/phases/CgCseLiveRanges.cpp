// Common-subexpression live ranges: collection, the decisions before and after allocation,
// and the re-materialisation of enclosing ranges.
#include "compiler_core/codegen/phases/CgCseLiveRanges.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <climits>

namespace {

// Register and RegisterCopy sort parts by this test alone: every kind it turns down ends up in the
// definitions list.
bool IsReadKind(int32_t kind) { return kind == 48 || kind == 63 || kind == 65; }

// Accepts null, so callers can pass a root's first operand without checking that it is there.
bool IsDefinitionNode(const CgCvm* node) { return node && (node->Kind() == 64 || node->Kind() == 66); }

// The temporary is the variable in the raw first operand of a read or definition. Null when that
// operand is missing or is no variable node, so every caller tests the result.
CgVariableLocation* TemporaryOf(const CgCvm& node) {
  CgCvm* first = node.RawOp1();
  CgVarCvm* variable = first ? first->AsVar() : nullptr;
  return variable ? variable->VariableLocation() : nullptr;
}

// The smaller a read's class, the fewer accepted reads keep its temporary.
int32_t SizeClass(uint32_t mask) {
  // The highest of the tested bits wins: a mask of 0x28 gives 4, because 0x20 is tested before
  // 0x08. A mask with none of them gives 1.
  if (mask & 0x40) return 5;
  if (mask & 0x20) return 4;
  if (mask & 0x10) return 3;
  if (mask & 0x08) return 2;
  return 1;
}

bool HasEffect(const CgCvm& node) {
  const int32_t kind = node.Kind();
  if ((kind >= 1 && kind <= 11) || (kind >= 19 && kind <= 23) || kind == 26 || kind == 27 ||
      (kind >= 31 && kind <= 33) || kind == 41 || kind == 46 || (kind >= 49 && kind <= 56) || kind == 64 ||
      kind == 66 || (kind >= 93 && kind <= 95))
    return true;
  return kind == 48 && node.Type() && node.Type()->IsVolatile();
}

// Walks the tree with its own stack. Missing operands are pushed too and dropped when popped, so a
// null tree has no effect.
bool ContainsEffect(const CgCvm* tree) {
  std::vector<const CgCvm*> pending{tree};
  while (!pending.empty()) {
    const CgCvm* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (HasEffect(*node)) return true;
    pending.push_back(node->Op1());
    pending.push_back(node->Op2());
  }
  return false;
}

}  // namespace

// The listed parts point back to this range as their handler. They must still exist here, since
// each one is told to forget it.
CseLiveRange::~CseLiveRange() {
  for (CgCseCvmBase* part : definitions_) part->SetHandler(nullptr);
  for (CgCseCvmBase* part : reads_) part->SetHandler(nullptr);
}

// Null unless exactly one definition is listed: with several, no single expression stands for the
// value.
BeCvm* CseLiveRange::ReachingExpression() const {
  return definitions_.size() == 1 ? definitions_.front()->Node().RawOp2() : nullptr;
}

// The flag only ever goes from false to true. One part of the second form is enough for
// DecideRange to accept a range with a single live read.
void CseLiveRange::NoteForm(int32_t kind) { secondForm_ = secondForm_ || kind == 65 || kind == 66; }

void CseLiveRange::Register(CgCseCvmBase& part) {
  if (IsReadKind(part.Node().Kind()))
    AddRead(part);
  else
    AddDefinition(part);
}

// The source's kind picks the list, not the copy's, so a copy always lands beside the part it was
// made from.
void CseLiveRange::RegisterCopy(CgCseCvmBase& copy, const CgCseCvmBase& source) {
  NoteForm(source.InitialKind());
  (IsReadKind(source.Node().Kind()) ? reads_ : definitions_).push_back(&copy);
  copy.SetHandler(this);
}

void CseLiveRange::AddDefinition(CgCseCvmBase& part) {
  NoteForm(part.InitialKind());
  definitions_.push_back(&part);
  part.SetHandler(this);
}

void CseLiveRange::AddRead(CgCseCvmBase& part) {
  NoteForm(part.InitialKind());
  reads_.push_back(&part);
  part.SetHandler(this);
}

// Reverses MakeTransparent step by step: there the definition changes first and its root is
// emptied after, here the root comes back before the definition changes.
void CseLiveRange::Materialise() {
  for (CgCseCvmBase* read : reads_) read->SetMaterialised();
  for (CgCseCvmBase* definition : definitions_) {
    if (CgCvm* parent = definition->Node().RawParent(); parent && parent->AsRoot()) parent->AsRoot()->Restore();
    definition->SetMaterialised();
  }
}

void CseLiveRange::MakeTransparent() {
  for (CgCseCvmBase* read : reads_) read->SetTransparent();
  for (CgCseCvmBase* definition : definitions_) {
    definition->SetTransparent();
    if (CgCvm* parent = definition->Node().RawParent(); parent && parent->AsRoot()) parent->AsRoot()->MakeEmpty();
  }
}

CseLiveRange* CgCseLiveRanges::RangeOf(const CgVariableLocation& temporary) const {
  auto found = byTemporary_.find(temporary.Number());
  return found == byTemporary_.end() ? nullptr : found->second;
}

// The tables ranges_, dependencies_ and positions_ grow together, so a range's number indexes all
// three. Stored list positions survive later insertions. A range that is already known is returned
// where it stands, and `before` is then ignored.
CseLiveRange* CgCseLiveRanges::Find(CgVariableLocation& temporary, CseLiveRange* before) {
  if (CseLiveRange* known = RangeOf(temporary)) return known;
  const uint32_t number = uint32_t(ranges_.size());
  ranges_.push_back(std::make_unique<CseLiveRange>(number, temporary));
  dependencies_.emplace_back();
  CseLiveRange* range = ranges_.back().get();
  positions_.push_back(order_.insert(before ? positions_[before->Number()] : order_.end(), range));
  byTemporary_.emplace(temporary.Number(), range);
  return range;
}

// Into first operands and along second operands, never into a read: a read inside the
// expression makes this range depend on the read's.
void CgCseLiveRanges::ScanDependencies(CseLiveRange& range, CgCvm* expression) {
  std::vector<CgCvm*> pending{expression};
  while (!pending.empty()) {
    CgCvm* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (node->AsCse()) {
      // A range first met here goes in front of the one that reads it: if A stands alone and its
      // expression reads B, the order becomes B, A, and Decide reaches B first.
      if (CgVariableLocation* temporary = TemporaryOf(*node)) {
        // Finding a new range grows the table of dependencies: look the row up afterwards.
        const uint32_t read = Find(*temporary, &range)->Number();
        dependencies_[range.Number()].Insert(read);
      }
      continue;
    }
    pending.push_back(node->RawOp2());
    pending.push_back(node->RawOp1());
  }
}

void CgCseLiveRanges::CollectReads(CseLiveRange& range) {
  for (CgCvm* user : range.Temporary().Users()) {
    if (!user->AsVar()) continue;
    CgCvm* parent = user->RawParent();
    CgCseCvmBase* part = parent ? parent->AsCseBase() : nullptr;
    // A variable counts only as the first operand of a read or definition, the place where the
    // temporary is named. Elsewhere in such a node it is an ordinary operand.
    if (!part || parent->RawOp1() != user) continue;
    if (parent->AsCse()) {
      // SetMaterialised below ends the undecided state, so a second walk over the users cannot
      // enter the same read twice.
      if (part->State() != CgCseCvmBase::kUndecided) continue;
      part->SetMaterialised();
      range.AddRead(*part);
    } else if (IsDefinitionNode(parent) && !part->Handler()) {
      // Sets the handler and notes the dependencies without listing the definition; Collect lists
      // it when it comes to its root. Scanning it again then is harmless, as the dependencies are
      // sets.
      part->SetHandler(&range);
      ScanDependencies(range, parent->RawOp2());
    }
  }
}

void CgCseLiveRanges::Collect() {
  for (CgBasicBlock* block : blocks_.ListOrder()) {
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      if (root->IsEmpty() || root->Kind() != 47 || !IsDefinitionNode(root->Op1())) continue;
      CgCvm* definition = root->Op1();
      CgVariableLocation* temporary = TemporaryOf(*definition);
      if (!temporary) continue;
      CseLiveRange* range = RangeOf(*temporary);
      if (!range) {
        range = Find(*temporary, nullptr);
      } else if (range->IsEmpty()) {
        // In front of the run of empty ranges directly before it.
        Position at = positions_[range->Number()];
        // With X, e1, e2, R in order, where R and both e ranges are empty, `to` stops at e1 and
        // the order becomes X, R, e1, e2.
        Position to = at;
        while (to != order_.begin() && (*std::prev(to))->IsEmpty()) --to;
        if (to != at) {
          // Erasing ends the stored position of this range, so it must be replaced at once; `to`
          // points at another element and stays valid.
          order_.erase(at);
          positions_[range->Number()] = order_.insert(to, range);
        }
      }
      range->AddDefinition(*definition->AsCseBase());
      ScanDependencies(*range, definition->RawOp2());
      // The users of the temporary are walked at its first definition; later definitions find the
      // reads already listed.
      if (range->Reads().empty()) CollectReads(*range);
    }
  }
  // Every range starts out materialised, since DecideRange looks only at reads in that state.
  for (CseLiveRange* range : order_) {
    range->Materialise();
    range->SetState(CseLiveRange::kMaterialised);
  }
  Decide(false);
}

bool CgCseLiveRanges::DecideRange(CseLiveRange& range, bool afterAllocation, bool& changed) {
  std::vector<CgCseCvmBase*> live;
  for (CgCseCvmBase* read : range.Reads())
    if (read->State() == CgCseCvmBase::kMaterialised && read->Node().IsLiveUse()) live.push_back(read);
  // Without a live read, or with just one of the plain form, storing the value saves nothing.
  if (live.empty() || (live.size() == 1 && !range.SecondForm())) return false;
  uint32_t accepted = 0;
  int32_t smallest = INT32_MAX;
  for (CgCseCvmBase* read : live) {
    // The read is transparent only while the control is asked. It is set back before the answer is
    // used, because an accepted read has to stay materialised.
    read->SetTransparent();
    CgCvm& node = read->Node();
    const CgCvm* expression = node.RawOp2();
    const int32_t answer =
        expression ? handler_.RejectsCandidate(*expression, node.CseMask(), afterAllocation ? &range.Temporary() : nullptr)
                   : 0;
    read->SetMaterialised();
    if (answer == 0) {
      ++accepted;
      smallest = std::min(smallest, SizeClass(node.CseMask()));
      continue;
    }
    // A rejected read over an expression with an effect ends the whole range. Without an effect
    // only this read turns transparent and the others may still keep the temporary.
    if (ContainsEffect(expression)) return false;
    read->SetTransparent();
    changed = true;
  }
  // Accepted reads with masks 0x20 and 0x08 have classes 4 and 2: two accepted against a smallest
  // of 2 keeps the range. The 0x08 read alone, one against 2, gives it up.
  return accepted > 0 && int32_t(accepted) >= smallest;
}

CseLiveRange* CgCseLiveRanges::EnclosingRange(const CgCseCvmBase& read, const CseLiveRange& range) const {
  for (const CgCvm* at = read.Node().RawParent(); at; at = at->RawParent()) {
    CgCvm* node = const_cast<CgCvm*>(at);
    CgCseCvmBase* part = node->AsCse() ? node->AsCseBase() : nullptr;
    if (!part || part->State() == CgCseCvmBase::kMaterialised) continue;
    CgVariableLocation* temporary = TemporaryOf(*node);
    CseLiveRange* other = temporary ? RangeOf(*temporary) : nullptr;
    // The first read on the way up that is not materialised settles the answer: if its range does
    // not qualify, the search ends with null and looks no further out.
    if (other && other != &range && !dependencies_[other->Number()].Contains(range.Number())) return other;
    return nullptr;
  }
  return nullptr;
}

bool CgCseLiveRanges::Decide(bool afterAllocation) {
  bool changed = false;
  // Collected by number and applied after the loop, so no range changes back while the order is
  // being walked.
  SmallBitSet remembered;
  for (CseLiveRange* range : order_) {
    if (range->RangeState() == CseLiveRange::kGivenUp) continue;
    bool rangeChanged = false;
    const bool keep = DecideRange(*range, afterAllocation, rangeChanged);
    changed = changed || rangeChanged;
    if (!keep || rangeChanged) {
      for (CgCseCvmBase* read : range->Reads()) {
        if (!read->Node().IsLiveUse() || (keep && read->State() == CgCseCvmBase::kMaterialised)) continue;
        CseLiveRange* outer = keepGivenUp_ ? nullptr : EnclosingRange(*read, *range);
        if (outer) remembered.Insert(outer->Number());
      }
      if (!keep) {
        range->MakeTransparent();
        range->SetState(CseLiveRange::kGivenUp);
        changed = true;
      }
    }
    // A range given up just above no longer has the materialised state and so is not marked as in
    // the frame.
    const BeAutoStorageAllocator* allocator = range->Temporary().Allocator();
    if (range->RangeState() == CseLiveRange::kMaterialised && allocator && allocator->IsFrameAllocator())
      range->SetState(CseLiveRange::kInFrame);
  }
  // No change needs reporting here: a number gets into the set only when its inner range was given
  // up or lost a read, and both have set `changed`.
  for (uint32_t number : remembered) {
    CseLiveRange& range = *ranges_[number];
    range.Materialise();
    range.SetState(CseLiveRange::kMaterialised);
    table_.HandBack(range.Temporary());
  }
  return !changed;
}

bool CgCseLiveRanges::NeedsNewIteration(bool reallocationQuiet) {
  // Decide alters ranges, so the order of the operands matters: while the reallocation still moves
  // something, it is not run at all.
  return reallocationQuiet && !Decide(true);
}
