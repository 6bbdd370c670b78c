// The assembler-style list files of a standalone assembly: one record per request, made at the
// first module of a file, written at every module by the list filter the assembler makes for
// it, finished and closed at the last.
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/generator/OgAssemblerListFile.h"

#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <fstream>
#include <map>
#include <sstream>

OgAssemblerListFile::~OgAssemblerListFile() { ReleaseFilter(); }

std::string OgAssemblerListFile::LineText(const DiSourcePosition& line) {
  std::string text = AcConsoleSourceLine(line);
  const DiFile* source = line.File();
  if (!text.empty() || !source) return text;
  auto [entry, made] = lines_.try_emplace(source);
  if (made) {
    std::unique_ptr<std::istream> in;
    if (const std::string* held = source->Text())
      in = std::make_unique<std::istringstream>(*held);
    else
      in = std::make_unique<std::ifstream>(source->Name());
    for (std::string read; std::getline(*in, read);) entry->second.push_back(read);
  }
  const uint32_t number = line.LineNumber();
  return number >= 1 && number <= entry->second.size() ? entry->second[number - 1] : "";
}

std::vector<MsMessage> OgAssemblerListFile::Diagnostics() {
  return request.diagnostics && messages ? messages->Messages() : std::vector<MsMessage>();
}

void OgAssemblerListFile::ReleaseFilter() {
  if (filter) assembler->Release(filter);
  filter = nullptr;
}

void OgOutputConcrete::OpenAssemblerListFiles() {
  if (listMessages_) listMessages_->Sort();
  for (const OgAssemblerListFlags& request : settings_.assemblerListRequests) {
    auto record = std::make_unique<OgAssemblerListFile>();
    record->request = request;
    record->file = MsOutputStream::TryOpen(GePath::FromString(request.path), true, OgFileMessages());
    if (!record->file) continue;
    record->messages = listMessages_.get();
    record->assembler = assembler_.get();
    record->filter = assembler_ ? assembler_->CreateListing(*record, 0, request) : nullptr;
    // Only a standalone assembly lists its lines; the file of another run is not made.
    if (!record->filter || !dynamic_cast<OgOutputFilter*>(record->filter)) continue;
    assemblerListFiles_.push_back(std::move(record));
  }
}

void OgOutputConcrete::WriteAssemblerListFiles(const std::vector<OgSegmentPartConcrete*>& parts, bool noErrors,
                                               bool lastInFile, const std::vector<std::string>& summaryLines) {
  for (const std::unique_ptr<OgAssemblerListFile>& record : assemblerListFiles_) {
    ListingHeaderStyle header;
    header.CopyContents(settings_.listingHeader);
    header.AddRow("List file", record->request.path);
    if (settings_.objectOutput) header.AddRow("Object file", settings_.objectPath);
    OgOutputFilter& filter = *dynamic_cast<OgOutputFilter*>(record->filter);
    filter.SetListingSource(header, noErrors);
    WriteModule(&parts, moduleName_, lastInFile, filter);
    // The rest of the source comes before what ends the file.
    if (lastInFile) record->ReleaseFilter();
    std::ostream& out = record->Stream();
    for (const std::string& line : summaryLines) out << line << '\n';
    if (lastInFile) {
      MsConsole::Instance().PrintSummary(out);
      record->file->Close();
    }
  }
  if (lastInFile) assemblerListFiles_.clear();
}
