// The kernel's source mapping from the line tables of the loaded program: a
// source range is one row, from its address up to the next row's; the source
// texts are read from the program's folder.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <cstring>
#include <fstream>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }
const std::vector<LineRow>& Rows() { return K().Program().Lines(); }

// The row's code runs up to the next row of its sequence.
bool RowHolds(std::size_t i, uint64_t address) {
  const std::vector<LineRow>& rows = Rows();
  if (rows[i].endSequence) return false;
  if (rows[i].address == address) return true;
  return i + 1 < rows.size() && rows[i].address <= address && address < rows[i + 1].address;
}

int16_t LendList(std::vector<std::size_t> rows, int32_t* count, int32_t* list) {
  if (!count || !list) return -1;
  *count = static_cast<int32_t>(rows.size());
  *list = 0;
  if (rows.empty()) return 0;
  *list = K().Handles().Lend(HandleKind::SourceRangeList);
  K().Sources().lists[*list] = std::move(rows);
  return 0;
}

// Hands the list's rows out as handles of one kind; the list is used up.
void TakeList(int32_t list, int32_t* handles, HandleKind kind, std::map<int32_t, std::size_t>& table) {
  auto found = K().Sources().lists.find(list);
  if (found == K().Sources().lists.end() || !K().Handles().Return(HandleKind::SourceRangeList, list)) {
    K().Misuse("a source range list the kernel did not answer: " + std::to_string(list));
    return;
  }
  for (std::size_t row : found->second) {
    int32_t handle = K().Handles().Lend(kind);
    table[handle] = row;
    if (handles) *handles++ = handle;
  }
  K().Sources().lists.erase(found);
}

const LineRow* InfoRow(int32_t info) {
  auto found = K().Sources().infos.find(info);
  return found == K().Sources().infos.end() ? nullptr : &Rows()[found->second];
}

int32_t FunctionAt(int32_t info) {
  const LineRow* row = InfoRow(info);
  if (!row) return 0;
  int32_t symbol = K().Program().SymbolCovering({0, 0, row->address});
  return K().Program().IsSymbolKind(symbol, kSymbolFunction) ? symbol : 0;
}

void Release(HandleKind kind, std::map<int32_t, std::size_t>& table, int32_t handle, const char* what) {
  if (table.erase(handle) == 1 && K().Handles().Return(kind, handle)) return;
  K().Misuse(std::string(what) + " of a handle the kernel did not lend: " + std::to_string(handle));
}

}  // namespace

bool ReadSourceLines(const std::string& name, std::vector<std::string>& lines) {
  std::ifstream in(name.empty() || name[0] == '/' ? name : K().Program().SourceFolder() + "/" + name);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

bool NamesSourceFile(const std::string& tableFile, const std::string& name) {
  return tableFile == name || (tableFile.size() > name.size() && tableFile.ends_with(name) &&
                               tableFile[tableFile.size() - name.size() - 1] == '/');
}

std::vector<std::size_t> RowsAtPosition(const std::string& file, uint32_t line, uint32_t column) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < Rows().size(); ++i) {
    const LineRow& row = Rows()[i];
    if (row.endSequence || row.line != line || !NamesSourceFile(row.file, file)) continue;
    if (column > 1 && row.column != 0 && row.column != column) continue;
    rows.push_back(i);
  }
  return rows;
}

int32_t KernelBodies::ExpandPath(const char* path, char* buffer) {
  // The kernel knows one argument variable: the folder of the loaded program.
  static const char kProgramFolder[] = "$PROGRAM_DIR$";
  std::string text = path ? path : "";
  std::size_t at = text.find(kProgramFolder);
  if (!buffer || at == std::string::npos) return 0;
  text.replace(at, sizeof kProgramFolder - 1, K().Program().SourceFolder());
  std::size_t length = std::min<std::size_t>(text.size(), DK_PATH_BUFFER_SIZE - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

int32_t KernelBodies::ExpandPath2(const char* first, const char* second, char* buffer) {
  std::string joined = std::string(first ? first : "") + "/" + (second ? second : "");
  return ExpandPath(joined.c_str(), buffer);
}

void KernelBodies::GetSourceRangeInfo(int32_t info, DkSourceRangeInfoRecord* record) {
  const LineRow* row = InfoRow(info);
  if (!record) return;
  if (!row) {
    K().Misuse("GetSourceRangeInfo of a handle the kernel did not lend: " + std::to_string(info));
    return;
  }
  const int32_t line = static_cast<int32_t>(row->line), column = static_cast<int32_t>(row->column);
  *record = {1, 0, 0, 0, row->address, line, column, K().Handles().LendText(row->file),
             line, column, K().Handles().LendText(row->file)};
}

void KernelBodies::FreeSourceRangeInfo(int32_t info) {
  Release(HandleKind::SourceRangeInfo, K().Sources().infos, info, "FreeSourceRangeInfo");
}

void KernelBodies::FreeRangeArray(const int32_t* array) {
  if (!K().Handles().ReturnArray(array)) K().Misuse("FreeRangeArray of an array the kernel did not lend");
}

// The kernel relates no ranges to one another: a row stands alone.
int32_t KernelBodies::RelatedRange(int32_t) { return 0; }
int32_t KernelBodies::RelatedHandle(int32_t) { return 0; }
int32_t KernelBodies::RelatedRanges(int32_t, const int32_t** array) {
  if (array) *array = nullptr;
  return 0;
}
int32_t KernelBodies::RelatedRangeAt(int32_t, DkKernelLocation* location) {
  if (location) *location = {0, 0, 0};
  return 0;
}

int32_t KernelBodies::RangeFunctionSymbol(int32_t info) { return FunctionAt(info); }
int32_t KernelBodies::RangeSymbol(int32_t info) { return FunctionAt(info); }

int32_t KernelBodies::RangeFunctionType(int32_t info) {
  const SymbolRecord* symbol = K().Program().Symbol(FunctionAt(info));
  return symbol ? symbol->type : 0;
}

int32_t KernelBodies::NextFunctionRange(int32_t cursor, DkKernelLocation* first, DkKernelLocation* second,
                                        int32_t* functions, int32_t* count, int32_t capacity) {
  // A cursor is one more than the index of the next function symbol to give.
  std::vector<int32_t> all = K().Program().SymbolsOfKind(kSymbolFunction, nullptr);
  if (cursor == 0) return all.empty() ? 0 : 1;
  if (cursor < 0 || static_cast<std::size_t>(cursor) > all.size() || !first || !second || !count) return 0;
  int32_t handle = all[static_cast<std::size_t>(cursor) - 1];
  const SymbolRecord* symbol = K().Program().Symbol(handle);
  *first = symbol->location;
  *second = symbol->location;
  second->address += std::max<uint64_t>(symbol->size, 1) - 1;
  *count = 0;
  if (functions && capacity > 0) {
    functions[0] = handle;
    *count = 1;
  }
  return static_cast<std::size_t>(cursor) < all.size() ? cursor + 1 : 0;
}

int16_t KernelBodies::FindSourceRangeInfos(const DkKernelLocation* location, int32_t* count, int32_t* list) {
  if (!location) return -1;
  std::vector<std::size_t> rows;
  if (location->zone == 0)
    for (std::size_t i = 0; i < Rows().size(); ++i)
      if (RowHolds(i, location->address)) rows.push_back(i);
  return LendList(std::move(rows), count, list);
}

int16_t KernelBodies::FindSourceRangeInfosAtPosition(const DkSourcePositionRecord* position, int32_t* count,
                                                     int32_t* list) {
  if (!position || !position->file) return -1;
  std::vector<std::size_t> rows = RowsAtPosition(position->file, static_cast<uint32_t>(position->line),
                                                  static_cast<uint32_t>(position->column));
  return LendList(std::move(rows), count, list);
}

void KernelBodies::GetSourceRangeInfos(int32_t list, int32_t* infos) {
  TakeList(list, infos, HandleKind::SourceRangeInfo, K().Sources().infos);
}

void KernelBodies::FreeSourceRange(int32_t range) {
  Release(HandleKind::SourceRange, K().Sources().ranges, range, "FreeSourceRange");
}

int16_t KernelBodies::FindSourceRanges(const DkKernelLocation* location, int32_t* count, int32_t* list) {
  return FindSourceRangeInfos(location, count, list);
}

void KernelBodies::GetSourceRanges(int32_t list, int32_t* ranges) {
  TakeList(list, ranges, HandleKind::SourceRange, K().Sources().ranges);
}

int16_t KernelBodies::SourceRangeToInfo(int32_t range, int32_t* info) {
  auto found = K().Sources().ranges.find(range);
  if (!info || found == K().Sources().ranges.end()) return -1;
  *info = K().Handles().Lend(HandleKind::SourceRangeInfo);
  K().Sources().infos[*info] = found->second;
  return 0;
}

const char* KernelBodies::FormatSourceText(const char* file, int32_t firstLine, int32_t firstColumn, int32_t lastLine,
                                           int32_t lastColumn) {
  std::vector<std::string> lines;
  if (!file || firstLine < 0 || lastLine < firstLine || !ReadSourceLines(file, lines)) return nullptr;
  if (static_cast<std::size_t>(lastLine) >= lines.size()) return nullptr;
  std::string text;
  for (int32_t n = firstLine; n <= lastLine; ++n) {
    std::string line = lines[static_cast<std::size_t>(n)];
    // Columns count characters; -1 takes the whole line.
    if (n == lastLine && lastColumn >= 0 && static_cast<std::size_t>(lastColumn) + 1 < line.size())
      line.resize(static_cast<std::size_t>(lastColumn) + 1);
    if (n == firstLine && firstColumn > 0) line.erase(0, std::min<std::size_t>(line.size(), firstColumn));
    text += line;
    if (n != lastLine) text += '\n';
  }
  return K().Handles().LendText(text);
}

}  // namespace platform::kernel
