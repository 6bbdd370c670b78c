// The real memory node: accesses mapped to cells, the summary, stored bytes and loads answered
// from the writes above them in the block.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryDefinerCache.h"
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

void EctMemoryNode::Real::AssignFrom(const EctMemoryNode& other) {
  if (!other.Precise()) return;
  const auto& real = static_cast<const Real&>(other);
  summary_ = real.summary_;
  if (&real != this) current_ = real.current_;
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

bool EctMemoryNode::Real::TakeDefiners(SmallBitSet& cells, std::map<uint32_t, Real*>& definers,
                                       const SmallBitSet* overlapped) {
  EctMemoryMapper& mapper = graph_.Mapper();
  auto take = [&](const SmallBitSet& which) {
    for (uint32_t cell : SmallBitSet::Intersection(cells, which)) {
      definers[cell] = this;
      cells.Erase(cell);
    }
  };
  if (summary_.flags & EctMemorySummary::kFlush) {
    take(SmallBitSet(cells));
    return true;
  }
  SmallBitSet defs = summary_.defs;
  if (!defs.Disjoint(mapper.AliasedCells())) defs.UnionWith(mapper.ImpreciseCells());
  if (summary_.flags & EctMemorySummary::kAliasedWrite) defs.UnionWith(mapper.AliasedCells());
  take(defs);
  if (!cells.Empty() && (summary_.flags & EctMemorySummary::kImpreciseWrite)) take(mapper.ExpandAliases(summary_.defs));
  if (!cells.Empty() && overlapped && !summary_.defs.Disjoint(*overlapped)) {
    take(SmallBitSet(cells));
    return true;
  }
  return cells.Empty();
}

bool EctMemoryNode::Real::FindDefinersInBlock(SmallBitSet& cells, std::map<uint32_t, Real*>& definers,
                                              bool imprecise) {
  const SmallBitSet overlapped = imprecise ? graph_.Mapper().ExpandAliases(cells) : SmallBitSet();
  const SmallBitSet* overlaps = imprecise ? &overlapped : nullptr;
  EctMemoryDefinerCache* cache = imprecise ? nullptr : Block().DefinerCacheFor(*this);
  if (!cache || EctMemoryBlock::CheckingDefinerCache()) {
    SmallBitSet left = cells;
    std::map<uint32_t, Real*> found;
    // Plugged nodes never stand in one block with real ones.
    for (EctMemoryNode* at = this; at && !static_cast<Real&>(*at).TakeDefiners(left, found, overlaps); at = at->Prev()) {
    }
    if (!cache) {
      cells = left;
      for (const auto& [cell, writer] : found) definers[cell] = writer;
      return cells.Empty();
    }
    std::map<uint32_t, Real*> cached;
    SmallBitSet rest = cells;
    LookUpCached(*cache, rest, cached);
    if (!(rest == left) || cached != found)
      MsConsole::Instance().InternalError("EctMemoryNode::Real::FindDefinersInBlock", "Definer cache disagrees");
  }
  LookUpCached(*cache, cells, definers);
  return cells.Empty();
}

void EctMemoryNode::Real::LookUpCached(const EctMemoryDefinerCache& cache, SmallBitSet& cells,
                                       std::map<uint32_t, Real*>& definers) {
  // The node's own writes of this evaluation come first.
  if (TakeDefiners(cells, definers, nullptr)) return;
  for (uint32_t cell : SmallBitSet(cells))
    if (Real* writer = cache.Writer(cell)) {
      definers[cell] = writer;
      cells.Erase(cell);
    }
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
