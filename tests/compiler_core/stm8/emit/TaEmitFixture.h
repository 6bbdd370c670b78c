// The emission tests' setting: the module's output connected (virtual registers and library
// routines take their labels from it), a recording sink installed as the current one, and a
// function being generated whose traits a test may set.
#pragma once

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/emit/TaRecordingTransceiver.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#ifndef EXPECT_STOP
// The statement stops the compiler with a report that holds the text.
#define EXPECT_STOP(statement, text)                              \
  do {                                                            \
    std::string report_ = StopReport([&] { (void)(statement); }); \
    EXPECT_NE(report_.find(text), std::string::npos) << report_;  \
  } while (false)
#endif

inline TaOp R(uint32_t number) { return TaOp::FromRegisterIndex(number); }
inline TaOp Imm8(int64_t value) { return TaOp::MakeImm(8, value); }
inline TaOp Imm16(int64_t value) { return TaOp::MakeImm(16, value); }

inline const TaOp kA = R(TaReg::kA), kX = R(TaReg::kX), kY = R(TaReg::kY), kSp = R(TaReg::kSP);

class TaEmitFixture : public testing::Test {
protected:
  TaEmitFixture() {
    output.BeginModule(nullptr);
    TaOutput::Connect(&model);
  }
  ~TaEmitFixture() override {
    // A test may leave bytes on the function's stack model.
    if (settings)
      while (std::next(settings->Stack().Begin()) != settings->Stack().End()) settings->Stack().Pop();
    TaTargetSettings::Uninstall();
    TaOutput::Connect(nullptr);
  }

  // Installs a function with the traits for the rest of the test.
  TaTargetSettings& Function(const TaFunctionTraits& traits = {}) {
    settings = std::make_unique<TaTargetSettings>(nullptr, nullptr, traits);
    TaTargetSettings::Install(settings.get());
    return *settings;
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete outputSettings{hook, kobin, elf, both};
  OgOutputConcrete output{outputSettings, OgCompilerObjectWriters()};
  TaOgOutput model{output, nullptr};
  std::unique_ptr<TaTargetSettings> settings;
  // Held apart: a sink's destruction may stop the compilation.
  std::unique_ptr<TaRecordingTransceiver> recording = std::make_unique<TaRecordingTransceiver>();
  TaRecordingTransceiver& sink = *recording;
  TaTransceiver::Scope scope{&sink};
};
