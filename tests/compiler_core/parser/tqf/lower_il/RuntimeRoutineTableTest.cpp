// The documented interface of the C++ run-time routines against the list the lowering declares
// them from: a routine added to or dropped from either shows here.
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct TableRow {
  std::string name;
  std::string prototype;
};

// The cell between the column's bars, its backquotes taken off.
std::string Cell(const std::string& line, size_t column) {
  size_t start = 0;
  for (size_t bar = 0; bar <= column; ++bar) start = line.find('|', start) + 1;
  size_t end = line.find('|', start);
  std::string cell = line.substr(start, end - start);
  size_t first = cell.find('`'), last = cell.rfind('`');
  return first == std::string::npos || first == last ? cell : cell.substr(first + 1, last - first - 1);
}

// The rows of the first table whose header begins "| Routine |".
std::vector<TableRow> DocumentedRoutines() {
  std::ifstream document(CPLUSPLUS_RUNTIME_ROUTINES);
  std::vector<TableRow> rows;
  bool in_table = false;
  for (std::string line; std::getline(document, line);) {
    if (line.rfind("| Routine |", 0) == 0) {
      in_table = true;
      std::getline(document, line);  // the rule under the header
      continue;
    }
    if (!in_table) continue;
    if (line.empty() || line[0] != '|') break;
    rows.push_back({Cell(line, 0), Cell(line, 1)});
  }
  return rows;
}

TEST(RuntimeRoutineTable, ListsEveryRoutineTheLoweringCanDeclare) {
  std::vector<TableRow> rows = DocumentedRoutines();
  std::vector<std::string> documented, declared(std::begin(cplusplus_runtime_names), std::end(cplusplus_runtime_names));
  for (const TableRow& row : rows) documented.push_back(row.name);
  EXPECT_EQ(documented, declared);
  // Each row's prototype is of its own routine.
  for (const TableRow& row : rows) {
    size_t at = row.prototype.find(row.name + "(");
    ASSERT_NE(at, std::string::npos) << row.name;
    EXPECT_TRUE(at > 0 && (row.prototype[at - 1] == ' ' || row.prototype[at - 1] == '*')) << row.prototype;
  }
}

}  // namespace
