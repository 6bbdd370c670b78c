// Building the range table and attributing a pc to it.
#include "driver/ui/profiling/DbuSamplingRanges.h"

#include "driver/framework/DkSymbols.h"
#include "driver/framework/SourceRanges.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuSamplingProfiler.h"

#include <algorithm>
#include <map>

namespace {

struct SampleRange {
  uint32_t start;
  uint32_t end;  // exclusive
  DbuSamplingProfiler* profiler;
};

struct RangeTable {
  std::vector<SampleRange> ranges;  // sorted by end
  DbuSamplingProfiler* noFunction = nullptr;
  DbuSamplingProfiler* idle = nullptr;
  std::function<ProgramRanges()> lister;
};

RangeTable& Table() {
  static auto* table = new RangeTable;
  return *table;
}

std::string JoinNames(const std::vector<RangeSymbol>& symbols) {
  std::string name;
  for (const auto& [handle, text] : symbols)
    name += (name.empty() ? "" : ", ") + text;
  return name;
}

DbuSamplingProfiler* NewProfiler(const std::string& name) {
  auto* profiler = new DbuSamplingProfiler(name);
  RegisterProfiler(profiler);
  return profiler;
}

// The kernel gives a range's last address; the table keeps the address after it.
ProgramRanges KernelRanges() {
  ProgramRanges out;
  std::vector<FunctionRange> ranges;
  GetFunctionRanges(ranges);
  for (const FunctionRange& range : ranges) {
    ProgramCodeRange code{static_cast<uint32_t>(range.first.GetAddress()),
                          static_cast<uint32_t>(range.second.GetAddress() + 1), {}};
    for (const DkFunctionSymbol& function : range.functions)
      code.functions.emplace_back(function.GetHandle(), function.GetQualifiedName());
    std::sort(code.functions.begin(), code.functions.end());
    code.functions.erase(std::unique(code.functions.begin(), code.functions.end()), code.functions.end());
    out.code.push_back(std::move(code));
  }
  std::vector<DkAsmLabelSymbol> labels;
  GetSymbolsOfKind(labels);
  for (const DkAsmLabelSymbol& label : labels) {
    DkLocation location;
    const std::string name = label.GetQualifiedName();
    // The linker's own labels ("$$") and labels of data are no places of code.
    if (!label.GetLocation(location) || label.IsFlagged() || label.GetLabelClass() == 1 ||
        name.find("$$") != std::string::npos)
      continue;
    out.labels.push_back({static_cast<uint32_t>(location.GetAddress()), {label.GetHandle(), name}});
  }
  return out;
}

bool ByEnd(const SampleRange& a, const SampleRange& b) { return a.end < b.end; }

// The first range whose end is above pc.
std::vector<SampleRange>::const_iterator FirstEndingAbove(const std::vector<SampleRange>& ranges, uint32_t pc) {
  return std::upper_bound(ranges.begin(), ranges.end(), pc,
                          [](uint32_t value, const SampleRange& range) { return value < range.end; });
}

// Each address that bears labels and lies outside the code ranges starts a range up to
// the next such address or the next code range; the last address gets none.
void AddLabelRanges(const std::vector<ProgramLabel>& labels, std::vector<SampleRange>& ranges) {
  std::map<uint32_t, std::vector<RangeSymbol>> byAddress;
  for (const ProgramLabel& label : labels)
    byAddress[label.address].push_back(label.symbol);
  std::vector<SampleRange> added;
  for (auto at = byAddress.begin(); at != byAddress.end() && std::next(at) != byAddress.end(); ++at) {
    const uint32_t a = at->first;
    const uint32_t b = std::next(at)->first;
    const auto range = FirstEndingAbove(ranges, a);
    if (range != ranges.end() && a >= range->start)
      continue;
    std::vector<RangeSymbol>& symbols = at->second;
    std::sort(symbols.begin(), symbols.end());
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
    added.push_back({a, range == ranges.end() ? b : std::min(range->start, b), NewProfiler(JoinNames(symbols))});
  }
  ranges.insert(ranges.end(), added.begin(), added.end());
  std::stable_sort(ranges.begin(), ranges.end(), ByEnd);
}

}  // namespace

void SetProgramRangeLister(std::function<ProgramRanges()> lister) { Table().lister = std::move(lister); }

void BuildSamplingRanges(DbuSamplingSymbiont* symbiont) {
  RangeTable& table = Table();
  const ProgramRanges program = table.lister ? table.lister() : KernelRanges();
  std::map<std::vector<RangeSymbol>, DbuSamplingProfiler*> bySet;
  table.ranges.clear();
  for (const ProgramCodeRange& code : program.code) {
    DbuSamplingProfiler*& profiler = bySet[code.functions];
    if (!profiler)
      profiler = NewProfiler(JoinNames(code.functions));
    table.ranges.push_back({code.start, code.end, profiler});
  }
  std::stable_sort(table.ranges.begin(), table.ranges.end(), ByEnd);
  AddLabelRanges(program.labels, table.ranges);
  table.noFunction = NewProfiler("<No function>");
  // Counts nothing itself: it carries what a sampling partner calls idle.
  table.idle = NewProfiler("<Idle>");
  if (symbiont) {
    for (const SampleRange& range : table.ranges)
      if (!range.profiler->GetSampler())
        range.profiler->SetSampler(symbiont->CreateSampler());
    table.noFunction->SetSampler(symbiont->CreateSampler());
    table.idle->SetSampler(symbiont->CreateSampler());
  }
  RestartCallStack();
}

void DropSamplingRanges() {
  Table().ranges.clear();
  Table().noFunction = nullptr;
  Table().idle = nullptr;
}

DbuSamplingProfiler* FindRangeProfiler(uint32_t pc) {
  const RangeTable& table = Table();
  const auto range = FirstEndingAbove(table.ranges, pc);
  return range != table.ranges.end() && range->start <= pc ? range->profiler : table.noFunction;
}

bool CountSampleAt(uint32_t pc) {
  DbuSamplingProfiler* profiler = FindRangeProfiler(pc);
  if (!profiler || profiler->excluded)
    return false;
  profiler->Count();
  return true;
}

DbuSamplingSymbiont::Sampler* GetSamplerAt(uint32_t pc) {
  const DbuSamplingProfiler* profiler = FindRangeProfiler(pc);
  return profiler ? profiler->GetSampler() : nullptr;
}

DbuSamplingSymbiont::Sampler* GetIdleSampler() { return Table().idle ? Table().idle->GetSampler() : nullptr; }
