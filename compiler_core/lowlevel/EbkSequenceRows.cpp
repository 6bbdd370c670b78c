// The backtrace rows of a moved sequence: the rows it is entered under in its old place are
// derived for the new one (once per mover), the sets attached to its code are rewritten to
// the derived rows, the table's rows that hang off the old rows are hung off the new ones, and
// the backtrace return points of two joined sequences are paired.
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSequenceMover.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

EbkBacktraceRowTable& EbkSequenceMover::Rows() const { return handler_.Backtrace().RowTable(); }

EbkSequenceMover::RowSet EbkSequenceMover::MadeRows() const {
  RowSet rows = joinedRows_;
  if (conventionRow_) rows.insert(conventionRow_);
  for (const auto& [old, made] : rowMap_) rows.insert(made);
  return rows;
}

void EbkSequenceMover::PrepareRows(EbkNode* first, EbkNode* last) {
  // A chop-up keeps the rows handed in through TakeRows. The other kinds collect them anew for
  // each sequence: the graph's single entry row, or the rows of all kept labels in front of
  // `first`, which is itself not looked at.
  if (kind_ != kChopUp) {
    entryRows_.clear();
    EbkGraph* graph = first->Graph();
    if (graph->Kind() <= 1) {
      if (graph->EntryRow()) entryRows_.insert(graph->EntryRow());
    } else {
      for (EbkNode* node = graph->First(); node && node != first; node = node->Next())
        if (const EbkLabelNode* label = node->AsLabelNode(); label && (label->Label()->Flags() & EbkLabel::kKept))
          entryRows_.insert(label->Rows().begin(), label->Rows().end());
    }
  }
  // Fills the row map that the rewriting below reads, so it must come first; the same holds for
  // the convention row.
  DeriveEntryRows();
  if (kind_ == kCrossCall) {
    if (!convention_) FatalGeneralError("CrosscallCallingConvention isn't set");
    conventionRow_ = Rows().CreateConvention(convention_);
  }
  // There is no test for the end of the graph: `last` must be `first` or follow it.
  for (EbkNode* node = first;; node = node->Next()) {
    if (EbkCodeNode* code = node->AsCodeNode()) RewriteAttachedSets(*code);
    if (kind_ == kChopUp)
      if (EbkLabelNode* label = node->AsLabelNode(); label && (label->Label()->Flags() & EbkLabel::kKept)) {
        // A new set is built because the elements of an ordered set cannot be replaced in place.
        // Rows without a mapping are kept.
        RowSet rows;
        for (EbkBacktraceRow* row : label->Rows()) {
          auto mapped = rowMap_.find(row);
          rows.insert(mapped == rowMap_.end() ? row : mapped->second);
        }
        label->Rows() = rows;
      }
    if (node == last) break;
  }
}

void EbkSequenceMover::DeriveEntryRows() {
  for (EbkBacktraceRow* row : entryRows_) {
    if (rowMap_.count(row)) continue;
    // Needed only once a row without a mapping turns up; an empty or fully mapped set passes
    // without a return point.
    if (!returnPoint_) FatalGeneralError("Backtrace return node isn't set");
    EbkBacktraceRow* derived = nullptr;
    switch (row->RowKind()) {
      case EbkBacktraceRow::kReturnPoint:
        derived = Rows().Derive(row, returnPoint_, EbkBacktraceRow::kReturnPoint);
        // Outside a cross call the derived row keeps the old link; for a cross call none is
        // copied.
        if (kind_ != kCrossCall) derived->SetLink(row->Link());
        break;
      case EbkBacktraceRow::kConvention:
        // A cross call derives nothing here, so the row stays unmapped and RewriteAttachedSets
        // drops its entries in favour of the mover's own convention row.
        if (kind_ != kCrossCall) derived = Rows().Derive(row, returnPoint_, EbkBacktraceRow::kConvention);
        break;
      case EbkBacktraceRow::kEntry:
        // Code that was entered directly is reached by a call after a cross call, so its entry row
        // turns into a return-point row.
        derived = Rows().Derive(row, returnPoint_,
                                kind_ == kCrossCall ? EbkBacktraceRow::kReturnPoint : EbkBacktraceRow::kEntry);
        break;
    }
    if (derived) rowMap_[row] = derived;
  }
}

// The sets are keyed by row serial. A cross call enters the code under the convention's row:
// what held under the first mapped row holds there, and no other convention's row is kept.
void EbkSequenceMover::RewriteAttachedSets(EbkCodeNode& node) const {
  if (!node.AttachedSets()) return;
  // Works on a copy and attaches each set again under its own index at the end.
  std::vector<EbkAttachedSet> sets = *node.AttachedSets();
  for (EbkAttachedSet& set : sets) {
    if (set.IsEmpty()) continue;
    EbkAttachedSet::Map& map = set.Edit();
    if (kind_ == kCrossCall && conventionRow_) {
      // Must precede the renaming below, which removes the old serial. With row 4 mapped to 9 and
      // convention row 12, {4: L} becomes {4: L, 12: L} and then {9: L, 12: L}.
      if (!rowMap_.empty())
        if (auto first = map.find(rowMap_.begin()->first->Serial()); first != map.end())
          map[conventionRow_->Serial()] = first->second;
      for (auto entry = map.begin(); entry != map.end();) {
        const EbkBacktraceRow* row = Rows().Find(entry->first);
        // A serial the table does not know is kept.
        const bool drop = row && row != conventionRow_ && row->RowKind() == EbkBacktraceRow::kConvention;
        entry = drop ? map.erase(entry) : std::next(entry);
      }
    }
    for (const auto& [old, made] : rowMap_) {
      auto entry = map.find(old->Serial());
      if (entry == map.end()) continue;
      // Copied out first, because erasing destroys the entry it is read from.
      OgLocationExprRef location = entry->second;
      map.erase(entry);
      map[made->Serial()] = location;
    }
  }
  for (uint32_t index = 0; index < sets.size(); ++index) node.AttachSet(sets[index], index);
}

// Only rows whose return point lies in the sequence are hung over; rows of other code stay under
// the old row.
void EbkSequenceMover::RegisterRows(const std::vector<EbkBacktraceReturnPointSyncNode*>& points) const {
  for (const auto& [old, made] : rowMap_)
    for (EbkBacktraceReturnPointSyncNode* point : points) {
      for (const auto& row : Rows().Rows())
        if (row->Parent() == old && row->ReturnPoint() == point) row->SetParent(made);
      // Links follow in a second pass because the ancestor test depends on the parents just set.
      // If X has R as both parent and link and R maps to M, X first gets parent M, then descends
      // from M and gets link M too.
      for (const auto& row : Rows().Rows())
        if (row->Link() == old && row->ReturnPoint() == point && row->HasAncestor(made)) row->SetLink(made);
    }
}

namespace {

// The backtrace return points in front of each interprocedural code node of a sequence, and
// those after the last one.
std::vector<std::vector<EbkBacktraceReturnPointSyncNode*>> ReturnPointsByCall(const std::vector<EbkNode*>& nodes) {
  // Starts with one run and opens another after each node that leaves the graph, so n such nodes
  // give n + 1 runs: p1, call, p2, call gives {p1}, {p2}, {}.
  std::vector<std::vector<EbkBacktraceReturnPointSyncNode*>> runs(1);
  for (EbkNode* node : nodes) {
    if (EbkBacktraceReturnPointSyncNode* point = node->AsBacktraceReturnPointSyncNode()) runs.back().push_back(point);
    if (const EbkCodeNode* code = node->AsCodeNode(); code && (code->Flags() & EbkCodeNode::kLeavesGraph))
      runs.emplace_back();
  }
  return runs;
}

}  // namespace

void EbkSequenceMover::PairReturnPoints(const std::vector<EbkNode*>& source, const std::vector<EbkNode*>& join) const {
  const auto sourceRuns = ReturnPointsByCall(source);
  const auto joinRuns = ReturnPointsByCall(join);
  // Goes through the whole table, so rows made outside these sequences follow as well.
  auto redirect = [&](EbkBacktraceReturnPointSyncNode* from, EbkBacktraceReturnPointSyncNode* to) {
    for (const auto& row : Rows().Rows())
      if (row->ReturnPoint() == from) row->SetReturnPoint(to);
  };
  // Cannot underflow, since there is at least one run on each side. The last common run is left
  // out, as it has rules of its own.
  const size_t calls = std::min(sourceRuns.size(), joinRuns.size()) - 1;
  for (size_t index = 0; index < calls; ++index) {
    // In front of a call each side must have exactly one return point; anything else is fatal.
    if (sourceRuns[index].size() > 1) FatalGeneralError("More than one brpns in original sequence");
    if (joinRuns[index].size() > 1) FatalGeneralError("More than one brpns in join sequence");
    if (sourceRuns[index].empty()) FatalGeneralError("Not a brpns in front of of interprocedure node in orig");
    if (joinRuns[index].empty()) FatalGeneralError("Not a brpns in front of of interprocedure node in join");
    redirect(joinRuns[index][0], sourceRuns[index][0]);
  }
  const auto& sourceEnd = sourceRuns[calls];
  const auto& joinEnd = joinRuns[calls];
  // At the end both sides have one return point or neither has any.
  if (sourceEnd.size() > 1 || joinEnd.size() > 1 || sourceEnd.size() != joinEnd.size())
    FatalGeneralError("Only one of the sequences have a brpns at fallthrough");
  if (!sourceEnd.empty()) redirect(joinEnd[0], sourceEnd[0]);
  // Done last, when the paired rows no longer name the points being removed.
  for (const auto& run : joinRuns)
    for (EbkBacktraceReturnPointSyncNode* point : run) point->Graph()->RemoveNode(point);
}
