// An elfscript run: the words of a line become calls of the module-level ELF output and of
// the debug writers beneath it. ElfScript.cpp reads lines and holds the module commands,
// ElfScriptLines.cpp the source lines and statement information, ElfScriptFrames.cpp the call
// frame information and ElfScriptUnits.cpp the debug units. Every mistake of a script is an
// ElfScriptError naming it, never a crash.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"
#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "tools/elfscript/ElfScript.h"

namespace elfscript {

std::vector<std::string> Split(const std::string& line);
// At most maxFields fields; the last keeps the separators that remain.
std::vector<std::string> Fields(const std::string& text, char separator, size_t maxFields);
// Decimal or 0x-hexadecimal, with an optional minus sign.
uint64_t Number(const std::string& text);
// Negative numbers down to -2^31 stand for their 32-bit two's complement.
uint32_t Number32(const std::string& text);
// none | loc:SEG:OFFSET | ext:NUM[:OFFSET] | abs:TYPE:ADDRESS | sfb:SEG | sfe:SEG | sfs:SEG
KbLabel Label(const std::string& text);

// The arguments after the command: positional words, then flags and key=value options.
class Arguments {
public:
  Arguments(std::vector<std::string> words, size_t positional);

  const std::string& At(size_t index) const { return words_.at(index + 1); }
  size_t Count() const { return words_.size() - 1; }
  bool Flag(const std::string& name) { return Take(name).has_value(); }
  std::optional<std::string> Take(const std::string& name);
  std::vector<std::string> TakeAll(const std::string& name);
  uint32_t Number(const std::string& name, uint32_t fallback);
  void CheckAllUsed() const;

private:
  std::vector<std::string> words_;
  std::multimap<std::string, std::string> options_;
};

}  // namespace elfscript

class ElfScriptRunner {
public:
  explicit ElfScriptRunner(std::ostream* sink);
  ~ElfScriptRunner();
  void Run(const std::vector<std::string>& words);
  // The end of the script.
  void Finish(const std::string& scriptName) const;

private:
  using Arguments = elfscript::Arguments;
  using Command = void (ElfScriptRunner::*)(Arguments&);
  struct CommandEntry {
    size_t positional;  // SIZE_MAX: every word is positional
    Command command;
  };
  static const std::map<std::string, CommandEntry>& Commands();
  ElfOutput& Output();

  // The module (ElfScript.cpp).
  void Object(Arguments& a);
  void Part(Arguments& a);
  void Extern(Arguments& a);
  void Begin(Arguments& a);
  void Data(Arguments& a);
  void Space(Arguments& a);
  void Label(Arguments& a);
  void Mode(Arguments& a);
  void Annotate(Arguments& a);
  void Rtmodel(Arguments& a);
  void Stack(Arguments& a);
  void StackText(Arguments& a);
  void Call(Arguments& a);
  void Write(Arguments& a);

  // Source lines and statement information (ElfScriptLines.cpp).
  DiFile* FileNamed(const std::string& name) const;
  DiSourceRange RangeOf(const std::string& text) const;
  void File(Arguments& a);
  void Enter(Arguments& a);
  void Leave(Arguments& a);
  void Directive(Arguments& a);
  void Macro(Arguments& a);
  void LineInfo(Arguments& a);
  void Statements(Arguments& a);
  void StepLine(Arguments& a);
  void Successor(Arguments& a);
  void Exit(Arguments& a);
  void StatementsEnd(Arguments& a);
  OgStatementInfo& Current();

  // Call frame information (ElfScriptFrames.cpp).
  const OgCfiNamesRef& Names() const;
  OgCfiResourceRef Resource(const std::string& name) const;
  OgCallFrameInfoBuilder& Rules();
  void Common(Arguments& a);
  void Cell(Arguments& a);
  void Cfa(Arguments& a);
  void Saved(Arguments& a);
  void Same(Arguments& a);
  void Undefined(Arguments& a);
  void Remember(Arguments& a);
  void Restore(Arguments& a);
  void Advance(Arguments& a);
  void CommonEnd(Arguments& a);
  void Cfi(Arguments& a);
  void CfiEnd(Arguments& a);

  // Debug units (ElfScriptUnits.cpp).
  ElfDebugInfoWriter::CompilationUnit& UnitNamed(const std::string& name);
  ElfDebugInfoWriter::EntryRef EntryNamed(const std::string& name) const;

  void AddAttribute(ElfDebugInfoWriter::CompilationUnit& unit, ElfDebugInfoWriter::Entry& entry,
                    const std::string& item);
  void Unit(Arguments& a);
  void Declare(Arguments& a);
  void Entry(Arguments& a);
  void EndChildren(Arguments& a);
  void UnitEnd(Arguments& a);
  void FinishUnits();

  std::ostream* sink_;
  std::unique_ptr<ElfOutput> output_;
  bool written_ = false;
  NullHelperFactory helpers_;

  std::map<std::string, GeRcPtr<DiFile>> files_;
  OgSourceLineSequence sequence_;
  OgSourceLineSequence::Builder lines_{sequence_};
  uint32_t openFiles_ = 0;
  DiDebugStuff records_{0, false};
  std::set<std::string> symbolNames_;  // call targets by name: their addresses stand for them

  // What the module's lines may refer to: the declared externals, the public names, each
  // part's declared size (absent: any) and how far its data has run, and the absolute parts
  // that get no section (an object without abs-flags).
  void CheckTarget(const KbLabel& target) const;
  void Fill(uint64_t bytes);
  uint32_t absoluteFlags_ = 0;
  std::set<uint32_t> externs_;
  std::set<std::string> publics_;
  std::map<uint32_t, std::optional<uint64_t>> partSizes_;
  std::map<uint32_t, uint64_t> partFill_;
  std::set<uint32_t> sectionlessParts_;
  std::optional<uint32_t> currentPart_;
  std::optional<OgStatementInfo> statements_;

  // A common part being described: its names, its cells and its rules once they begin.
  struct CommonBlock {
    std::string name;
    OgCallFrameInfo::CommonRef base;
    OgCfiNamesRef names;
    std::map<std::string, OgCfiResourceRef> cells;
    std::optional<OgCallFrameInfoData> rules;
    std::set<uint32_t> mentioned;
    uint32_t codeAlign = 1;
    int32_t dataAlign = 1;
    std::string returnAddress = "PC";
    int32_t returnAddressType = 1;
    bool noAbi = false;
    bool restSame = false;
  };
  std::optional<CommonBlock> common_;
  std::map<std::string, OgCallFrameInfo::CommonRef> commons_;
  std::optional<OgCallFrameInfo> frame_;

  std::unique_ptr<ElfDebugInfoWriter> debugWriter_;
  std::map<std::string, std::unique_ptr<ElfDebugInfoWriter::CompilationUnit>> units_;
  std::set<std::string> finishedUnits_;
  std::map<std::string, ElfDebugInfoWriter::EntryRef> entries_;
  bool unitsFinished_ = false;
};
