// asmprobe: assembles a text of assembler lines the way inline assembly is assembled, in KOBIN
// or ELF mode, and prints each item's address, code and line, its ELF relocations and the
// total size, with the assembler's messages on the console (a line with an error and no item
// is listed too, without address and code). Symbols the text uses but does not
// define come from the command line. With --user every line is a statement a user wrote,
// measured and then assembled on its own through the compiler's assembler interface, and the
// probe prints each line's listing and relocations as the object writers receive them. With
// --source the file is a whole source, read with every directive and laid out in the segment
// parts its directives begin; with -o as well, the source's module is written as an ELF
// object file instead of a listing (the runtime library is built so), its call frame
// information without DWARF 3 forms with --no_dwarf3_cfi, and with -l LIST the assembler list
// file of the source beside it. Several FILEs are read in order as
// one text. A test program for the lit tests and the library build, not part of
// the toolchain. Exit status 0, or 2 after an error.
//
//   asmprobe [--elf] [--address=N] [-DNAME=VALUE]... [--extern=NAME]... [--measure|--user|--source]
//            [-o OBJECT [--no_dwarf3_cfi] [-l LIST]] FILE...
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/output/listing/AcStandaloneAsmListing.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/AsSourcePositionProvider.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"
#include "compiler_core/assembler/InlineAsmEntry.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/assembler/stm8/TabInterface.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsMessageFormatter.h"
#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/cfi/ACfiNamesBuilder.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/generator/OgAssemblerModuleWriter.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  bool elf = false;
  bool measure = false;
  bool user = false;
  bool source = false;
  int64_t address = 0x8000;
  std::map<std::string, int64_t> values;
  std::vector<std::string> externs;
  std::vector<std::string> paths;
  std::string object;
  std::string list;
  bool noDwarf3CallFrames = false;
};

// The output side of the probe: externs numbered in command-line order.
class ProbeOutput final : public AsObjectOutput, public AssemblerSymbolResolver {
public:
  ProbeOutput(bool elf, const std::vector<std::string>& externs, const std::map<std::string, int64_t>& values)
      : elf_(elf), externs_(externs), values_(values) {}
  bool IsElf() const override { return elf_; }
  int32_t DeclarePublic(const std::string&, uint8_t) override { return 0; }
  int32_t DeclareExternal(const std::string& name, uint8_t) override { return Number(name); }
  int32_t DeclareExternalFunction(const std::string& name, uint8_t) override { return Number(name); }
  int32_t DeclareLocalLabel(const std::string&) override { return 0; }
  void NoteExternName(const std::string&) override {}
  bool AllowsAbsoluteSegments() const override { return !elf_; }
  // Inline lines refuse RTMODEL; the probe keeps the attributes all the same.
  bool HasRuntimeModelAttribute(const std::string& key) const override { return runtimeModel_.count(key) != 0; }
  std::string RuntimeModelAttribute(const std::string& key) const override { return runtimeModel_.at(key); }
  void SetRuntimeModelAttribute(const std::string& key, const std::string& value) override {
    runtimeModel_[key] = value;
  }

  bool Resolve(const std::string& name, Symbol& symbol) override {
    if (auto value = values_.find(name); value != values_.end()) {
      symbol = {false, 0, int32_t(value->second), -1, true};
      return true;
    }
    int32_t number = Number(name);
    if (!number) return false;
    symbol = {true, number, 0, -1};
    return true;
  }
  void NoteNameUse(const std::string&) override {}
  bool FindSegment(const std::string&, int32_t&) override { return false; }
  void NoteSegmentUse(const std::string&) override {}

  // The extern's name; a whole source declares its externs to the module's output only when
  // the module is written, which the probe does not do, so its numbers may be none of these.
  std::string Name(int32_t number) const {
    if (number >= 1 && size_t(number) <= externs_.size()) return externs_[size_t(number - 1)];
    return "symbol " + std::to_string(number);
  }

private:
  int32_t Number(const std::string& name) const {
    for (size_t i = 0; i < externs_.size(); ++i)
      if (externs_[i] == name) return int32_t(i + 1);
    return 0;
  }
  bool elf_;
  std::vector<std::string> externs_;
  std::map<std::string, int64_t> values_;
  std::map<std::string, std::string> runtimeModel_;
};

// The compiler's console interface, noting the lines that get a message: a line with an error
// may leave no item behind, and the listing still shows it.
class MessageLines final : public MsConsole::ApplicationInterface {
public:
  MessageLines() : next_(PaConsoleApplicationInterface::Instance()) {
    MsConsole::Instance().SetApplicationInterface(this);
  }
  ~MessageLines() override { MsConsole::Instance().SetApplicationInterface(&next_); }
  MessageLines(const MessageLines&) = delete;
  MessageLines& operator=(const MessageLines&) = delete;

  MsMessageContentInterface* CreateContent(const char* text, const DiSourcePosition& position,
                                           const MsMessageArgs& args) override {
    if (position.Line() > 0) lines.insert(position.Line());
    return next_.CreateContent(text, position, args);
  }
  bool GetSourceLine(const DiSourcePosition& position, std::string& text) override {
    return next_.GetSourceLine(position, text);
  }
  void WriteSourceLine(const DiSourcePosition& position, std::ostream& stream) override {
    next_.WriteSourceLine(position, stream);
  }
  void NoteError() override { next_.NoteError(); }
  bool IsSuppressedPosition(const DiSourcePosition& position) override { return next_.IsSuppressedPosition(position); }

  std::set<uint32_t> lines;

private:
  MsConsole::ApplicationInterface& next_;
};

// One line as the compiler hands it to the assembler interface.
class ProbeLine final : public InlineAsmEntry {
public:
  explicit ProbeLine(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const override { return text_; }
  AcInstruction* Instruction() const override { return nullptr; }
  bool IsUserLine() const override { return true; }
  void ClearAssembled() override {
    listing.clear();
    elfData.clear();
  }
  void AttachBytes(uint32_t, const uint8_t*, const char* listingText) override {
    if (listingText && *listingText) listing.push_back(listingText);
  }
  void AttachElfData(std::shared_ptr<const ElfInstrData> data) override { elfData.push_back(std::move(data)); }

  std::vector<std::string> listing;
  std::vector<std::shared_ptr<const ElfInstrData>> elfData;

private:
  std::string text_;
};

// Columns of one line of the text, from 1.
class LinePositions final : public AsSourcePositionProvider {
public:
  explicit LinePositions(uint32_t line) : line_(line) {}
  DiSourceRange RangeOf(uint32_t first, uint32_t last) override {
    return DiSourceRange(DiSourcePosition(line_, first + 1, nullptr), DiSourcePosition(line_, last + 1, nullptr));
  }

private:
  uint32_t line_;
};

struct SourceFile {
  std::string path;
  std::string text;
};

// Lines and columns of the text read from the files, from 1, each line counted in its own
// file, so that a message names the file and the line. The assembler asks for a range at
// every token, so the line starts are found once.
class TextPositions final : public AsSourcePositionProvider {
public:
  explicit TextPositions(const std::vector<SourceFile>& files) {
    OgSourceLineSequence::Builder builder(sequence_);
    size_t offset = 0;
    for (const SourceFile& file : files) {
      const uint32_t lines = uint32_t(std::count(file.text.begin(), file.text.end(), '\n') +
                                      (!file.text.empty() && file.text.back() != '\n'));
      GeRcPtr<DiFile> entry;
      entry.Reset(new DiFile(file.path, 0, lines));
      entry->SetText(file.text);
      builder.EnterFile(0, 0, entry.Get());
      const uint32_t first = builder.IndexOfLine(1);
      for (uint32_t line = 0, start = 0; line < lines; ++line) {
        lineStarts_.push_back(offset + start);
        lineIndexes_.push_back(first + line);
        start = uint32_t(file.text.find('\n', start) + 1);
      }
      builder.LeaveFile();
      files_.push_back(entry);
      offset += file.text.size();
    }
    size_ = offset;
  }
  DiSourceRange RangeOf(uint32_t first, uint32_t last) override { return DiSourceRange(At(first), At(last)); }

private:
  DiSourcePosition At(uint32_t offset) const {
    if (lineStarts_.empty()) return DiSourcePosition();
    offset = uint32_t(std::min<size_t>(offset, size_));
    size_t line = size_t(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    line = line == 0 ? 0 : line - 1;
    return DiSourcePosition(lineIndexes_[line], uint32_t(offset - lineStarts_[line] + 1), &sequence_);
  }

  OgSourceLineSequence sequence_;
  std::vector<GeRcPtr<DiFile>> files_;
  std::vector<size_t> lineStarts_;
  std::vector<uint32_t> lineIndexes_;
  size_t size_ = 0;
};

// A whole number in C notation (decimal, 0x hex, 0 octal, a sign) within [low, high].
bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--elf") {
      options.elf = true;
    } else if (arg == "--measure") {
      options.measure = true;
    } else if (arg == "--user") {
      options.user = true;
    } else if (arg == "--source") {
      options.source = true;
    } else if (arg == "--no_dwarf3_cfi") {
      options.noDwarf3CallFrames = true;
    } else if (arg.rfind("--address=", 0) == 0) {
      // An address of the target: 24 bits.
      if (!ParseNumber(arg.substr(10), 0, 0xFFFFFF, options.address)) {
        std::cerr << "asmprobe: bad address '" << arg.substr(10) << "' (0 to 0xFFFFFF)\n";
        return false;
      }
    } else if (arg.rfind("--extern=", 0) == 0) {
      options.externs.push_back(arg.substr(9));
    } else if (arg.rfind("-D", 0) == 0 && arg.find('=') != std::string::npos) {
      size_t equals = arg.find('=');
      if (!ParseNumber(arg.substr(equals + 1), INT64_MIN, INT64_MAX, options.values[arg.substr(2, equals - 2)])) {
        std::cerr << "asmprobe: bad value in '" << arg << "'\n";
        return false;
      }
    } else if (arg == "-o" && i + 1 < argc) {
      options.object = argv[++i];
    } else if (arg == "-l" && i + 1 < argc) {
      options.list = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      options.paths.push_back(arg);
    } else {
      return false;
    }
  }
  // An object is written from a whole source in ELF mode only.
  if (!options.object.empty() && (!options.source || !options.elf)) return false;
  if ((options.noDwarf3CallFrames || !options.list.empty()) && options.object.empty()) return false;
  return !options.paths.empty() && int(options.measure) + int(options.user) + int(options.source) <= 1;
}

std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// The bytes of ELF data, most significant first, and its relocations.
void PrintElf(const ElfInstrData& data, const ProbeOutput& output, std::string& bytes, std::vector<std::string>& relocs) {
  for (ElfInstrData::Iter it(data); !it.AtEnd(); it.Next())
    for (int32_t shift = int32_t(it.Width()) - 1; shift >= 0; --shift)
      bytes += (bytes.empty() ? "" : " ") + Hex((it.Value() >> (8 * shift)) & 0xFF, 2);
  for (size_t i = 0; i < data.RelocationCount(); ++i) {
    ElfInstrData::Relocation r = data.RelocationAt(i);
    std::string target = r.target.Kind() == 2 ? output.Name(int32_t(r.target.Number()))
                                              : "section " + std::to_string(r.target.Number());
    relocs.push_back("reloc " + std::to_string(r.type) + " at " + std::to_string(r.offset) + " " + target +
                     (r.IsRela() ? " addend " + std::to_string(int64_t(r.addend)) : ""));
  }
}

// Each line on its own, as the output generator sizes and then assembles the lines of a part.
int RunUser(const Options& options, const std::vector<std::string>& lines) {
  RegisterOgMessages();
  ProbeOutput output(options.elf, options.externs, options.values);
  static const TElfRelocsUnshared relocations(0, 1);
  static TabInterface target;
  AsFactory factory(target, &Stm8AssemblerLanguage());
  AsInterfaceRequest request;
  request.elf = options.elf;
  request.relocations = &relocations;
  std::unique_ptr<OgAssemblerInterface> assembler = factory.CreateInterface(output, request);
  int64_t offset = options.address;
  for (size_t i = 0; i < lines.size(); ++i) {
    ProbeLine line(lines[i]);
    const int32_t measured = assembler->MeasureSize(1, 0, line, output);
    LinePositions positions(uint32_t(i + 1));
    const int32_t size = assembler->Assemble(options.elf, 1, int32_t(offset), 1, line, output, &positions);
    if (measured != size) std::cout << "measured " << measured << ", assembled " << size << "\n";
    for (const std::string& text : line.listing) std::cout << text << "\n";
    for (const auto& data : line.elfData) {
      std::string bytes;
      std::vector<std::string> relocs;
      PrintElf(*data, output, bytes, relocs);
      for (const std::string& reloc : relocs) std::cout << "        " << reloc << "\n";
    }
    offset += size;
  }
  std::cout << "size " << offset - options.address << "\n";
  return MsConsole::Instance().ErrorCount() ? 2 : 0;
}

// The values of -D and the externs of the command line, before the text is read.
void DefineCommandLineNames(const Options& options, AcSymbolTable& symbols) {
  for (const auto& [name, value] : options.values)
    symbols.Define(name, DiSourceRange(), 0, std::make_unique<AeExpression>(value, DiSourceRange()), SymbolRecord::kEqu);
  for (const std::string& name : options.externs)
    symbols.Define(name, DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
  symbols.CheckModule();
}

// The run has made its core before the output asks for its assembler.
class StandaloneFactory final : public OgAssemblerFactory {
public:
  std::unique_ptr<OgAssemblerInterface> CreateInterface(AsObjectOutput& output,
                                                        const AsInterfaceRequest& request) const override {
    AsInterfaceRequest own = request;
    own.coreSupplied = true;
    return factory_.CreateInterface(output, own);
  }

private:
  TabInterface target_;
  AsFactory factory_{target_, &Stm8AssemblerLanguage(), &StandaloneAsmListings()};
};

// The whole source's module through the output driver into an STM8 ELF object at the path;
// after an error the object is not written, and what the path names stays as it was.
int WriteObject(const Options& options, const std::vector<SourceFile>& files, const std::string& text) {
  RegisterOgMessages();
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  settings.SetFileFormat(1);
  settings.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
  settings.SetElfRelocations(std::make_shared<const TElfRelocsUnshared>(0, 1));
  settings.SetAssemblerFactory(std::make_shared<StandaloneFactory>());
  settings.objectPath = options.object;
  settings.noDwarf3CallFrames = options.noDwarf3CallFrames;
  if (!options.list.empty()) {
    OgAssemblerListFlags list;
    list.path = options.list;
    settings.assemblerListRequests.push_back(list);
  }
  {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    AcSymbolTable symbols;
    AcSegmentHandlerStandalone parts;
    // When the output assembles the items again, their names are the output's labels: the
    // externals by the numbers the object writer gives them.
    OgLabelResolver resolver(output);
    parts.SetResolver(&resolver);
    AsSettingsConcrete assemblerSettings;
    AcCore& core = AcCore::CreateStandalone(output, assemblerSettings, &symbols, parts);
    core.SetElfResourceNamesReady(true);
    DefineCommandLineNames(options, symbols);
    TextPositions positions(files);
    AsTextAssembly::Parse(text, &positions, DiSourcePosition());
    AsTextAssembly::Layout(0);
    AsTextAssembly::Encode();
    if (MsConsole::Instance().ErrorCount() == 0) {
      OgAssemblerModuleWriter writer(output);
      AcProcessAssembler pass;
      pass.Run(core.AsmList().Items(), writer, writer);
    }
    AcCore::Destroy();
  }
  return MsConsole::Instance().ErrorCount() ? 2 : 0;
}

// Each item's address, code and line with its relocations, in source order. A line with a
// message and no item of its own gets a row without address and code, in its place.
void PrintListing(const Options& options, const ProbeOutput& output, const std::vector<std::string>& lines,
                  std::set<uint32_t> bare) {
  std::vector<AcInstruction*> listed;
  for (AcAsmListItem* item : AcCore::Instance().AsmList().Items())
    if (AcInstruction* instruction = item->AsInstruction(); instruction && !item->Hidden()) listed.push_back(instruction);
  for (AcInstruction* instruction : listed) bare.erase(instruction->Range().Start().Line());
  auto source = [&lines](uint32_t line) { return line >= 1 && line <= lines.size() ? lines[line - 1] : std::string(); };
  auto listBareLinesBefore = [&](uint32_t line) {
    for (; !bare.empty() && *bare.begin() < line; bare.erase(bare.begin()))
      std::cout << std::string(8, ' ') << "| " << source(*bare.begin()) << "\n";
  };
  for (AcInstruction* instruction : listed) {
    std::string bytes;
    std::vector<std::string> relocs;
    if (options.elf && instruction->Stream().ElfData())
      PrintElf(*instruction->Stream().ElfData(), output, bytes, relocs);
    else
      for (std::string code = instruction->CodeText(); !code.empty(); code.erase(0, 2))
        bytes += (bytes.empty() ? "" : " ") + code.substr(0, 2);
    const uint32_t line = instruction->Range().Start().Line();
    listBareLinesBefore(line);
    std::cout << Hex(uint64_t(instruction->Address()), 6) << "  " << bytes << (bytes.empty() ? "" : "  ") << "| "
              << source(line) << "\n";
    for (const std::string& reloc : relocs) std::cout << "        " << reloc << "\n";
  }
  listBareLinesBefore(std::numeric_limits<uint32_t>::max());
}

int Run(const Options& options) {
  std::vector<SourceFile> files;
  std::string text;
  for (const std::string& path : options.paths) {
    GeNoteInputFile(path);  // never an output
    std::ifstream file(path);
    if (!file) {
      std::cerr << "asmprobe: cannot read " << path << "\n";
      return 2;
    }
    std::stringstream read;
    read << file.rdbuf();
    files.push_back({path, read.str()});
    text += files.back().text;
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);

  InstallMessageGroups();
  RegisterAsMessages();
  // The output file's messages, as the compiler's console set-up registers them; a message
  // stays on its line, for the tests that read them.
  MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);
  MsConsole::Instance().Formatter().SetWidth(std::numeric_limits<uint16_t>::max());
  if (options.user) return RunUser(options, lines);
  // A whole ELF source names the target's call-frame resources, which have DWARF columns.
  if (options.source && options.elf) ACfiNamesBuilder::InstallPredefined(&TaCfiResourceNames());
  if (!options.object.empty()) return WriteObject(options, files, text);
  MessageLines messageLines;
  ProbeOutput output(options.elf, options.externs, options.values);
  AcSymbolTable symbols;
  AcSegmentHandlerBuiltin segments;
  segments.SetResolver(&output);
  AcSegmentHandlerStandalone parts;
  AsSettingsConcrete settings;
  AcCore& core = options.source ? AcCore::CreateStandalone(output, settings, &symbols, parts)
                                : AcCore::CreateBuiltin(output, settings, &symbols, segments);
  // Inline assembly lives in a segment part of the compiler's output: the first one here.
  if (!options.source) core.SetCurrentSegment(0);
  DefineCommandLineNames(options, symbols);

  TElfRelocsUnshared relocations(0, 0);
  AoElf elfWriter(relocations, true, 24);
  AoKobin kobinWriter(false);
  AoSetCurrentOutput(options.elf ? static_cast<AoOutput*>(&elfWriter) : &kobinWriter);

  TextPositions positions(files);
  if (options.measure) {
    std::cout << "size " << AsTextAssembly::MeasureSize(text, &positions, DiSourcePosition()) << "\n";
    return MsConsole::Instance().ErrorCount() ? 2 : 0;
  }
  int64_t size = 0;
  if (options.source) {
    AsTextAssembly::Parse(text, &positions, DiSourcePosition());
    size = AsTextAssembly::Layout(options.address);
    AsTextAssembly::Encode();
    // The encoding needed every name's value: what is still unknown was never defined.
    symbols.ReportUndefinedReferences();
  } else {
    size = AsTextAssembly::Assemble(text, &positions, DiSourcePosition(), options.address);
  }
  PrintListing(options, output, lines, messageLines.lines);
  std::cout << "size " << size << "\n";
  return MsConsole::Instance().ErrorCount() ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: asmprobe [--elf] [--address=N] [-DNAME=VALUE]... [--extern=NAME]... "
                 "[--measure|--user|--source] [-o OBJECT [--no_dwarf3_cfi] [-l LIST]] FILE...\n";
    return 2;
  }
  try {
    return Run(options);
  } catch (const MsConsoleException&) {
    // The console knows what stopped the run: an internal error is 3, the user's errors 2. Its
    // summary lines are no part of the probe's output.
    std::ostringstream summary;
    return MsConsole::Instance().PrintSummary(summary);
  }
}
