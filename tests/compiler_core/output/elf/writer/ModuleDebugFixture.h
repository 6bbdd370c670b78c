// The module writer driven as the output generator drives it, for the tests of its debug
// information: front-end functions and variables with their debug blocks, parts that begin
// functions or variables and carry statements and statement information, and the written
// object read back by the outside readers.
#pragma once

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/elf/writer/OgElfModule.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/compiler_core/output/elf/writer/OutsideReader.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct ModuleDebugDescription final : OgModuleDescription {
  const DiDebugStuff* debug = nullptr;
  const DiDebugStuff* DebugStuff() const override { return debug; }
};

class ModuleDebugFixture : public FrontEndTypes {
protected:
  ModuleDebugFixture() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
    debug.SetSourceLines(&sequence);
    description.debug = &debug;
    settings.SetFileFormat(1);
    settings.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
    settings.sourceName = "m.c";
    settings.debugInfo = true;
  }

  // A function returning int, its debug block with the parameters and its function-begin
  // statement.
  struct Function {
    routine_entry* routine = nullptr;
    PaSymbol* symbol = nullptr;
    DiFunctionBlock* block = nullptr;
    DiFuncBeginStatement* begin = nullptr;
  };
  Function MakeFunction(const char* name, const std::vector<PaSymbol*>& parameters = {}) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->type = routine_type();
    routine->type->routine.return_type = cached_integer_type(ik_int);
    Function function;
    function.routine = routine;
    function.symbol = FunctionSymbolFor(routine);
    function.block = static_cast<DiFunctionBlock*>(
        debug.AdoptBlock(new DiFunctionBlock(nullptr, 0, function.symbol, &debug.BlockMaps(), 0)));
    for (PaSymbol* parameter : parameters) function.block->AddParameter(parameter);
    function.begin = new DiFuncBeginStatement(DiSourceRange());
    function.block->AddStatement(function.begin);
    function.begin->SetFunctionBlock(function.block);
    return function;
  }
  // An int variable; storage class 2 keeps a local in its block.
  PaSymbol& Variable(const char* name, bool parameter) {
    variable_entry* variable = alloc_variable(2);
    variable->header.name = name;
    variable->type = cached_integer_type(ik_int);
    if (parameter) variable->param = alloc_param_type(variable->type);
    return *VariableSymbolFor(variable);
  }
  DiSourcePosition Line(uint32_t line) const { return DiSourcePosition(line, 3, &sequence); }

  // A part that begins `symbol`'s code or data, `size` bytes, with statements at offsets.
  struct PlacedStep {
    uint32_t offset;
    const DiStep* step;
  };
  struct CodePart {
    std::unique_ptr<OgNormalSegmentPart> part;
    PaSymbol* symbol = nullptr;
    uint32_t size = 0;
    std::vector<PlacedStep> steps;
    const OgCallFrameInfo* frames = nullptr;     // at the part's start
    std::vector<OgStatementInfo> statementInfo;  // at the part's start
  };
  CodePart& Code(const char* section, PaSymbol& function, uint32_t size) {
    CodePart& code = Part(section, function, size, true);
    code.part->BeginFunction(*labels.LabelForSymbol(function), 0, {}, {}, {}, false, false, false, 0);
    return code;
  }
  CodePart& Data(const char* section, PaSymbol& variable, uint32_t size) {
    return Part(section, variable, size, false);
  }

  // What the outside readers say of the written module.
  struct Reading {
    std::string info, locations, symbols;
  };
  Reading WriteAndRead() {
    std::ostringstream stream;
    {
      OgElfModule writer({settings, labels, description, runtimeModel, &history}, stream);
      for (CodePart& code : parts) writer.EndSection(*code.part);
      for (CodePart& code : parts)
        writer.DeclarePublic(*labels.LabelForSymbol(*code.symbol), std::nullopt, code.part.get(), 0, {"", code.symbol},
                             true, false, 0);
      for (CodePart& code : parts) {
        if (!writer.BeginRelocSegment(*code.part, 1, 2, 0, false)) ADD_FAILURE() << "no segment";
        if (code.frames) writer.CallFrameInfo(*code.frames, {});
        for (const OgStatementInfo& information : code.statementInfo) writer.StatementInfo(information);
        uint32_t at = 0;
        for (const PlacedStep& placed : code.steps) {
          WriteBytes(writer, placed.offset - at);
          at = placed.offset;
          writer.Statement2(*placed.step, 0);
        }
        WriteBytes(writer, code.size - at);
      }
      writer.EndModule(true, false, nullptr, 0);
    }
    TemporaryFolder folder("ogelfmoduledebug");
    const std::string path = folder / "m.o";
    std::ofstream(path, std::ios::binary) << stream.str();
    return {CommandOutput("llvm-dwarfdump --debug-info " + path + " 2>/dev/null"),
            CommandOutput("llvm-dwarfdump --debug-loc " + path + " 2>/dev/null"),
            CommandOutput("llvm-readelf -s " + path + " 2>/dev/null")};
  }

  GeRcPtr<DiFile> file{new DiFile("m.c", 0, 30)};
  OgSourceLineSequence sequence;
  DiDebugStuff debug{di_language_c, false};
  ModuleDebugDescription description;
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  std::map<std::string, std::string> runtimeModel;
  OgModuleLabels labels{Naming(), nullptr};
  OgVariableLocationHistory history;
  std::deque<CodePart> parts;  // stays in place as parts are added

private:
  static OgModuleLabels::Naming Naming() {
    OgModuleLabels::Naming naming;
    naming.elf = naming.linkageNames = true;
    return naming;
  }
  CodePart& Part(const char* section, PaSymbol& symbol, uint32_t size, bool code) {
    CodePart& placed = parts.emplace_back();
    placed.part = std::make_unique<OgNormalSegmentPart>(section, 1, code ? 1 : 3, 0, 2, 0);
    placed.part->MarkWritable(!code);
    placed.part->MarkExecutable(code);
    placed.part->AddText("\tbytes", size);
    labels.Define(*labels.LabelForSymbol(symbol), placed.part.get(), 0, 1);
    placed.symbol = &symbol;
    placed.size = size;
    return placed;
  }
  static void WriteBytes(OgElfModule& writer, uint32_t count) {
    if (count == 0) return;
    auto bytes = std::make_shared<ElfInstrData>();
    for (uint32_t i = 0; i < count; ++i) bytes->Append8(0x9D);
    TextDataItem line("\tbytes", false);
    line.AttachElfData(bytes);
    writer.Bytes(line, count);
  }
};
