// Finding, reading and counting a command file. The file is read once into memory: a pipe
// or FIFO named as a command file gives its text only once.
#include "compiler_core/driver/SuCommandFileArg.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/util/GePath.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// As many as reading the text line by line would give: a last line without a line feed counts.
uint32_t CountLines(const std::string& text) {
  auto lines = uint32_t(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

}  // namespace

std::unique_ptr<std::istream> SuCommandFileArg::Open(const std::string& name, GeRcPtr<DiFile>& file) {
  GePath path = GePath::FromString(name).Complete();
  if (!path.Exists()) path = path.ReplaceExtension(".xcl");
  if (!path.Exists() || path.IsDirectory()) return nullptr;
  std::unique_ptr<std::ifstream> stream = OpenInputStream(path, std::ios::binary);
  if (!*stream) return nullptr;
  std::string text = ReadAll(*stream);

  file.Reset(new DiFile(path.ToString(), path.LastWriteTime(), CountLines(text)));
  file->SetText(text);
  GeNoteInputFile(path.ToString());
  MsConsole::Instance().ReportDependency(path.ToString());
  return std::make_unique<std::istringstream>(std::move(text));
}
