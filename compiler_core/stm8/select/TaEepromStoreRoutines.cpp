// Stores into the data EEPROM always call the library's writer of their width: the address goes
// into X and the value into A, Y, ?e0 or ?l0; every register the writer destroys is made known
// to the allocator so that nothing lives in it across the call.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

#include <vector>

namespace {

enum class Carries { kNothing, kAddress, kValue };

// A register of the writer, in the order the allocator is told of it.
struct WriterRegister {
  int32_t cls;
  Carries carries;
  int64_t weight;
  bool active;  // live into the call: what it carries, and Y beside the byte writer's pair
};

struct Writer {
  std::vector<WriterRegister> registers;
  uint32_t valueRegister;
  const TaLibfun::Base& (*routine)();
};

constexpr int32_t kEeA = 4, kEeX = 7, kEeY = 8, kEeE0 = 11, kEeL0 = 12, kEeL1 = 13, kEeB0 = 14;
constexpr Carries kAddr = Carries::kAddress, kVal = Carries::kValue, kClob = Carries::kNothing;

const Writer& WriterOf(uint32_t bits) {
  static const Writer writers[] = {
      {{{kEeA, kVal, 2, true},
        {kEeX, kAddr, 2, true},
        {kEeY, kClob, 0, true},
        {kEeL0, kClob, 0, false},
        {kEeL1, kClob, 0, false}},
       TaReg::kA,
       &TaLibfun::EepromWrite8},
      {{{kEeA, kClob, 0, false},
        {kEeX, kAddr, 2, true},
        {kEeY, kVal, 3, true},
        {kEeL0, kClob, 0, false},
        {kEeL1, kClob, 0, false}},
       TaReg::kY,
       &TaLibfun::EepromWrite16},
      {{{kEeA, kClob, 0, false},
        {kEeY, kClob, 0, false},
        {kEeB0, kClob, 0, false},
        {kEeL1, kClob, 0, false},
        {kEeX, kAddr, 2, true},
        {kEeE0, kVal, 3, true}},
       TaReg::kE0,
       &TaLibfun::EepromWrite24},
      {{{kEeA, kClob, 0, false},
        {kEeY, kClob, 0, false},
        {kEeL1, kClob, 0, false},
        {kEeX, kAddr, 2, true},
        {kEeL0, kVal, 3, true}},
       TaReg::kL0,
       &TaLibfun::EepromWrite32},
  };
  return writers[bits / 8 - 1];
}

void AllocateEepromStore(void* input, uint32_t bits) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaChildNode(input, false);
  C01::reg_node* value = TaChildNode(input, true);
  std::vector<C01::reg_node*> nodes;
  for (const WriterRegister& reg : WriterOf(bits).registers) {
    C01::reg_node* node = regal.NewRegvar(reg.cls, false);
    C01::reg_node* source = reg.carries == kAddr ? address : reg.carries == kVal ? value : nullptr;
    regal.Defines(node, source, source ? reg.weight : 0);
    if (reg.active) regal.Activate(node);
    nodes.push_back(node);
  }
  regal.Release(address);
  regal.Release(value);
  for (C01::reg_node* node : nodes) regal.Release(node);
}

// The writer's registers come back in the order made; only X and the value's are used.
void EmitEepromStore(void* input, uint32_t bits) {
  const Writer& writer = WriterOf(bits);
  for (size_t i = 0; i < writer.registers.size(); ++i) TaRuleRegal::Current().GetNextReg();
  TaAction::PlaceOperands(TaOp::FromRegisterIndex(TaReg::kX), TaChildOperand(input, false, "Stm8EmitEepromStore"),
                          TaOp::FromRegisterIndex(writer.valueRegister),
                          TaChildOperand(input, true, "Stm8EmitEepromStore"));
  TaGen::LibCall(writer.routine(), TaIsVolatileAccess(TaTreeNode(input)), true);
}

}  // namespace

void Stm8AllocateEepromStore8(void* input, void*) { AllocateEepromStore(input, 8); }
void Stm8AllocateEepromStore16(void* input, void*) { AllocateEepromStore(input, 16); }
void Stm8AllocateEepromStore24(void* input, void*) { AllocateEepromStore(input, 24); }
void Stm8AllocateEepromStore32(void* input, void*) { AllocateEepromStore(input, 32); }
void Stm8EmitEepromStore8(void* input, void*) { EmitEepromStore(input, 8); }
void Stm8EmitEepromStore16(void* input, void*) { EmitEepromStore(input, 16); }
void Stm8EmitEepromStore24(void* input, void*) { EmitEepromStore(input, 24); }
void Stm8EmitEepromStore32(void* input, void*) { EmitEepromStore(input, 32); }
