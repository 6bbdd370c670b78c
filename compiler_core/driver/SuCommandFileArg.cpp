// Finding, counting and opening a command file.
#include "compiler_core/driver/SuCommandFileArg.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/util/GePath.h"

#include <fstream>
#include <string>

std::unique_ptr<std::istream> SuCommandFileArg::Open(const std::string& name, GeRcPtr<DiFile>& file) {
  GePath path = GePath::FromString(name).Complete();
  if (!path.Exists()) path = path.ReplaceExtension(".xcl");
  if (!path.Exists() || path.IsDirectory()) return nullptr;
  std::unique_ptr<std::ifstream> counting = OpenInputStream(path, std::ios::in);
  if (!*counting) return nullptr;

  file.Reset(new DiFile(path.ToString(), path.LastWriteTime(), 0));
  MsConsole::Instance().ReportDependency(path.ToString());
  uint32_t lines = 0;
  for (std::string line; std::getline(*counting, line);) ++lines;
  file->SetLineCount(lines);
  return OpenInputStream(path, std::ios::binary);
}
