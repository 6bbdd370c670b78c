// The test target's prologue and epilogue, once the listing lays frames out: the callee-saved
// page-zero bytes the function uses are pushed, the frame builder places the stack parameters
// above the return address and the autos below the saved bytes, SP drops over the auto area,
// and register parameters that storage put into the frame are stored there. Every return
// undoes it in reverse order.
#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/codegen/frame/BeFrameLayout.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"
#include "tests/compiler_core/codegen/t8/T8Moves.h"

#include <memory>

namespace {

namespace r = T8Registers;

// The return address a CALL pushes.
constexpr int32_t kReturnAddressBytes = 2;

// ?b2-?b7 (?w1-?w3) survive calls: a function that writes them keeps them for its caller.
std::vector<int32_t> CalleeSavedBytesUsed() {
  std::vector<int32_t> bytes;
  for (int32_t byte = r::B0 + 2; byte < r::W0; ++byte) {
    const int32_t word = r::W0 + (byte - r::B0) / 2;
    if (register_used_C01(byte) || register_used_C01(word)) bytes.push_back(byte);
  }
  return bytes;
}

// A register parameter arrives in A (a byte) or X (a word).
int32_t ArrivalRegister(const CgVariableLocation& parameter) { return parameter.Size() == 2 ? r::X : r::A; }

bool InFrame(const CgVariableLocation& location) {
  return location.Allocator() && location.Allocator()->IsFrameAllocator();
}

std::vector<const CgVariableLocation*> RegisterParameters(const CgVariableTab& table) {
  std::vector<const CgVariableLocation*> parameters;
  for (uint32_t i = 0; i < table.ParameterCount(); ++i)
    if (const CgVariableTab::Parameter& p = table.ParameterAt(i); p.registerIndex >= 0 && p.location)
      parameters.push_back(p.location);
  return parameters;
}

// Each register parameter goes where storage put it: its frame slot or its register.
void MoveRegisterParameters(const std::vector<const CgVariableLocation*>& parameters) {
  for (const CgVariableLocation* parameter : parameters) {
    const int32_t arrival = ArrivalRegister(*parameter);
    const T8Operand from = T8Operand::Of(T8Operand::kRegister, arrival);
    int32_t reg = -1, offset = 0;
    if (InFrame(*parameter) && parameter->FramePointerOffset(offset))
      T8CodeListing().Emit(std::string(T8IsWordRegister(arrival) ? "LDW " : "LD ") + "(" +
                           std::to_string(offset + 1) + ",SP)," + T8RegisterName(arrival));
    else if (parameter->Register(reg))
      T8EmitMove(reg, from);
  }
}

}  // namespace

void T8EmitEnter(void* input, void*) {
  T8Code& code = T8CodeListing();
  if (!code.RunsWholeLoop()) return;
  const CgCvm& entry = *static_cast<CgCvm*>(static_cast<CgSelectionRecord*>(input)->value);
  CgFunctionInfo* info = entry.FunctionInfo();
  if (!info) FatalGeneralError("T8: the entry has no function information");
  const std::vector<int32_t> saved = CalleeSavedBytesUsed();
  for (int32_t byte : saved) code.Emit("PUSH " + T8RegisterName(byte));
  // Downwards from the stack parameters: the return address, the saved bytes, the autos; the
  // frame pointer is the lowest auto byte, one above SP.
  // Offsets count downwards from the first stack parameter: -CurrentOffset() is the byte the
  // walk has reached.
  const std::unique_ptr<BeFrameLayout> layout(info->CreateFrameLayout(false, 0, false, nullptr));
  const int32_t cfa = -int32_t(layout->CurrentOffset()) - 1;
  layout->SetCfaAt(-1);
  layout->Adjust(kReturnAddressBytes + int32_t(saved.size()));
  // The frame builder places stack parameters and the copies of register parameters; a
  // register parameter that is its own frame variable gets its slot here, above the autos.
  const std::vector<const CgVariableLocation*> parameters = RegisterParameters(info->VariableTable());
  std::vector<std::pair<const CgVariableLocation*, int32_t>> slots;
  uint32_t size = 0;
  for (const CgVariableLocation* parameter : parameters) {
    if (!InFrame(*parameter)) continue;
    const auto bytes = int32_t(parameter->Size());
    layout->Adjust(bytes);
    slots.emplace_back(parameter, -int32_t(layout->CurrentOffset()));
    size += uint32_t(bytes);
  }
  size += layout->LayoutAutos(1, 0);
  layout->SetFramePointerHere();
  const int32_t framePointer = -int32_t(layout->CurrentOffset());
  layout->ComputeOffsets();
  for (const auto& [parameter, slot] : slots)
    const_cast<CgVariableLocation*>(parameter)->SetFrameOffsets(slot - framePointer, slot - cfa);
  if (size) code.Emit("SUB SP,#" + std::to_string(size));
  code.SetFrame(size, saved);
  MoveRegisterParameters(parameters);
}

void T8EmitEpilogue() {
  T8Code& code = T8CodeListing();
  if (code.RunsWholeLoop()) {
    if (code.FrameSize()) code.Emit("ADD SP,#" + std::to_string(code.FrameSize()));
    const std::vector<int32_t>& saved = code.SavedBytes();
    for (auto byte = saved.rbegin(); byte != saved.rend(); ++byte) code.Emit("POP " + T8RegisterName(*byte));
  }
  code.Emit("RET");
}
