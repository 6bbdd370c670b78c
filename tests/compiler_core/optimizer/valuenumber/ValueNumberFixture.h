// A function of the IR text form taken through value numbering: its control flow, block
// trees and data flow built as the pipelines build them, one run in a given mode, and the
// blocks afterwards.
#pragma once

#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <string>

// The text's variables by type: v1-v19 int, v20-v29 uchar, v30-v39 uint, v40-v49 float,
// v50-v59 long, v60-v69 int*.
class ValueNumberFixture : public DataFlowFixture {
protected:
  ValueNumberFixture() {
    // The target's questions come from the function's advanced control, which the entry makes.
    if (!Shared().TargetControl()) Shared().SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    static const char* const types[] = {"uchar", "uint", "float", "long", "int*"};
    GoVarTab& table = Shared().VarTab();
    for (size_t serial = table.ByCreation().size() + 1; serial <= 69; ++serial)
      table.NewTemporary(Universe().TypeNamed(serial < 20 ? "int" : types[serial / 10 - 2]));
  }
  ~ValueNumberFixture() override { Shared().AdoptDataFlow(nullptr); }

  // Builds the function of `text` with its data flow.
  void Build(const std::string& text) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
  }
  // Builds the function of `text` and runs value numbering once; answers whether it changed.
  bool Number(const std::string& text, int32_t mode) {
    Build(text);
    return GoValueNumbering::Run(Shared(), mode);
  }
  // The function's blocks.
  static std::string Result() { return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())); }
  // The blocks `text` gives when it is only built: what a run is expected to leave.
  std::string Built(const std::string& text) {
    Build(text);
    return Result();
  }
  // The number a run gave the expression of statement `index` of block `block` (its stored
  // value for a store).
  static uint32_t NumberAt(const GoValueNumberImpl& run, int32_t block, int32_t index) {
    const GoExprCvm* expression = Statement(block, index).Op1();
    if (expression->Kind() == go_store) expression = expression->Op2();
    return run.Dictionary().NumberOf(expression);
  }
};

inline std::string Load(const std::string& type, int v) {
  const std::string name = "v" + std::to_string(v);
  return "(load " + type + " var=" + name + " off=0 (varaddr " + type + "* " + name + "))";
}
inline std::string Store(const std::string& type, int v, const std::string& value) {
  const std::string name = "v" + std::to_string(v);
  return "expr (store " + type + " var=" + name + " off=0 (varaddr " + type + "* " + name + ") " + value + ")\n";
}
