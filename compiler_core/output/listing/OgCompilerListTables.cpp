// The stack usage and part size tables of the compiler list file, laid out as text tables.
#include "compiler_core/output/listing/OgCompilerListTables.h"

#include "compiler_core/util/texttable/GeTextTable2.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Lays out the stack usage and part size tables by sorting the rows, filling a text table cell by
// cell and rendering it under a title. Both table functions take their rows by value, so they sort
// a copy of their own, and both return an empty string when there is nothing to show. In the stack
// table the set of shown stacks is fixed first, because the heading, the function rows and the
// call rows must have the same columns.
bool Uses(const OgFrameSizes& usage, uint32_t number) {
  return number < usage.size() && usage[number] != OgFunctionRecord::kNoSize;
}

std::ostream& SizeCell(std::ostream& table, const std::string& text) {
  return table << GeTextTable2::AlignMarker(1) << GeTextTable2::Sanitized(text) << '\t';
}

// Both tables share this frame: an empty line, the title indented by 3, another empty line and
// then the table.
std::string Rendered(GeTextTable2::TextTable& table, const std::string& title, int gap) {
  std::ostringstream out;
  out << "\n   " << title << "\n\n";
  table.Print(out, gap, 0, 3);
  return out.str();
}

}  // namespace

std::string OgStackUsageTable(const std::vector<OgStackKind>& stacks, std::vector<OgStackUsageRow> functions) {
  if (functions.empty()) return "";
  // Stable, so functions with equal names keep the order the caller gave them.
  std::stable_sort(functions.begin(), functions.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<OgStackKind> shown;
  for (const OgStackKind& stack : stacks)
    if (std::any_of(functions.begin(), functions.end(), [&](const auto& f) { return Uses(f.usage, stack.number); }))
      shown.push_back(stack);
  // Keeps at least one size column when no function uses a stack, provided that there is a stack
  // at all.
  if (shown.empty() && !stacks.empty()) shown.push_back(stacks.front());

  GeTextTable2::TextTable table;
  for (const OgStackKind& stack : shown) SizeCell(table, stack.name);
  table << "Function" << GeTextTable2::EndRowMarker;
  for (const OgStackUsageRow& function : functions) {
    // The two trailing blanks set a function's own size apart from the sizes of its calls below.
    for (const OgStackKind& stack : shown) SizeCell(table, std::to_string(OgFrameSize(function.usage, stack.number)) + "  ");
    table << GeTextTable2::Sanitized(function.name) << GeTextTable2::EndRowMarker;
    // Calls with one text are one row: what the deepest of them needs.
    std::map<std::string, OgFrameSizes> calls;
    // The map also orders the calls by text. "  -- Indirect call" comes before every "  -> " entry
    // because '-' sorts before '>'.
    for (const OgStackUsageRow::Call& call : function.calls) {
      auto [entry, made] = calls.try_emplace(call.text, call.usage);
      // Merging starts from the first call's sizes, so a call text that occurs once keeps its
      // sizes unchanged.
      if (!made) OgMergeFrameSizes(entry->second, call.usage);
    }
    for (const auto& [text, usage] : calls) {
      for (const OgStackKind& stack : shown) SizeCell(table, std::to_string(OgFrameSize(usage, stack.number)));
      table << GeTextTable2::Sanitized(text) << GeTextTable2::EndRowMarker;
    }
  }
  return Rendered(table, "Maximum stack usage in bytes:", 1);
}

std::string OgPartSizesTable(std::vector<OgPartSizeRow> rows, uint64_t other, bool elf) {
  if (rows.empty() && other == 0) return "";
  // Equal owners are ordered by size, smallest first, and are not added up: each part keeps its
  // own row.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.owner != b.owner ? a.owner < b.owner : a.size < b.size; });
  GeTextTable2::TextTable table;
  table << GeTextTable2::HeaderMarker << "Bytes\t" << "Function/Label" << GeTextTable2::EndRowMarker;
  for (const OgPartSizeRow& row : rows)
    SizeCell(table, std::to_string(row.size)) << GeTextTable2::Sanitized(row.owner) << GeTextTable2::EndRowMarker;
  // Added after the sort, so it stays the last row whatever the owner names are.
  if (other != 0) SizeCell(table, std::to_string(other)) << "-- Other" << GeTextTable2::EndRowMarker;
  return Rendered(table, std::string(elf ? "Section" : "Segment part") + " sizes:", 2);
}
