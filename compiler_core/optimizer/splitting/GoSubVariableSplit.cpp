// Which intervals of a structure become sub-variables, which sub-variables go back to their
// structure, and the rewrite of the accesses either way.
#include "compiler_core/optimizer/splitting/GoSubVariableSplit.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/splitting/GoAggregateReplacement.h"
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Intervals = GoVarAccessInfo::Intervals;

bool IsStructure(PaType* type) { return type && (type->AsStruct() || type->AsUnion()) && type->Fields(); }

// A sub-variable pays only where the data flow can use it: in a loop, or beside other accesses.
// One access outside loops that no earlier step rewrote gains nothing from one.
bool IsLoneAccess(const std::vector<GoIndExprCvm*>& nodes, const GoVarAccessCollector& collector) {
  if (nodes.size() != 1 || collector.WasRewritten(*nodes.front())) return false;
  const GoBasicBlock* block = nodes.front()->Block();
  return !block || !block->Loop();
}

// The scalar field that is exactly the bytes [offset, offset + size), searched through nested
// structures. None when it is a bit-field or shares its offset with a neighbour (a union's
// members, a bit-field run).
struct FieldAt {
  PaType* type = nullptr;
  std::string name;
};

bool FindField(PaType* structure, int32_t offset, int32_t size, FieldAt& found) {
  PaType* at = structure;
  int32_t base = 0;
  while (at && at->Fields()) {
    PaStructFields& fields = *at->Fields();
    PaType* inner = nullptr;
    for (uint32_t i = 0; i < fields.Count() && !inner; ++i) {
      const int32_t start = base + static_cast<int32_t>(fields.ByteOffsetAt(i));
      PaType* type = fields.FieldTypeAt(i);
      if (offset < start || offset + size > start + static_cast<int32_t>(type->Size())) continue;
      const bool sharesNext = i + 1 < fields.Count() && fields.ByteOffsetAt(i + 1) == fields.ByteOffsetAt(i);
      const bool sharesPrevious = i > 0 && fields.ByteOffsetAt(i - 1) == fields.ByteOffsetAt(i);
      if (fields.IsBitFieldAt(i) || sharesNext || sharesPrevious) return false;
      PaType* plain = type->Unqualified();
      if (start == offset && static_cast<int32_t>(type->Size()) == size && GoIsScalarType(plain)) {
        found.type = type;
        const char* name = fields.FieldNameAt(i);
        found.name = name ? name : "";
        return true;
      }
      if (!plain->AsStruct()) return false;
      inner = plain;
      base = start;
    }
    at = inner;
  }
  return false;
}

class StructureSplit {
public:
  StructureSplit(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector)
      : variable_(variable), intervals_(info.AccessIntervals()), info_(info), collector_(collector),
        full_(static_cast<int32_t>(variable.Type()->Size())) {}

  bool Run();

private:
  void AssignExistingParts();
  bool AnyRewritten() const;
  void DropOverlaps();
  void MoveAssigned();
  void DropUnprofitable();
  void MakeParts();
  bool AllScalar(const GoAccessInterval& interval) const;

  GoVar::Common& variable_;
  Intervals& intervals_;
  GoVarAccessInfo& info_;
  GoVarAccessCollector& collector_;
  const int32_t full_;
};

bool StructureSplit::AllScalar(const GoAccessInterval& interval) const {
  return std::all_of(interval.nodes.begin(), interval.nodes.end(),
                     [](const GoIndExprCvm* node) { return GoIsScalarType(node->Type()->Unqualified()); });
}

void StructureSplit::AssignExistingParts() {
  for (auto& [key, interval] : intervals_) interval.part = nullptr;
  for (GoVar::Sub* part : collector_.PartsOf(variable_))
    info_.IntervalAt(part->Offset(), static_cast<int32_t>(part->Type()->Size())).part = part;
}

bool StructureSplit::AnyRewritten() const {
  for (const auto& [key, interval] : intervals_)
    for (const GoIndExprCvm* node : interval.nodes)
      if (collector_.WasRewritten(*node)) return true;
  return false;
}

// A whole copy leaves the fields to their own variables; the structure read as one scalar
// overlaps every field, so it joins them in one run. Every run of overlapping ranges goes, and
// with it the sub-variables of its ranges.
void StructureSplit::DropOverlaps() {
  if (auto whole = intervals_.find({0, full_}); whole != intervals_.end()) {
    const std::vector<GoIndExprCvm*>& nodes = whole->second.nodes;
    if (std::none_of(nodes.begin(), nodes.end(), [](const GoIndExprCvm* node) { return GoIsScalarType(node->Type()->Unqualified()); }))
      intervals_.erase(whole);
  }
  std::vector<std::vector<Intervals::iterator>> runs;
  int32_t end = INT32_MIN;
  for (auto it = intervals_.begin(); it != intervals_.end(); ++it) {
    if (runs.empty() || it->second.offset >= end) runs.emplace_back();
    runs.back().push_back(it);
    end = std::max(end, it->second.offset + it->second.size);
  }
  for (const std::vector<Intervals::iterator>& run : runs) {
    if (run.size() < 2) continue;
    for (Intervals::iterator it : run) {
      if (it->second.part) collector_.DissolveSubVariable(*it->second.part);
      intervals_.erase(it);
    }
  }
  for (auto it = intervals_.begin(); it != intervals_.end();)
    it = it->second.offset == 0 && it->second.size >= full_ ? intervals_.erase(it) : std::next(it);
}

void StructureSplit::MoveAssigned() {
  for (auto it = intervals_.begin(); it != intervals_.end();) {
    if (!it->second.part) {
      ++it;
      continue;
    }
    for (GoIndExprCvm* node : it->second.nodes) collector_.MoveToPart(*node, *it->second.part);
    it = intervals_.erase(it);
  }
}

void StructureSplit::DropUnprofitable() {
  for (auto it = intervals_.begin(); it != intervals_.end();) {
    const std::vector<GoIndExprCvm*>& nodes = it->second.nodes;
    it = nodes.empty() || IsLoneAccess(nodes, collector_) ? intervals_.erase(it) : std::next(it);
  }
}

void StructureSplit::MakeParts() {
  GoVarTab& table = collector_.Function().VarTab();
  int32_t end = INT32_MIN;
  for (auto& [key, interval] : intervals_) {
    if (interval.offset < end) continue;
    end = interval.offset + interval.size;
    FieldAt field;
    if (!AllScalar(interval) || !FindField(variable_.Type(), interval.offset, interval.size, field)) continue;
    GoVar::Sub* part = table.NewSubVariable(&variable_, field.type, field.name, interval.offset)->AsSub();
    for (GoIndExprCvm* node : interval.nodes) collector_.MoveToPart(*node, *part);
  }
  intervals_.clear();
}

bool StructureSplit::Run() {
  if (GoReplaceAggregate(variable_, info_, collector_) || AnyRewritten()) return true;
  AssignExistingParts();
  DropOverlaps();
  MoveAssigned();
  DropUnprofitable();
  MakeParts();
  return false;
}

// A static of the unit's own that only its name reaches stays whole for the passes that make
// such statics automatic, and those take whole objects only; a pinned one keeps its layout.
// Other statics may have parts: a part shares its whole's symbol, so the alias facts let calls
// and stores through pointers reach it as they reach the whole.
bool KeptWholeStatic(const GoVar::Common& variable) {
  if (!GoHasStaticStorage(variable)) return false;
  const PaDataSymbol& data = *variable.Symbol()->AsDataSymbol();
  const PaVariableSymbol* face = variable.Symbol()->AsVariableSymbol();
  return data.IsPinned() || !face || (data.ObjectKindSet() && face->IsPlainObject());
}

// Memory behind pointers has no fields of its own to follow: it stays whole.
bool MayHaveParts(const GoVar::Common& variable) {
  return IsStructure(variable.Type()) && !variable.EnclosingVariable() && !variable.IsIndirectMemory() &&
         !KeptWholeStatic(variable) && !variable.Type()->IsVolatile();
}

}  // namespace

bool GoSplitVariable(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector) {
  if (GoVar::Sub* part = variable.AsSub()) {
    const Intervals& intervals = info.AccessIntervals();
    const GoAccessInterval* only = intervals.size() == 1 ? &intervals.begin()->second : nullptr;
    if (only && IsLoneAccess(only->nodes, collector)) collector.DissolveSubVariable(*part);
    return false;
  }
  if (MayHaveParts(variable)) return StructureSplit(variable, info, collector).Run();
  return GoReplaceAggregate(variable, info, collector);
}
