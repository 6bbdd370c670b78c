// The setting of the code-emission tests: STM8 types and code-generator trees, the module's
// output connected, a recording sink current, a function being generated with chosen traits,
// and runs of the emitted code on the simulator core.
#pragma once

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <memory>
#include <string>
#include <vector>

// The allocator's number of a register (-1 for none), and the operand of a frame slot.
inline int32_t Regal(uint32_t reg) { return reg == TaReg::kNone ? -1 : TaReg(reg).RegalNumber(); }
inline TaOp Frame(int64_t offset) { return TaOp::MakePlus(16, 16, TaOp::MakeImm(16, offset), TaOp::MakeFp()); }

// Operands and allocator numbers the rule tests name again and again.
inline const TaOp kOpA = R(TaReg::kA), kOpX = R(TaReg::kX), kOpXL = R(TaReg::kXL);
inline const TaOp kOpL0 = R(TaReg::kL0), kOpL1 = R(TaReg::kL0 + 1), kOpL2 = R(TaReg::kL0 + 2), kOpL3 = R(TaReg::kL0 + 3);
inline const int32_t kRegA = Regal(TaReg::kA), kRegX = Regal(TaReg::kX), kRegY = Regal(TaReg::kY);

class TaActionFixture : public TaTypesFixture {
protected:
  static void SetUpTestSuite() { InstallMessageGroups(); }
  TaActionFixture() {
    output.BeginModule(nullptr);
    TaOutput::Connect(&model);
    TaSetCodeModel(0);
    Function();
  }
  ~TaActionFixture() override {
    if (settings)
      while (std::next(settings->Stack().Begin()) != settings->Stack().End()) settings->Stack().Pop();
    TaTargetSettings::Uninstall();
    TaOutput::Connect(nullptr);
    TaSetCodeModel(1);
    for (CgCvm* tree : trees) delete tree;
  }

  TaTargetSettings& Function(const TaFunctionTraits& traits = {}) {
    TaTargetSettings::Uninstall();
    settings = std::make_unique<TaTargetSettings>(nullptr, nullptr, traits);
    TaTargetSettings::Install(settings.get());
    return *settings;
  }
  TaTargetSettings& Speed() {
    TaFunctionTraits traits;
    traits.goal = 2;
    return Function(traits);
  }

  // Trees live as long as the test.
  CgCvm* Keep(CgCvm* tree) { return trees.push_back(tree), tree; }
  CgCvm* Const(PaType* type, uint64_t bits) { return maker.MakeConst(type, SsValue::FromU64(u32, bits), nullptr); }
  CgCvm* Op(int32_t kind, PaType* type, CgCvm* first, CgCvm* second) {
    return Keep(maker.MakeOperator(kind, type, first, second));
  }

  // The emitted lines, pseudo instructions expanded, labels named "lbN:" where they stand.
  std::vector<std::string> Emitted() {
    NameLabels();
    std::vector<std::string> lines;
    size_t label = 0;
    for (size_t i = 0; i <= sink.nodes.size(); ++i) {
      for (; label < sink.labels.size() && sink.labelPositions[label] == i; ++label)
        lines.push_back(sink.labels[label]->Symbol()->OutputName() + ":");
      if (i < sink.nodes.size())
        for (const std::string& line : ExpandedLines(sink.At(i))) lines.push_back(line);
    }
    return lines;
  }
  // The emitted code as the probe assembles it.
  std::string RunText() {
    std::string text;
    for (const std::string& line : Emitted()) text += (line.back() == ':' ? "" : "\t") + line + "\n";
    return text;
  }
  // The code so far and the stack model's bytes go; the function stays.
  void Forget() {
    if (settings)
      while (std::next(settings->Stack().Begin()) != settings->Stack().End()) settings->Stack().Pop();
    sink.nodes.clear();
    sink.labels.clear();
    sink.labelPositions.clear();
  }

  const SsIntegralType u32{32, false};
  CgVariableTab table{0, true, false, 1};
  CgCvmMaker maker{nullptr, table, 5};
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete outputSettings{hook, kobin, elf, both};
  OgOutputConcrete output{outputSettings, OgCompilerObjectWriters()};
  TaOgOutput model{output, nullptr};
  std::unique_ptr<TaTargetSettings> settings;
  std::unique_ptr<TaRecordingTransceiver> recording = std::make_unique<TaRecordingTransceiver>();
  TaRecordingTransceiver& sink = *recording;
  TaTransceiver::Scope scope{&sink};
  std::vector<CgCvm*> trees;

private:
  void NameLabels() {
    for (EbkLabel* label : sink.labels)
      if (!label->Symbol()) label->EnsureSymbol("lb" + std::to_string(label->Number()), output);
  }
};
