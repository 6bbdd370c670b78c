// One assembler-style list file of a standalone assembly: its request, its file, the list
// filter the assembler made for it, and the source text and diagnostics the filter lists.
#pragma once

#include "compiler_core/assembler/AsListFile.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/output/setup/OgOptionKinds.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AsHandedObject;
class DiFile;
class OgAssemblerInterface;
class OgMessageHandler;

class OgAssemblerListFile final : public AsListFile {
public:
  ~OgAssemblerListFile() override;

  std::ostream& Stream() override { return file->Stream(); }
  // The console's text of the line, else the line of the file read (a standalone run's console
  // knows no source).
  std::string LineText(const DiSourcePosition& line) override;
  std::vector<MsMessage> Diagnostics() override;
  // The filter lists what is left of the source when it goes.
  void ReleaseFilter();

  OgAssemblerListFlags request;
  std::unique_ptr<MsOutputStream> file;
  const OgMessageHandler* messages = nullptr;
  OgAssemblerInterface* assembler = nullptr;
  AsHandedObject* filter = nullptr;

private:
  std::map<const DiFile*, std::vector<std::string>> lines_;
};
