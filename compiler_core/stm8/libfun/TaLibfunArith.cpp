// The integer arithmetic, logic, compare and division expansions, made from the rows of the
// routines' contract table (the one the library's test bench checks the routines against),
// so that the compiler and the routines agree on every register, delta and data width.
// The integer routines have value models (TaLibfunArithModels.cpp); a routine without one
// answers "not modelled".
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Each routine's register use, stack effect and memory effect comes from a contract row, and its
// value effect from a model looked up under the same name. The getters at the end turn an
// operation and operand form into a routine name; ContractRoutine finds the row of that name,
// wraps it in an ImplContract on first request and hands out the same object afterwards. The name
// is thus the only link between getter, row and model, and a name without a row stops.
struct ContractRow {
  const char* name;
  const char* used;
  const char* defined;
  int32_t stackDelta;
  uint32_t dataBits;
  bool reads, writes, divides;
};

// The two depth columns are dropped here, and family entries expand to nothing, so a family name
// alone cannot be requested through ContractRoutine.
const ContractRow kContractRows[] = {
#define TA_LIBFUN_CONTRACT(name, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth) \
  {name, used, defined, delta, bits, reads, writes, divides},
#define TA_LIBFUN_FAMILY(...)
#include "compiler_core/stm8/libfun/TaLibfunContracts.def"
#undef TA_LIBFUN_CONTRACT
#undef TA_LIBFUN_FAMILY
};

// The position in this array is used as the register number, so the table's order must agree with
// the numbering in TaReg.
const char* const kLibfunNames[] = {
#define TA_REGISTER(number, name, libfun, width, kind, high, low, regal, cg) libfun,
#include "compiler_core/stm8/model/TaRegisterTable.def"
#undef TA_REGISTER
};

// The registers of a table list: library names, and "flags" for the flag clobber set.
void InsertRegisters(const char* routine, const char* list, SmallBitSet& set) {
  // Names are separated by white space; an empty list adds nothing to the set.
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    // Tested before the register search because this word stands for a set, not for one register.
    if (word == "flags") {
      ta_libfun::InsertFlagClobber(set);
      continue;
    }
    uint32_t reg = 0;
    while (reg < TaReg::kCount && word != kLibfunNames[reg]) ++reg;
    // An unknown name stops instead of being skipped, since a register missing from the sets would
    // go unnoticed by their users.
    if (reg == TaReg::kCount) FatalGeneralErrorF("TaLibfun: %s names no register %s", routine, word.c_str());
    set.Insert(reg);
  }
}

// Holds a reference to its row, which is valid because the table is static. The model is looked up
// once, at construction, and may be null.
class ImplContract final : public ta_libfun::Impl {
public:
  explicit ImplContract(const ContractRow& row) : row_(row), model_(ta_libfun::ArithModelOf(row.name)) {}

  std::string RoutineName() const override { return row_.name; }
  uint32_t InlineDataBits() const override { return row_.dataBits; }
  int32_t StackDelta() const override { return row_.stackDelta; }
  bool NeedsDivWorkaround() const override { return row_.divides; }
  bool ReadsMemory() const override { return row_.reads; }
  bool WritesMemory() const override { return row_.writes; }
  // Both sets are only added to; what the caller already had in them stays.
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    InsertRegisters(row_.name, row_.used, used);
    InsertRegisters(row_.name, row_.defined, defined);
    return true;
  }
  bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const override {
    // Without a model nothing is written to the output, and false tells the caller so.
    if (!model_) return false;
    model_(input, output, data);
    return true;
  }

private:
  const ContractRow& row_;
  ta_libfun::ArithModel model_;
};

}  // namespace

// The map owns the instances through pointers, so a returned reference stays valid as further
// routines are added. The rows are searched only on the first request for a name.
const TaLibfun::Base& ta_libfun::ContractRoutine(const std::string& name) {
  static std::map<std::string, std::unique_ptr<ImplContract>> instances;
  std::unique_ptr<ImplContract>& instance = instances[name];
  if (!instance) {
    for (const ContractRow& row : kContractRows)
      if (name == row.name) instance = std::make_unique<ImplContract>(row);
    if (!instance) FatalGeneralErrorF("TaLibfun: no routine %s", name.c_str());
  }
  return *instance;
}

namespace {

const TaLibfun::Base& Routine(const std::string& name) { return ta_libfun::ContractRoutine(name); }

// The suffix names the first operand, then the second: kConstant gives _l0_dl and kConstantFirst
// gives _dl_l1, where ?l1 becomes the second operand.
const char* OperandSuffix(TaLibfun::Operand32 operand) {
  switch (operand) {
    case TaLibfun::Operand32::kL1: return "_l0_l1";
    case TaLibfun::Operand32::kAtX: return "_l0_0x";
    case TaLibfun::Operand32::kConstant: return "_l0_dl";
    case TaLibfun::Operand32::kConstantFirst: return "_dl_l1";
  }
  return "";
}

}  // namespace

namespace TaLibfun {

// A wrong name in these getters is not caught at compile time; it stops when the routine is first
// requested.
const Base& Sdiv8() { return Routine("?sdiv8_xl_a_b0"); }
const Base& Smod8() { return Routine("?smod8_a_b0_a"); }
const Base& Mul16() { return Routine("?mul16_x_x_w0"); }
const Base& Sdiv16() { return Routine("?sdiv16_x_x_y"); }
const Base& Smod16() { return Routine("?smod16_y_x_y"); }
const Base& Sext16() { return Routine("?sext16_x_a"); }
const Base& Ucmp24() { return Routine("?ucmp24_c_0x_e0"); }

const Base& Logic16(LogicOp op) {
  // Indexed by LogicOp, so the order must follow the enum.
  static const char* const kNames[] = {"?and16_x_x_dw", "?or16_x_x_dw", "?xor16_x_x_dw"};
  return Routine(kNames[int(op)]);
}

const Base& Binop32(Binop32Kind kind, Operand32 operand) {
  static const char* const kNames[] = {"add32", "sub32", "mul32", "and32", "or32", "xor32"};
  const bool bitwise = kind == Binop32Kind::kAnd || kind == Binop32Kind::kOr || kind == Binop32Kind::kXor;
  // The second condition also refuses the bitwise operations with the constant first.
  if ((bitwise && operand == Operand32::kConstant) ||
      (kind != Binop32Kind::kSub && operand == Operand32::kConstantFirst))
    FatalGeneralErrorF("TaLibfun::Binop32: no ?%s_l0%s routine", kNames[int(kind)], OperandSuffix(operand));
  // The _l0 added here is the destination, ahead of the operands: kAdd with kAtX gives
  // ?add32_l0_l0_0x, and kSub with kConstantFirst gives ?sub32_l0_dl_l1.
  return Routine(std::string("?") + kNames[int(kind)] + "_l0" + OperandSuffix(operand));
}

const Base& Neg32() { return Routine("?neg32_l0_l0"); }
const Base& Not32() { return Routine("?not32_l0_l0"); }
const Base& Sext32FromX() { return Routine("?sext32_l0_x"); }
const Base& Sext32FromA() { return Routine("?sext32_l0_a"); }
const Base& SignExtendBitfield32() { return Routine("?signextend32_l0_l0_a"); }

const Base& Cmp32(bool isSigned, Operand32 operand) {
  const char* prefix = isSigned ? "?scmp32_c" : "?ucmp32_c";
  if (operand != Operand32::kL1 && operand != Operand32::kAtX)
    FatalGeneralErrorF("TaLibfun::Cmp32: no %s%s routine", prefix, OperandSuffix(operand));
  // One side must be a std::string, as two character pointers cannot be added. Signed with kAtX
  // gives ?scmp32_c_l0_0x.
  return Routine(prefix + std::string(OperandSuffix(operand)));
}

const Base& Divide32(Divide32Kind kind, Operand32 operand) {
  // The destination is part of the base name because it depends on the kind, ?l0 for quotients and
  // ?l1 for remainders: kUmod with kConstant gives ?umod32_l1_l0_dl.
  static const char* const kNames[] = {"?sdiv32_l0", "?smod32_l1", "?udiv32_l0", "?umod32_l1"};
  if (operand == Operand32::kAtX)
    FatalGeneralErrorF("TaLibfun::Divide32: no %s%s routine", kNames[int(kind)], OperandSuffix(operand));
  return Routine(kNames[int(kind)] + std::string(OperandSuffix(operand)));
}

}  // namespace TaLibfun
