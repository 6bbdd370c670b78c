// The end of a module: completing the module's tables, the module facts of the back end's
// description, and writing the module into the object file through the module-writing
// routine. Nothing is written, and no memory summary printed, once the console has counted an
// error.
#include "compiler_core/output/generator/OgOutputConcrete.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/OgMemorySummary.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgObjectWriters.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/generator/OgPartOrdering.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <filesystem>
#include <sstream>

namespace {

bool NoErrors() { return MsConsole::Instance().ErrorCount() == 0; }

// Object files are written to a temporary file that replaces the target only after a good
// close, so a run that stops leaves no object file.
std::unique_ptr<MsOutputStream> OpenObjectFile(const std::string& path) {
  return MsOutputStream::TryOpen(GePath::FromString(path), false, OgFileMessages());
}

}  // namespace

void OgOutputConcrete::EndModule(bool firstInFile, bool lastInFile) {
  OgModuleLabels& labels = Labels();
  OgModuleFunctionsConcrete& functions = Functions();
  if (firstInFile) VfeHeader();
  DeclareSegments();

  std::vector<OgSegmentPartConcrete*> parts;
  for (const auto* list : {&fixedParts_, &normalParts_})
    for (const auto& part : *list) parts.push_back(part.get());
  for (size_t i = 0; i < parts.size(); ++i) parts[i]->SetPartNumber(static_cast<int32_t>(i + 1));
  if (!settings_.keepOrder) OrderSegmentParts(parts, labels, true);
  // Every part hands over its functions before any part hands over its calls.
  for (OgSegmentPartConcrete* part : parts) part->EmitToModule(labels, *history_, functions.CheckNotDone());
  for (OgSegmentPartConcrete* part : parts) part->EmitCallRecords(labels, functions.CheckNotDone());
  labels.AssignExternIndices();
  labels.ReportCalledExternFunctions(functions.CheckNotDone());
  for (const auto& [number, fdef] : definitionAttributes_) functions.CheckNotDone().SetFdef(*fdef.first, fdef.second);
  functions.Done();

  std::vector<std::pair<std::string, int32_t>> publicEqus = settings_.DefinedSymbols();
  TakeModuleFacts(publicEqus);
  DefinePublicEqus(publicEqus);
  labels.VisitSegmentNames([this](const std::string& name) { ReferenceSegment(name); });
  // KOBIN declares the segments of the frame kinds.
  if (!IsElf())
    for (uint32_t i = 0; const OgFrameKind* kind = functions.CheckDone().FrameKind(i); ++i)
      ReferenceSegment(kind->SegmentPart()->Name());

  // What the module occupies is printed only for a module that ends without errors.
  // The list files show the segment lines followed by the memory lines.
  std::vector<std::string> memoryLines, summaryLines;
  if (NoErrors()) {
    const auto& customizer = settings_.memoryUsageCustomizer ? *settings_.memoryUsageCustomizer : OgDefaultMemoryUsage();
    memoryLines = OgMemoryLines(parts, moduleName_, settings_.keepOrder, customizer);
    summaryLines = OgSegmentLines(parts, moduleName_, settings_.keepOrder, IsElf(), customizer);
    summaryLines.insert(summaryLines.end(), memoryLines.begin(), memoryLines.end());
  }

  // One numbering of the source-level names for every writer of the module. The ELF writer
  // numbers its own.
  if (!IsElf()) names_ = writers_.MakeModuleNames(settings_);

  std::vector<const OgCompilerListRequest*> assemblerFiles, listFiles;
  for (const OgCompilerListRequest& request : settings_.compilerListRequests)
    (request.kind <= 1 ? assemblerFiles : listFiles).push_back(&request);

  // Assembling every line at its final offset checks the sizes the back end recorded and
  // gives the lines the code the object writers write (and the text the assembler files
  // show).
  const bool needsCode = settings_.objectOutput || !assemblerFiles.empty() || !listFiles.empty();
  if (assembler_ && ((NoErrors() && needsCode) || settings_.keepOrder))
    for (OgSegmentPartConcrete* part : parts) part->RunAssembler(IsElf());
  // A module with errors gets no assembler file: no build may take it for good output.
  if (NoErrors())
    for (const OgCompilerListRequest* request : assemblerFiles)
      DoAssemblerListing(*request, parts, lastInFile, summaryLines);
  // A list file is written with errors too: it shows them beside the source.
  for (const OgCompilerListRequest* request : listFiles) {
    std::vector<OgSegmentPartConcrete*> ordered = parts;
    OrderSegmentParts(ordered, labels, false);
    DoCompilerListing(*request, ordered, NoErrors(), lastInFile, NoErrors() ? summaryLines : std::vector<std::string>());
  }

  if (NoErrors() && settings_.objectOutput) {
    DoObjectOutput(settings_.objectPath, &parts, firstInFile, lastInFile);
    for (const std::string& path : settings_.furtherObjectPaths) DoObjectOutput(path, nullptr, true, true);
  } else if (lastInFile) {
    kobinFile_.reset();  // a KOBIN file of earlier modules is not finished after an error
  }
  if (firstInFile) OpenAssemblerListFiles();
  WriteAssemblerListFiles(parts, NoErrors(), lastInFile, summaryLines);
  if (NoErrors())
    for (const std::string& line : memoryLines) MsConsole::Instance().InfoText(line);
  ResetModule();
}

void OgOutputConcrete::DeclareSegments() {
  for (const OgModuleDescription::DeclaredSegment& segment : description_->DeclaredSegments()) {
    auto type = settings_.segmentTypeForAttribute.find(segment.memoryAttribute);
    const int32_t segmentType = type == settings_.segmentTypeForAttribute.end() ? 3 : type->second;
    OgSegmentPartConcrete* existing = FindPart(segment.name);
    OgNormalSegmentPart* part = CreateNormalSegmentPart(segment.name, segment.alignment, segmentType, 0, 2, 0);
    part->MarkWritable(existing && existing->IsWritable());
    part->MarkExecutable(existing && existing->IsExecutable());
    partCache_[segment.name] = part;
  }
}

void OgOutputConcrete::TakeModuleFacts(std::vector<std::pair<std::string, int32_t>>& publicEqus) {
  for (const auto& [key, value] : description_->RuntimeModelAttributes()) runtimeModel_[key] = value;
  for (const auto& [name, requirement] : description_->LibraryRequirements())
    runtimeModel_["__zrn_require " + settings_.labelPrefix + name] = requirement;
  if (description_->HasDebugInformation() && description_->WantsDebugMarker() && !IsElf())
    publicEqus.emplace_back("?DBG_0T", 0);
  for (auto [name, value] : description_->PublicEquSymbols()) {
    if (!name.empty() && name[0] == '+') name = settings_.labelPrefix + name.substr(1);
    publicEqus.emplace_back(name, value);
  }
  switch (description_->NameSource()) {
    case OgModuleDescription::ModuleNameSource::kGiven: moduleName_ = description_->ModuleName(); break;
    case OgModuleDescription::ModuleNameSource::kSourceBased: moduleName_ = "?" + settings_.objectBaseName; break;
    case OgModuleDescription::ModuleNameSource::kSettings: break;
  }
}

void OgOutputConcrete::DefinePublicEqus(const std::vector<std::pair<std::string, int32_t>>& publicEqus) {
  for (const auto& [name, value] : publicEqus) {
    if (labels_->FindByName(name)) {
      OgReportError(kOgPublicEquConflict, name);
      continue;
    }
    labels_->Define(*labels_->PublicLabel(name, false), nullptr, static_cast<uint32_t>(value), 0);
  }
}

void OgOutputConcrete::WriteModule(const std::vector<OgSegmentPartConcrete*>* parts, const std::string& moduleName,
                                   bool lastInFile, OgOutputFilter& filter) {
  filter.BeginModule(moduleName, programModule_);
  if (parts) {
    for (auto name = referencedSegments_.begin(); name != referencedSegments_.end(); ++name)
      if (OgSegmentPartConcrete* part = FindPart(*name))
        filter.NestedOutput(*part, std::next(name) == referencedSegments_.end());
  }
  labels_->VisitExternals(filter);
  filter.EndDeclarations();
  labels_->VisitDefinitions(filter);
  filter.EndSegmentPart();
  if (parts) {
    // Each part is told the first source position of a later part; the search goes on from
    // where the previous one stopped.
    size_t next = 0;
    DiSourcePosition nextPosition = DiSourcePosition::End();
    for (size_t i = 0; i < parts->size(); ++i) {
      if (next <= i) {
        nextPosition = DiSourcePosition::End();
        for (next = i + 1; next < parts->size(); ++next) {
          DiSourcePosition position = (*parts)[next]->FirstLineSequencePosition(*labels_);
          if (!position.IsNone()) {
            nextPosition = position;
            break;
          }
        }
      }
      filter.SetSourcePosition(nextPosition);
      (*parts)[i]->WriteTo(filter, *labels_);
    }
  }
  for (const SectionGroupRecord& group : sectionGroups_)
    filter.SectionGroup(group.name, group.sectionType, group.contents);
  filter.EndModule(lastInFile, hasEntry_, entryLabel_, entryOffset_);
}

void OgOutputConcrete::DoObjectOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts,
                                      bool firstInFile, bool lastInFile) {
  if (IsElf())
    DoElfOutput(path, parts, lastInFile);
  else
    DoKobinOutput(path, parts, firstInFile, lastInFile);
}

void OgOutputConcrete::DoKobinOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts,
                                     bool firstInFile, bool lastInFile) {
  GePhaseTimer timer("DoKobinOutput");
  // An additional object file (no parts) has a file of its own, so that it never takes the
  // place of a KOBIN file that stays open for further modules.
  std::unique_ptr<MsOutputStream> ownFile;
  if (!parts)
    ownFile = OpenObjectFile(path);
  else if (firstInFile)
    kobinFile_ = OpenObjectFile(path);
  MsOutputStream* file = parts ? kobinFile_.get() : ownFile.get();
  if (!file) return;

  try {
    std::unique_ptr<OgOutputFilter> writer =
        writers_.MakeKobinWriter(
        {settings_, *labels_, *description_, runtimeModel_, history_.get(), &functions_->CheckDone(), names_.get()},
        file->Stream());
    const std::string moduleName = parts ? moduleName_ : std::filesystem::path(path).stem().string();
    WriteModule(parts, moduleName, lastInFile, *writer);
    checksum_ = writer->Checksum();
  } catch (...) {
    kobinFile_.reset();  // a stop in the middle of a module leaves no object file
    throw;
  }
  if (lastInFile) {
    file->Close();
    if (parts) kobinFile_.reset();
  }
}

void OgOutputConcrete::DoElfOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts,
                                   bool lastInFile) {
  GePhaseTimer timer("DoElfOutput");
  std::unique_ptr<MsOutputStream> file = OpenObjectFile(path);
  if (!file) return;
  OgSettingsConcrete settings = settings_;
  if (!parts) settings.debugInfo = false;
  std::unique_ptr<OgElfOutputFilter> writer =
      writers_.MakeElfWriter(
      {settings, *labels_, *description_, runtimeModel_, history_.get(), &functions_->CheckDone()}, file->Stream());
  if (parts)
    for (OgSegmentPartConcrete* part : *parts) writer->EndSection(*part);
  WriteModule(parts, "", lastInFile, *writer);
  file->Close();
}

void OgOutputConcrete::DoAssemblerListing(const OgCompilerListRequest& request,
                                          const std::vector<OgSegmentPartConcrete*>& parts, bool lastInFile,
                                          const std::vector<std::string>& summaryLines) {
  GePhaseTimer timer("DoAssemblerListing");
  std::unique_ptr<MsOutputStream> file = MsOutputStream::TryOpen(GePath::FromString(request.path), true, OgFileMessages());
  if (!file) return;
  {
    OgListingContext context{request, settings_, *labels_, functions_->CheckDone(), settings_.listingHeader,
                             runtimeModel_, assembler_.get()};
    context.names = names_ ? names_->Names() : nullptr;
    const DiDebugStuff* debugStuff = description_->DebugStuff();
    context.cplusplus = debugStuff && debugStuff->Language() != di_language_c;
    std::unique_ptr<OgOutputFilter> filter = writers_.MakeAssemblerListing(context, file->Stream());
    WriteModule(&parts, moduleName_, lastInFile, *filter);
  }
  // After the module, as comments: what it occupies and the diagnostics summary.
  std::ostream& out = file->Stream();
  for (const std::string& line : summaryLines) out << "//" << line << '\n';
  std::ostringstream summary;
  MsConsole::Instance().PrintSummary(summary);
  std::istringstream lines(summary.str());
  for (std::string line; std::getline(lines, line);) out << "//" << line << '\n';
  file->Close();
}

void OgOutputConcrete::DoCompilerListing(const OgCompilerListRequest& request,
                                          const std::vector<OgSegmentPartConcrete*>& parts, bool noErrors,
                                          bool lastInFile, const std::vector<std::string>& summaryLines) {
  GePhaseTimer timer("DoCompilerListing");
  std::unique_ptr<MsOutputStream> file = MsOutputStream::TryOpen(GePath::FromString(request.path), true, OgFileMessages());
  if (!file) return;
  ListingHeaderStyle header;
  header.CopyContents(settings_.listingHeader);
  header.AddRow("List file", request.path);
  if (settings_.objectOutput) header.AddRow("Object file", settings_.objectPath);
  const OgMessageHandler* messages = request.diagnostics ? listMessages_.get() : nullptr;
  if (listMessages_) listMessages_->Sort();
  {
    const OgListingContext context{request, settings_, *labels_, functions_->CheckDone(), header, runtimeModel_,
                                   nullptr, messages, noErrors};
    std::unique_ptr<OgOutputFilter> filter = writers_.MakeCompilerListing(context, file->Stream());
    WriteModule(&parts, moduleName_, lastInFile, *filter);
  }
  std::ostream& out = file->Stream();
  for (const std::string& line : summaryLines) out << line << '\n';
  MsConsole::Instance().PrintSummary(out);
  file->Close();
}

void OgOutputConcrete::ResetModule() {
  // The parts hold label pointers; they go first.
  normalParts_.clear();
  fixedParts_.clear();
  partCache_.clear();
  aliases_.Clear();
  labels_.reset();
  functions_.reset();
  history_.reset();
  names_.reset();
  description_.reset();
  referencedSegments_.clear();
  definitionAttributes_.clear();
  sectionGroups_.clear();
  declaredLabels_.clear();
  cfiFrameKinds_.clear();
  runtimeModel_ = settings_.RuntimeAttributes();
  moduleName_ = settings_.moduleName;
}
