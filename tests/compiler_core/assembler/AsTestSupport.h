// What the assembler's tests share: a recorder of the messages the console delivers, an
// output side, a resolver and a segment handler that answer from tables, a text view of ELF
// instruction data and a fixture that makes a core with a symbol table for each test.
#pragma once

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcModuleOutput.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/diag/MsMessageHandler.h"
#include "compiler_core/output/elf/ElfInstrData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The back-end hook is set once per process, so every test of a program that needs one
// shares this recorder of the directives it is told about.
struct RecordingAssemblerHook : AsBackendHook {
  void NoteDirective(int32_t code, const DiSourceRange&) override { directives.push_back(code); }
  std::vector<int32_t> directives;
};

inline RecordingAssemblerHook& SharedAssemblerHook() {
  static const std::shared_ptr<RecordingAssemblerHook> hook = [] {
    auto made = std::make_shared<RecordingAssemblerHook>();
    SetAssemblerHook(made);
    return made;
  }();
  return *hook;
}

// "As025 Limit exceeded: ..." for every message of the group (As by default) delivered while
// it listens.
class AsMessageRecorder : public MsMessageHandler {
public:
  // Records the messages of every group, with their tags.
  static constexpr char kEveryGroup = 0;

  explicit AsMessageRecorder(char second = 's') : second_(second) { MsConsole::Instance().AddListener(this); }
  ~AsMessageRecorder() override { MsConsole::Instance().RemoveListener(this); }

  void Message(const MsMessage& message) override {
    const bool wanted = second_ == kEveryGroup ||
                        (message.Id().FirstLetter() == 'A' && message.Id().SecondLetter() == second_);
    if (!wanted) return;
    std::ostringstream text;
    uint16_t column = 0;
    message.WriteContents(column, 0, 0, text);
    std::string line = text.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    messages.push_back(MsConsole::Instance().TagText(message.Id()) + " " + line);
  }

  std::vector<std::string> Take() { return std::exchange(messages, {}); }

  std::vector<std::string> messages;

private:
  char second_;
};

// An output part that logs what is written into it, one line per call.
class RecordingPart : public AcSegmentOutput {
public:
  uint32_t CurrentOffset() const override { return offset; }
  void SetOffset(uint32_t to) override {
    log.push_back("offset " + std::to_string(to));
    offset = to;
  }
  void AddStatement(int32_t kind, const DiSourceRange& range) override {
    log.push_back("statement " + std::to_string(kind) + " " + std::to_string(range.Start().Line()) + ":" +
                  std::to_string(range.Start().Column()) + "-" + std::to_string(range.End().Line()) + ":" +
                  std::to_string(range.End().Column()));
  }
  uint32_t Emit(AcInstruction&, uint32_t size) override {
    log.push_back("emit " + std::to_string(size));
    offset += size;
    return size;
  }
  void SetMode(int32_t mode) override { log.push_back("mode " + std::to_string(mode)); }
  void AddAnnotation(const std::string& text) override { log.push_back("annotation " + text); }
  void AddCallFrameInfo(uint32_t at, const OgCallFrameInfo&) override {
    log.push_back("call frame information " + std::to_string(at));
  }

  uint32_t offset = 0;
  std::vector<std::string> log;
};

class FakeObjectOutput : public AsObjectOutput {
public:
  explicit FakeObjectOutput(bool elf) : elf_(elf) {}
  bool IsElf() const override { return elf_; }
  int32_t DeclarePublic(const std::string& name, uint8_t) override { return Note("public ", name); }
  int32_t DeclareExternal(const std::string& name, uint8_t) override { return Note("extern ", name); }
  int32_t DeclareExternalFunction(const std::string& name, uint8_t) override { return Note("function ", name); }
  int32_t DeclareLocalLabel(const std::string& name) override { return Note("local ", name); }
  // "part CODE kind 1 type 1 order 0 root 1 alloc 1 weak 0 align 2 start 0", with " section
  // T/F" when SECTION_TYPE gave one; the parts are kept in `parts`.
  AcSegmentOutput* BeginOutputPart(const AsOutputPartRequest& r) override {
    std::string line = "part " + r.name + " kind " + std::to_string(r.kind) + " type " + std::to_string(r.type) +
                       " order " + std::to_string(r.order) + " root " + std::to_string(r.root) + " alloc " +
                       std::to_string(r.allocate) + " weak " + std::to_string(r.weak) + " align " +
                       std::to_string(r.alignment) + " start " + std::to_string(r.start);
    if (r.sectionType)
      line += " section " + std::to_string(*r.sectionType) + "/" + std::to_string(r.sectionFlags.value_or(0));
    calls.push_back(line);
    parts.push_back(std::make_unique<RecordingPart>());
    return parts.back().get();
  }
  // "label NAME in part N at OFFSET".
  void DefineOutputLabel(AcSegmentOutput& part, int32_t outputId) override {
    calls.push_back("label " + names.at(outputId) + " in part " + std::to_string(PartNumber(part)) + " at " +
                    std::to_string(part.CurrentOffset()));
  }
  void DefineAbsoluteOutputLabel(int32_t outputId, int64_t value) override {
    calls.push_back("absolute " + names.at(outputId) + " " + std::to_string(value));
  }
  void SetSectionGroupOrLink(AcSegmentOutput& part, bool group, int32_t outputId) override {
    calls.push_back(std::string(group ? "group " : "link ") + names.at(outputId) + " of part " +
                    std::to_string(PartNumber(part)));
  }
  void NoteExternName(const std::string& name) override { calls.push_back("finder " + name); }
  bool AllowsAbsoluteSegments() const override { return !elf_ || absoluteSections; }
  // With " (part N)" when the segment has an output part.
  void BeginFunction(int32_t segment, AcSegmentOutput* part, const SymbolRecord& function, const Frames& arguments,
                     const Frames& locals, int64_t offset) override {
    calls.push_back("function " + function.name + " in " + std::to_string(segment) + Part(part) + " at " +
                    std::to_string(offset) + " arguments" + Text(arguments) + " locals" + Text(locals));
  }
  void AddCalls(int32_t segment, AcSegmentOutput* part, const Frames& locals, const SymbolRecord* callee,
                const Frames& arguments) override {
    calls.push_back("calls in " + std::to_string(segment) + Part(part) + " to " + (callee ? callee->name : "?") +
                    " arguments" + Text(arguments) + " locals" + Text(locals));
  }
  void SetFunctionAttributes(const SymbolRecord& function, int64_t value) override {
    calls.push_back("attributes " + function.name + " " + std::to_string(value));
  }
  bool HasRuntimeModelAttribute(const std::string& key) const override { return runtimeModel.count(key) != 0; }
  std::string RuntimeModelAttribute(const std::string& key) const override { return runtimeModel.at(key); }
  void SetRuntimeModelAttribute(const std::string& key, const std::string& value) override {
    runtimeModel[key] = value;
  }

  std::vector<std::string> calls;
  std::vector<std::unique_ptr<RecordingPart>> parts;
  std::map<std::string, std::string> runtimeModel;
  // ELF settings that allow absolute sections.
  bool absoluteSections = false;

private:
  // " 2:4 3:8s": segment and size of each frame, "s" for a static one, "@N" for its output part.
  std::string Text(const Frames& frames) const {
    std::string text;
    for (const FrameUse& frame : frames)
      text += " " + std::to_string(frame.segment) + ":" + std::to_string(frame.size) + (frame.staticOverlay ? "s" : "") +
              (frame.part ? "@" + std::to_string(PartNumber(*frame.part)) : "");
    return text;
  }
  std::string Part(const AcSegmentOutput* part) const {
    return part ? " (part " + std::to_string(PartNumber(*part)) + ")" : "";
  }
  // The id of a declared name is its place among the names.
  int32_t Note(const std::string& call, const std::string& name) {
    calls.push_back(call + name);
    names.push_back(name);
    return int32_t(names.size() - 1);
  }
  int32_t PartNumber(const AcSegmentOutput& part) const {
    for (size_t n = 0; n < parts.size(); ++n)
      if (parts[n].get() == &part) return int32_t(n);
    return -1;
  }
  std::vector<std::string> names;
  bool elf_;
};

class TableResolver : public AssemblerSymbolResolver {
public:
  bool Resolve(const std::string& name, Symbol& symbol) override {
    auto found = symbols.find(name);
    if (found == symbols.end()) return false;
    symbol = found->second;
    return true;
  }
  void NoteNameUse(const std::string& name) override { used.push_back(name); }
  bool FindSegment(const std::string& name, int32_t& number) override {
    auto found = segments.find(name);
    if (found == segments.end()) return false;
    number = found->second;
    return true;
  }
  void NoteSegmentUse(const std::string& name) override { used.push_back("segment " + name); }

  std::map<std::string, Symbol> symbols;
  std::map<std::string, int32_t> segments;
  std::vector<std::string> used;
};

// A standalone run's segments, by name; indexes are the numbers plus 10.
class TableSegments : public AcSegmentHandler {
public:
  int32_t LookupName(const std::string& name) override {
    auto found = numbers.find(name);
    return found == numbers.end() ? -1 : found->second;
  }
  bool HasFixedStart(int32_t) override { return false; }
  std::string Name(int32_t segment) override {
    for (auto& [name, number] : numbers)
      if (number == segment) return name;
    return "?";
  }
  const AeExpression* StartExpression(int32_t) override { return nullptr; }
  int32_t Kind(int32_t) override { return 0; }
  int32_t Order(int32_t) override { return 0; }
  int32_t Root(int32_t) override { return 0; }
  int32_t Align(int32_t) override { return 0; }
  int32_t SegmentIndex(int32_t segment) override { return segment + 10; }
  void DumpSegments() override {}
  void Process() override {}
  DiSourceRange Range(int32_t) override { return {}; }
  int32_t SegmentAt(const DiSourcePosition& position) override { return int32_t(position.Line()); }
  // Answers the measures in turn, over and over.
  int32_t ResolvePass(bool first, bool final) override {
    passes.push_back(std::string(first ? "first" : "next") + (final ? " final" : ""));
    if (measures.empty()) return 0;
    return measures[(passes.size() - 1) % measures.size()];
  }
  void EndIteration() override { ++iterationsEnded; }

  std::map<std::string, int32_t> numbers{{"CODE", 1}, {"DATA", 2}};
  std::vector<int32_t> measures;
  std::vector<std::string> passes;
  int32_t iterationsEnded = 0;
};

// The values and relocations of ELF instruction data as text: "data 2 0x1234" per value, then
// "reloc 3 at 0 kind 1 index 11 second 16 bytes 2 addend 4" per relocation ("rel" without an
// addend).
inline std::vector<std::string> Describe(const ElfInstrData& data) {
  std::vector<std::string> lines;
  for (ElfInstrData::Iter it(data); !it.AtEnd(); it.Next()) {
    std::ostringstream line;
    line << "data " << it.Width() << " 0x" << std::hex << it.Value();
    lines.push_back(line.str());
  }
  for (size_t i = 0; i < data.RelocationCount(); ++i) {
    ElfInstrData::Relocation r = data.RelocationAt(i);
    std::ostringstream line;
    line << "reloc " << int(r.type) << " at " << r.offset << " kind " << r.target.Kind() << " index "
         << r.target.Number() << " second " << int32_t(r.target.Offset()) << " bytes " << int(r.fieldSize);
    if (r.IsRela()) line << " addend " << int64_t(r.addend);
    lines.push_back(line.str());
  }
  return lines;
}

// Writer and filter in one, each call a line of text in one log.
class RecordingWriter : public AcModuleWriter, public AcOutputFilter {
public:
  void BeginModule(AcOutputFilter&) override { Log("begin phase " + std::to_string(AcCore::Instance().Phase())); }
  void ModuleRecord(const AcModule& module) override {
    Log("record " + module.Name() + " phase " + std::to_string(AcCore::Instance().Phase()));
  }
  void ModuleKind(bool kindOne) override { Log(kindOne ? "kind 1" : "kind 0"); }
  void EntryPoint(const SymbolRecord* label, int64_t value) override {
    Log("entry " + (label ? label->name : std::string("-")) + " " + std::to_string(value));
  }
  void EndModule(bool first, bool last) override {
    Log(std::string("end") + (first ? " first" : "") + (last ? " last" : ""));
  }
  void ModuleFlag(int32_t flag) override { Log("flag " + std::to_string(flag)); }
  void PlainModule() override { Log("plain"); }
  void NumberedModule(int32_t argument) override { Log("numbered " + std::to_string(argument)); }

  void Log(const std::string& line) { calls.push_back(line); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

// A core over a table of segments and a fresh symbol table, destroyed after the test.
class AssemblerFixture : public testing::Test {
protected:
  explicit AssemblerFixture(bool elf = false, bool standalone = true) : output(elf) {
    RegisterAsMessages();
    // The programs report errors on purpose, many more than a compilation may.
    MsConsole::Instance().SetErrorLimit(0);
    if (standalone)
      AcCore::CreateStandalone(output, settings, &symbols, segments);
    else
      AcCore::CreateBuiltin(output, settings, &symbols, segments);
  }
  ~AssemblerFixture() override { AcCore::Destroy(); }

  AcCore& Core() { return AcCore::Instance(); }
  static AeExpression Int(int64_t value) { return AeExpression(value, DiSourceRange()); }
  static AeExpression Sym(const std::string& name) { return AeExpression::Symbol(name, DiSourceRange()); }
  // Defines an EQU symbol; the value's symbols are bound (to placeholders when not yet defined).
  void Equ(const std::string& name, const AeExpression& value) {
    auto stored = std::make_unique<AeExpression>(value);
    stored->ResolveSymbols(0);
    symbols.Define(name, DiSourceRange(), 0, std::move(stored), SymbolRecord::kEqu);
  }

  AsMessageRecorder recorder;
  FakeObjectOutput output;
  AsSettingsConcrete settings;
  TableSegments segments;
  AcSymbolTable symbols;
};
