// The expansion objects by routine name, and their models applied to the state a call
// started from, as the tracker applies them.
#include "tests/tools/stm8/rtprobe/RtModels.h"

#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"

#include <map>
#include <sstream>

namespace {

// Every routine whose expansion takes no more than registers, the constant after the call and
// the operand at X: the moves between virtual registers of one width, the 32-bit increments
// and decrements, the fixed arithmetic routines, the 32-bit operations, divisions and
// compares, the 16-bit logic with a constant and the shifts.
std::map<std::string, const TaLibfun::Base*> ModelExpansions() {
  std::map<std::string, const TaLibfun::Base*> expansions;
  // The map keeps the address and not a copy, so each object must outlive the map, which lasts
  // until the program ends. A second expansion with the same routine name would silently replace
  // the first.
  auto add = [&expansions](const TaLibfun::Base& expansion) { expansions[expansion.RoutineName()] = &expansion; };
  // One family of moves: its registers are numbered consecutively from first, and move takes the
  // destination before the source.
  struct Width {
    uint32_t first, count;
    const TaLibfun::Base& (*move)(uint32_t, uint32_t);
  };
  // A move onto itself is left out, so eight 16-bit registers give 8 * 7 = 56 moves, and four
  // registers of 24 or 32 bits give 4 * 3 = 12 each.
  for (const Width& width : {Width{TaReg::kW0, 8, &TaLibfun::MoveVreg16}, Width{TaReg::kE0, 4, &TaLibfun::MoveVreg24},
                             Width{TaReg::kL0, 4, &TaLibfun::MoveVreg32}})
    for (uint32_t dst = width.first; dst < width.first + width.count; ++dst)
      for (uint32_t src = width.first; src < width.first + width.count; ++src)
        if (dst != src) add(width.move(dst, src));
  for (uint32_t reg = TaReg::kL0; reg <= TaReg::kL3; ++reg) add(TaLibfun::Inc32(reg)), add(TaLibfun::Dec32(reg));
  for (const TaLibfun::Base* fixed :
       {&TaLibfun::Sdiv8(), &TaLibfun::Smod8(), &TaLibfun::Mul16(), &TaLibfun::Sdiv16(), &TaLibfun::Smod16(),
        &TaLibfun::Sext16(), &TaLibfun::Ucmp24(), &TaLibfun::Neg32(), &TaLibfun::Not32(), &TaLibfun::Sext32FromX(),
        &TaLibfun::Sext32FromA(), &TaLibfun::SignExtendBitfield32()})
    add(*fixed);
  using TaLibfun::Binop32Kind;
  for (Binop32Kind kind : {Binop32Kind::kAdd, Binop32Kind::kSub, Binop32Kind::kMul, Binop32Kind::kAnd, Binop32Kind::kOr,
                           Binop32Kind::kXor})
    for (TaLibfun::Operand32 operand : {TaLibfun::Operand32::kL1, TaLibfun::Operand32::kAtX})
      add(TaLibfun::Binop32(kind, operand));
  for (Binop32Kind kind : {Binop32Kind::kAdd, Binop32Kind::kSub, Binop32Kind::kMul})
    add(TaLibfun::Binop32(kind, TaLibfun::Operand32::kConstant));
  // Operand order matters in a subtraction, so the constant as first operand is a separate routine
  // from the constant as second.
  add(TaLibfun::Binop32(Binop32Kind::kSub, TaLibfun::Operand32::kConstantFirst));
  for (TaLibfun::LogicOp op : {TaLibfun::LogicOp::kAnd, TaLibfun::LogicOp::kOr, TaLibfun::LogicOp::kXor})
    add(TaLibfun::Logic16(op));
  for (bool isSigned : {false, true})
    for (TaLibfun::Operand32 operand : {TaLibfun::Operand32::kL1, TaLibfun::Operand32::kAtX})
      add(TaLibfun::Cmp32(isSigned, operand));
  using TaLibfun::Divide32Kind;
  for (Divide32Kind kind : {Divide32Kind::kSdiv, Divide32Kind::kSmod, Divide32Kind::kUdiv, Divide32Kind::kUmod})
    for (TaLibfun::Operand32 operand :
         {TaLibfun::Operand32::kL1, TaLibfun::Operand32::kConstant, TaLibfun::Operand32::kConstantFirst})
      add(TaLibfun::Divide32(kind, operand));
  using TaLibfun::ShiftKind;
  for (ShiftKind kind : {ShiftKind::kLeft, ShiftKind::kRightLogic, ShiftKind::kRightArith}) {
    add(TaLibfun::ShiftVariable8(kind));
    add(TaLibfun::ShiftVariable16(kind));
    add(TaLibfun::ShiftMemory32(kind));
    add(TaLibfun::ShiftL0ByA(kind));
    add(TaLibfun::ShiftL0ByByte(kind));
    // The counts the library has routines for.
    for (int32_t count = kind == ShiftKind::kRightArith ? 4 : 5; count <= (kind == ShiftKind::kRightArith ? 7 : 6);
         ++count)
      add(TaLibfun::ShiftConstant8(kind, count));
    // Twelve counts for each of the three kinds.
    for (int32_t count = 4; count <= 15; ++count) add(TaLibfun::ShiftConstant16(kind, count));
  }
  return expansions;
}

// Relies on the numbering of TaReg, where the leaves compared here end at kB15. SP lies outside
// the comparison: its starting value comes from the setup and not from RtState.
bool IsModelLeaf(uint32_t reg) { return reg <= TaReg::kB15 && reg != TaReg::kSP; }

}  // namespace

// Gives null for a routine that is not in the table, so callers must test the result. The table is
// built once, on the first call.
const TaLibfun::Base* RtExpansionOf(const std::string& routine) {
  static const std::map<std::string, const TaLibfun::Base*> expansions = ModelExpansions();
  const auto found = expansions.find(routine);
  return found == expansions.end() ? nullptr : found->second;
}

// No value means the expansion has no model for this call, while an empty list means it has one
// and nothing contradicted the run. The block copy test relies on this difference to check which
// copies are modelled.
std::optional<std::vector<std::string>> RtModelFaults(const TaLibfun::Base& expansion, const RtState& in,
                                                      const RtState& out, const RtSetup* setup,
                                                      const std::vector<uint8_t>& data) {
  TaTestState input;
  for (uint32_t reg = 0; reg <= TaReg::kB15; ++reg)
    if (IsModelLeaf(reg)) input.registers[reg] = in.Leaf(reg);
  // The operand goes in first, so where the setup's memory overlaps it, the setup's bytes win.
  for (size_t i = 0; i < in.memory.size(); ++i) input.memory[RtBench::kOperand + i] = in.memory[i];
  if (setup) {
    input.registers[TaReg::kSP] = setup->sp;
    for (const auto& [address, bytes] : setup->memory)
      for (size_t i = 0; i < bytes.size(); ++i) input.memory[uint32_t(address + i)] = bytes[i];
    // The stack grows downwards and SP points at the next free byte, so the first pushed byte lies
    // at SP + 1. With SP 0x17F0 and a count of 1000, 0x03 is at 0x17F1 and 0xE8 at 0x17F2.
    for (size_t i = 0; i < setup->pushed.size(); ++i) input.memory[uint32_t(setup->sp + 1 + i)] = setup->pushed[i];
  }
  // The bytes after the call are read most significant first: 12 34 becomes 0x1234 with a width of
  // 16 bits. More than eight bytes would not fit.
  int64_t dataValue = 0;
  for (uint8_t byte : data) dataValue = dataValue << 8 | byte;
  const TaOp dataOperand = data.empty() ? TaOp() : TaOp::MakeImm(uint32_t(8 * data.size()), dataValue);
  SmallBitSet used, defined;
  expansion.UseDef(used, defined);
  bool modelled = false;
  const TaTestState output = ApplyWith(
      defined, input,
      [&](EctInputContext& from, EctOutputContext& to) { return expansion.Apply(from, to, dataOperand); },
      &modelled);
  // This must come before any comparison, since a declined call says nothing about the registers.
  if (!modelled) return std::nullopt;
  std::vector<std::string> faults;
  for (const auto& [reg, value] : output.registers) {
    // An unknown value is no claim, so a model may be vague without a fault, but a definite value
    // has to equal what the routine left.
    if (!IsModelLeaf(reg) || value == TaTestContext::kUnknown || value == out.Leaf(reg)) continue;
    std::ostringstream text;
    text << std::hex << "the model gives " << TaReg(reg).Name() << " = 0x" << value << ", the routine left 0x"
         << int(out.Leaf(reg));
    faults.push_back(text.str());
  }
  // A model that answers for a call answers for its memory too: the tracker then keeps what it
  // knew of memory the model does not write.
  if (!output.memoryUnknown)
    for (size_t i = 0; i < out.memory.size(); ++i)
      if (const uint8_t byte = output.memory.at(uint32_t(RtBench::kOperand + i)); byte != out.memory[i]) {
        std::ostringstream text;
        // The casts to int make the stream print numbers, as a uint8_t would come out as a
        // character.
        text << std::hex << "the model gives the operand's byte " << i << " = 0x" << int(byte) << ", the routine left 0x"
             << int(out.memory[i]);
        faults.push_back(text.str());
      }
  // Of memory, only the operand's bytes were compared. What a model writes elsewhere, such as a
  // block copy's destination, is not checked here.
  return faults;
}
