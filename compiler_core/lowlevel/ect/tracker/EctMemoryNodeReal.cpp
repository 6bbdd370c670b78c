// The real memory node: accesses mapped to cells, the summary, stored bytes and loads answered
// from the writes above them in the block.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

namespace {

bool CheckedCount(uint32_t bytes, const char* where) {
  if (bytes != 0) return true;
  MsConsole::Instance().InternalError(where, "Byte count must be non-zero");
  return false;
}

}  // namespace

const EctMemorySummary& EctMemoryNode::Plugged::Summary() const {
  static EctMemorySummary empty;
  empty.Clear();
  return empty;
}

EctValueNumberRef EctMemoryNode::Real::ByteOf(const EctValueNumberRef& value, uint32_t k) {
  const EctValueNumberRef shifted = k == 0 ? value : value >> EctValueNumberRef::FromConstant(8 * k);
  return shifted.LowBits(8) & EctValueNumberRef::FromConstant(255);
}

EctValueNumberRef EctMemoryNode::Real::UnknownByte(EctValueNumberRef& unknown, uint32_t n, uint32_t k) {
  if (unknown.IsEmpty()) unknown = EctValueNumberRef::MakeUnknown(8 * n);
  return ByteOf(unknown, k);
}

EctValueNumberRef EctMemoryNode::Real::Compose(const std::vector<uint32_t>& cells, uint8_t order,
                                               const std::map<uint32_t, Real*>& writers,
                                               const std::map<uint32_t, EctValueNumberRef>& values,
                                               EctValueNumberRef& unknown, Real* isolated) {
  const uint32_t n = uint32_t(cells.size());
  EctValueNumberRef result = EctValueNumberRef::FromConstant(0);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t cell = order == 0 ? cells[n - 1 - k] : cells[k];
    const auto writer = writers.find(cell);
    Real* owner = isolated ? isolated : writer == writers.end() ? nullptr : writer->second;
    EctValueNumberRef byte;
    if (owner) {
      byte = owner->GetCellValue(cell, isolated);
      if (byte.IsEmpty()) {
        byte = UnknownByte(unknown, n, k);
        owner->SetCellValue(cell, isolated, byte);
      }
    } else {
      byte = values.at(cell);
    }
    EctValueNumberRef widened = byte.Cast(8 * n, 8, false);
    if (k != 0) widened = widened << EctValueNumberRef::FromConstant(8 * k);
    result = result | widened;
  }
  return result;
}

void EctMemoryNode::Real::BeginEvaluation() {
  saved_ = summary_;
  summary_.Clear();
  recording_ = true;
}

void EctMemoryNode::Real::EndEvaluation() {
  for (uint32_t cell : SmallBitSet::Difference(saved_.defs, summary_.defs)) current_.erase(cell);
  recording_ = false;
}

EctValueNumberRef EctMemoryNode::Real::GetCellValue(uint32_t cell, bool isolated) const {
  const std::map<uint32_t, EctValueNumberRef>& values = isolated ? isolated_ : current_;
  const auto found = values.find(cell);
  return found == values.end() ? EctValueNumberRef() : found->second;
}

bool EctMemoryNode::Real::SetCellValue(uint32_t cell, bool isolated, const EctValueNumberRef& value) {
  EctValueNumberRef& recorded = (isolated ? isolated_ : current_)[cell];
  if (recorded.SameValue(value)) return false;
  recorded = value;
  return true;
}

bool EctMemoryNode::Real::FindDefinersInBlock(SmallBitSet& cells, std::map<uint32_t, Real*>& definers,
                                              bool imprecise) {
  EctMemoryMapper& mapper = graph_.Mapper();
  const SmallBitSet overlapped = imprecise ? mapper.ExpandAliases(cells) : SmallBitSet();
  auto take = [&](const SmallBitSet& which, Real& writer) {
    for (uint32_t cell : SmallBitSet::Intersection(cells, which)) {
      definers[cell] = &writer;
      cells.Erase(cell);
    }
  };
  for (EctMemoryNode* at = this; at && !cells.Empty(); at = at->Prev()) {
    // Plugged nodes never stand in one block with real ones.
    auto& writer = static_cast<Real&>(*at);
    const EctMemorySummary& summary = writer.Summary();
    if (summary.flags & EctMemorySummary::kFlush) {
      take(SmallBitSet(cells), writer);
      break;
    }
    SmallBitSet defs = summary.defs;
    if (!defs.Disjoint(mapper.AliasedCells())) defs.UnionWith(mapper.ImpreciseCells());
    if (summary.flags & EctMemorySummary::kAliasedWrite) defs.UnionWith(mapper.AliasedCells());
    take(defs, writer);
    if (!cells.Empty() && (summary.flags & EctMemorySummary::kImpreciseWrite))
      take(mapper.ExpandAliases(summary.defs), writer);
    if (!cells.Empty() && imprecise && !summary.defs.Disjoint(overlapped)) {
      take(SmallBitSet(cells), writer);
      break;
    }
  }
  return cells.Empty();
}

EctValueNumberRef EctMemoryNode::Real::LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) {
  if (!CheckedCount(bytes, "EctMemoryNode::Real::LoadInd")) return EctValueNumberRef();
  graph_.Rules().NormalizeAddress(graph_.Space(), address);
  const EctMemoryMapper::Access access = graph_.Mapper().MapAccess(address, bytes);
  if (recording_) {
    summary_.uses.UnionWith(access.cells);
    if (access.imprecise) summary_.flags |= EctMemorySummary::kImpreciseRead;
    if (access.aliased) summary_.flags |= EctMemorySummary::kAliasedRead;
  }
  std::map<uint32_t, Real*> definers;
  std::map<uint32_t, EctValueNumberRef> merged;
  EctValueNumberRef unknown;
  if (!isolated) {
    SmallBitSet left = access.cells;
    if (!FindDefinersInBlock(left, definers, access.imprecise))
      Block().ResolveAtEntry(left, access.bytes, definers, merged, unknown, access.imprecise);
  }
  return Compose(access.bytes, graph_.ByteOrder(), definers, merged, unknown, isolated ? this : nullptr);
}

void EctMemoryNode::Real::UseMemory(uint32_t bytes, EctValueNumberRef address) {
  if (!CheckedCount(bytes, "EctMemoryNode::Real::UseMemory")) return;
  graph_.Rules().NormalizeAddress(graph_.Space(), address);
  if (!recording_) return;
  const EctMemoryMapper::Access access = graph_.Mapper().MapAccess(address, bytes);
  summary_.uses.UnionWith(access.cells);
  if (access.imprecise) summary_.flags |= EctMemorySummary::kImpreciseRead;
  if (access.aliased) summary_.flags |= EctMemorySummary::kAliasedRead;
}

void EctMemoryNode::Real::StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool) {
  if (!CheckedCount(bytes, "EctMemoryNode::Real::StoreInd")) return;
  graph_.Rules().NormalizeAddress(graph_.Space(), address);
  const EctMemoryMapper::Access access = graph_.Mapper().MapAccess(address, bytes);
  summary_.defs.UnionWith(access.cells);
  if (access.imprecise) summary_.flags |= EctMemorySummary::kImpreciseWrite;
  for (uint32_t k = 0; k < bytes; ++k) {
    const uint32_t cell = graph_.ByteOrder() == 0 ? access.bytes[bytes - 1 - k] : access.bytes[k];
    if (SetCellValue(cell, false, ByteOf(value, k))) summary_.changed.Insert(cell);
  }
}

void EctMemoryNode::Real::DefMemory(uint32_t bytes, EctValueNumberRef address) {
  if (bytes == 0) return;
  graph_.Rules().NormalizeAddress(graph_.Space(), address);
  const EctMemoryMapper::Access access = graph_.Mapper().MapAccess(address, bytes);
  summary_.defs.UnionWith(access.cells);
  if (access.imprecise) summary_.flags |= EctMemorySummary::kImpreciseWrite;
}
