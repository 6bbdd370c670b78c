// The output tests' compilation: hand-made statements of a routine in the IR text form, after
// its enter node, output to the recording back end, whose listing the tests read.
#pragma once

#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/output/GoOutput.h"
#include "tools/goir/GoIrRecordingBackEnd.h"
#include "tools/goir/GoIrText.h"
#include "tools/goir/GoIrUniverse.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

struct OutputFlags {
  bool registers = true;  // flag 8
  bool noLocations = false;  // flag 9
};

class OutputFixture : public testing::Test {
protected:
  OutputFixture() {
    universe.Function().SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    universe.Function().RootList().Splice(universe.Maker().MakeEnter(nullptr));
  }
  ~OutputFixture() override { universe.Function().RootList().Clear(); }

  // Appends the statements of the text; the first of them.
  GoRootCvm* Read(const std::string& text) {
    GoCvmList& roots = universe.Function().RootList();
    GoRootCvm* last = roots.First()->Prev();
    std::string error;
    EXPECT_TRUE(GoIrRead(text, universe, roots, &error)) << text << ": " << error;
    return last->Next();
  }

  // The listing of the function's output.
  std::string Listing(const OutputFlags& flags = {}) {
    std::ostringstream listing;
    GoIrRecordingBackEnd recorder(listing, [this](const PaType* type) { return universe.NameOf(type); });
    GoFunctionImpl& function = universe.Function();
    GoOutput output(recorder, recorder, flags.registers, flags.noLocations, false, function, function.Settings());
    for (GoOutputForest& forest : output.Run()) recorder.Function(forest.forest, 0, forest.thunkTargets);
    return listing.str();
  }
  std::string Listing(const std::string& text, const OutputFlags& flags = {}) {
    Read(text);
    return Listing(flags);
  }
  // The routine's statements as text.
  std::string Statements() { return GoIrPrint(universe.Function().RootList(), universe); }

  void SetProgramFlag(int32_t n, bool on) {
    GoTargetSettingsImpl& settings = universe.Function().TargetSettings();
    if (on)
      settings.EnableFlag(n);
    else
      settings.DisableFlag(n);
  }

  GoIrUniverse universe;
};
