// Line-table lookups over the rows the kernel read from the program.
#include "tools/qvuehost/HostLines.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelSources.h"
#include "tools/qvuehost/DriverLibrary.h"

#include <map>
#include <vector>

using platform::kernel::LineRow;

namespace {

const std::vector<LineRow>& Rows() { return platform::kernel::TheKernel().Program().Lines(); }

}  // namespace

const LineRow* LineCovering(uint64_t address) {
  const std::vector<LineRow>& rows = Rows();
  // Each row's code runs to the next row of its sequence; an end-of-sequence row holds none.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    if (!rows[i].endSequence && rows[i].address <= address && address < rows[i + 1].address)
      return &rows[i];
  return nullptr;
}

const LineRow* LineStartingAt(uint64_t address) {
  for (const LineRow& row : Rows())
    if (!row.endSequence && row.address == address)
      return &row;
  return nullptr;
}

std::string LineText(const LineRow& row) {
  // Each file is read once a session; one that cannot be read is remembered as empty.
  static std::map<std::string, std::vector<std::string>> files;
  auto [file, added] = files.try_emplace(row.file);
  if (added)
    platform::kernel::ReadSourceLines(row.file, file->second);
  std::string text = BaseName(row.file) + ":" + std::to_string(row.line);
  if (row.line >= 1 && row.line <= file->second.size())
    text += ": " + file->second[row.line - 1];
  return text;
}
