// The memory and segment summaries of a module, laid out as text tables.
#include "compiler_core/output/generator/OgMemorySummary.h"

#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/texttable/GeTextTable2.h"

#include <map>
#include <sstream>
#include <tuple>

namespace {

using Customizer = OgSetupAccessor::MemoryUsageCustomizer;

class DefaultMemoryUsage final : public Customizer {
 public:
  uint32_t* AdjustSize(uint32_t* out, int32_t, uint32_t size) const override {
    *out = size;
    return out;
  }
  std::string UnitSingular(int32_t) const override { return "byte"; }
  std::string UnitPlural(int32_t) const override { return "bytes"; }
  std::string MemoryName(int32_t segmentType) const override { return OgSegmentConstants::AsmName(segmentType); }
};

// A total as the customizer counts it, with the unit for the printed value.
struct Counted {
  std::string number, unit;
};

// The 64-bit total is printed unless the customizer changed its low word.
Counted Count(const Customizer& customizer, int32_t segmentType, uint64_t total) {
  const auto low = static_cast<uint32_t>(total);
  uint32_t adjusted = 0;
  customizer.AdjustSize(&adjusted, segmentType, low);
  const uint64_t printed = adjusted == low ? total : adjusted;
  return {OgNumberText(printed), printed == 1 ? customizer.UnitSingular(segmentType) : customizer.UnitPlural(segmentType)};
}

std::ostream& Cell(std::ostream& table, const std::string& text) { return table << GeTextTable2::Sanitized(text) << '\t'; }
std::ostream& RightCell(std::ostream& table, const std::string& text) {
  return Cell(table << GeTextTable2::AlignMarker(1), text);
}

// The table's lines with a line of one blank in front; a table without rows has none.
std::vector<std::string> TableLines(GeTextTable2::TextTable& table, bool rows) {
  std::vector<std::string> lines{" "};
  if (!rows) return lines;
  std::ostringstream out;
  table.Print(out, 1, 0, 1);
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

}  // namespace

const Customizer& OgDefaultMemoryUsage() {
  static const DefaultMemoryUsage usage;
  return usage;
}

std::string OgNumberText(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

std::vector<std::string> OgMemoryLines(const std::vector<OgSegmentPartConcrete*>& parts, const std::string& module,
                                       bool inModule, const Customizer& customizer) {
  struct Totals {
    uint64_t plain = 0, shared = 0;
  };
  std::map<int32_t, Totals> totals;
  for (const OgSegmentPartConcrete* part : parts) {
    if (!part->IsAllocated()) continue;
    Totals& kind = totals[part->SegmentType()];
    (part->IsWeak() ? kind.shared : kind.plain) += part->Size();
  }
  GeTextTable2::TextTable table;
  bool rows = false;
  for (const auto& [type, kind] : totals) {
    if (kind.plain == 0 && kind.shared == 0) continue;
    const Counted plain = Count(customizer, type, kind.plain);
    RightCell(table, plain.number);
    Cell(table, plain.unit);
    Cell(table, "of");
    Cell(table, customizer.MemoryName(type));
    Cell(table, "memory");
    if (static_cast<uint32_t>(kind.shared) != 0) {
      const Counted shared = Count(customizer, type, static_cast<uint32_t>(kind.shared));
      Cell(table, "(+");
      RightCell(table, shared.number);
      Cell(table, shared.unit);
      Cell(table, "shared)");
    }
    if (inModule) Cell(table, " in module " + module);
    table << GeTextTable2::EndRowMarker;
    rows = true;
  }
  if (!rows) {
    table << "0\tbytes\tof\tmemory\t";
    if (inModule) Cell(table, " in module " + module);
    table << GeTextTable2::EndRowMarker;
  }
  return TableLines(table, true);
}

std::vector<std::string> OgSegmentLines(const std::vector<OgSegmentPartConcrete*>& parts, const std::string& module,
                                        bool inModule, bool elf, const Customizer& customizer) {
  struct Segment {
    int32_t type = 0;
    uint64_t total = 0;
  };
  // By name, then the relocatable before the absolute.
  std::map<std::tuple<std::string, bool>, Segment> segments;
  for (const OgSegmentPartConcrete* part : parts) {
    if (!part->IsAllocated()) continue;
    auto [entry, made] = segments.try_emplace({part->Name(), part->IsAbsolute()});
    if (made) entry->second.type = part->SegmentType();
    entry->second.total += part->Size();
  }
  GeTextTable2::TextTable table;
  bool rows = false;
  for (const auto& [key, segment] : segments) {
    if (segment.total == 0) continue;
    rows = true;
    const auto& [name, absolute] = key;
    const Counted counted = Count(customizer, segment.type, segment.total);
    RightCell(table, counted.number);
    Cell(table, counted.unit);
    Cell(table, elf ? "in section" : "in segment");
    Cell(table, name);
    if (elf) Cell(table, absolute ? "(abs)" : "");
    if (inModule) Cell(table, ", module " + module);
    table << GeTextTable2::EndRowMarker;
  }
  return TableLines(table, rows);
}
