// Code-generator trees over STM8 types and the STM8 code-generator interface that answers
// for them, with the function being generated installed at a chosen goal. The trees a test
// keeps are deleted with the fixture.
#pragma once

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

class TaCodeGeneratorFixture : public TaTypesFixture {
protected:
  static constexpr uint8_t kTiny = 4, kNear = 5, kFar = 6, kEeprom = 8;

  static void SetUpTestSuite() { InstallMessageGroups(); }
  ~TaCodeGeneratorFixture() override {
    TaTargetSettings::Uninstall();
    for (CgCvm* tree : trees_) delete tree;
  }

  // The function being generated has the goal (0 size, 1 balanced, 2 speed).
  void Goal(int32_t goal) {
    TaFunctionTraits traits;
    traits.goal = goal;
    TaTargetSettings::Uninstall();
    settings_ = std::make_unique<TaTargetSettings>(nullptr, FunctionReturning(Void()), traits);
    TaTargetSettings::Install(settings_.get());
  }
  // The node's whole tree is deleted with the fixture.
  CgCvm* Kept(CgCvm* node) {
    CgCvm* root = node;
    while (root->RawParent()) root = root->RawParent();
    if (std::find(trees_.begin(), trees_.end(), root) == trees_.end()) trees_.push_back(root);
    return node;
  }
  CgCvm* Const(PaType* type, uint64_t bits) { return maker.MakeConst(type, SsValue::FromU64(u32, bits), nullptr); }

  const SsIntegralType u32{32, false};
  CgVariableTab table{0, true, false, 1};
  CgCvmMaker maker{nullptr, table, kNear};
  TCgInterface target{nullptr};

private:
  std::unique_ptr<TaTargetSettings> settings_;
  std::vector<CgCvm*> trees_;
};
