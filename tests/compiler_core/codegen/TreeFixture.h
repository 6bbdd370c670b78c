// Trees made through the node maker over a fresh type system, with a variable table, byte and
// word types and their pointers, and a target that labels every node with its kind and records
// the spill requests it gets.
#pragma once

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

#include <memory>
#include <string>
#include <vector>

class RecordingInterface : public CgInterface {
 public:
  RecordingInterface() : CgInterface(&T8SelectionTable(), OgCfiNamesRef()) {}

  int32_t Terminal(BeCvm& node, const DiSourceRange&) override {
    if (refuseKind == node.Kind()) throw Failure();
    if (onTerminal) onTerminal(node);
    return node.Kind();
  }
  int32_t OperandOrder(int32_t label, const BeCvm&) override { return label == 49 ? 1 : 0; }
  void EmitStatementSync(EbkSyncInfo&) override {}
  void RegisterTuple(std::vector<int32_t>&, int32_t) override {}
  uintptr_t SpillRegister(int32_t cls, int32_t spilled, int32_t reload, int32_t replacement, void* word) override {
    calls.push_back("spill " + std::to_string(cls) + " " + std::to_string(spilled) + " " + std::to_string(reload) +
                    " " + std::to_string(replacement) + " " + (word ? "word" : "null"));
    return 77;
  }
  void UnSpillRegister(int32_t cls, uintptr_t spill, int32_t spilled, int32_t reload, int32_t replacement,
                       void* word) override {
    calls.push_back("unspill " + std::to_string(cls) + " " + std::to_string(spill) + " " + std::to_string(spilled) +
                    " " + std::to_string(reload) + " " + std::to_string(replacement) + " " + (word ? "word" : "null"));
  }

  int32_t refuseKind = -1;
  std::function<void(BeCvm&)> onTerminal;
  std::vector<std::string> calls;
};

class TreeFixture : public CodegenConsoleFixture {
 protected:
  // The integers and near pointers get target type codes, as the target's setup gives them.
  TreeFixture() : table(0, true, false, 1), maker(nullptr, table, near_memory) {
    PaTypeToOther& map = PaTypeToOther::Instance();
    map.RegisterInteger(byte, 2, &u8Scalar);
    map.RegisterInteger(word, 3, &i16Scalar);
    map.RegisterMemoryAttribute(near_memory, 10, &pointerScalar, 2, 1, false, true, true);
  }

  SsValue Value(int32_t value) const { return SsValue::FromInt(u8Scalar, value); }
  CgConstCvm* Const(int32_t value, PaType* type = nullptr) {
    return maker.MakeConst(type ? type : byte, Value(value), nullptr);
  }
  // A frame variable of the type at the alignment, and its address node.
  CgVariableLocation* Variable(PaType* type, uint32_t alignment = 0) {
    return maker.MakeLocation(type, true, nullptr, 0, false, alignment, nullptr);
  }
  CgVarCvm* AddressOf(CgVariableLocation* location) { return maker.MakeVarOf(*location); }
  CgIndCvm* LoadOf(CgVariableLocation* location) { return maker.MakeLoadOf(*location); }
  std::string Stop(const std::function<void()>& action) { return Stopped(action); }

  const SsIntegralType u8Scalar{8, false};
  const SsIntegralType i16Scalar{16, true};
  const SsIntegralType pointerScalar{16, false};
  PaType* byte = integer(ik_unsigned_char);
  PaType* word = integer(ik_int);
  CgVariableTab table;
  CgCvmMaker maker;
  RecordingInterface target;
};
