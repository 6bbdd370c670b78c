// The interpreter's expressions: every node kind the conversion and the optimizer make, with
// operands evaluated first to last, only the chosen alternative of a conditional, and the
// short circuit of the logical operators. Values are the bits of the node's type.
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tools/goir/GoIrInterpreter.h"
#include "tools/goir/GoIrKinds.h"

namespace {

// The plain operation behind a compound assignment of kind 21-25, 28, 29, 33-35, 57, 58, or
// of a bit-field kind 65-74.
int32_t OperationOf(int32_t kind) {
  switch (kind) {
  case 21: case 65: return go_add;
  case 22: case 66: return go_sub;
  case 23: case 67: return go_mul;
  case 24: case 68: return go_div;
  case 25: case 69: return go_rem;
  case 28: case 70: return go_shr;
  case 29: case 71: return go_shl;
  case 33: case 72: return go_and;
  case 34: case 73: return go_or;
  case 35: case 74: return go_xor;
  case go_addr_add_assign: return go_add;
  default: return go_sub;
  }
}

bool IsIncrement(int32_t kind) { return kind >= go_post_inc && kind <= go_pre_dec; }
bool IsBitIncrement(int32_t kind) { return kind >= go_bit_post_inc && kind <= go_bit_pre_dec; }
bool IsBitCompound(int32_t kind) { return kind >= go_bit_first_assign && kind <= go_bit_last_assign; }
bool IsCompound(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_addr_add_assign || kind == go_addr_sub_assign;
}

// The bits of a constant, in its own type's width.
uint64_t ConstantBits(const SsValue& value, uint32_t size) {
  uint8_t bytes[16] = {};
  value.ToTargetBytes(bytes);
  uint64_t bits = 0;
  for (uint32_t i = 0; i < size && i < 8; ++i) bits = bits << 8 | bytes[i];
  return bits;
}

}  // namespace

bool GoIrInterpreter::IsFixedAddress(const GoExprCvm* address) {
  while (address && (address->Kind() == go_convert || address->Kind() == go_addr_add ||
                     address->Kind() == go_addr_sub || address->Kind() == go_field_addr ||
                     address->Kind() == go_add || address->Kind() == go_sub))
    address = address->Op1();
  const GoConstCvm* constant = address ? address->AsConst() : nullptr;
  return constant && !constant->ValueStorage().IsZero();
}

void GoIrInterpreter::StopOutside(const std::string& what, const GoExprCvm* node) const {
  Stop(GoIrRunResult::Status::error, "an access outside every object (" + what + ")", node,
       node && IsFixedAddress(node->Op1()));
}

uint64_t GoIrInterpreter::Read(uint32_t address, PaType* type, const GoExprCvm* node) {
  uint64_t value = 0;
  if (!memory_.Read(address, TypeOf(type).size, &value)) StopOutside("address " + std::to_string(address), node);
  return value;
}

void GoIrInterpreter::Write(uint32_t address, PaType* type, uint64_t value, const GoExprCvm* node) {
  if (!memory_.Write(address, TypeOf(type).size, value)) StopOutside("address " + std::to_string(address), node);
}

void GoIrInterpreter::NoteVolatile(const char* what, uint32_t address, PaType* type, uint64_t value) {
  const std::string shown = PaIsPointer(type) ? PointerText(value) : std::to_string(value);
  result_.trace.push_back(std::string("volatile ") + what + " " + memory_.Describe(address) + " = " + shown);
}

// A pointer by what it points at: where an object lies changes when the optimizer removes one
// laid out before it, which is no change of behaviour.
std::string GoIrInterpreter::PointerText(uint64_t value) const {
  if (value == 0) return "0";
  if (PaSymbol* function = FunctionAt(value)) return "&" + function->UniqueName();
  const uint32_t address = static_cast<uint32_t>(value);
  std::string object = memory_.Describe(address);
  if (object.empty()) object = memory_.DescribeEnd(address);
  return object.empty() ? std::to_string(value) : "&" + object;
}

uint64_t GoIrInterpreter::LocalAddress(const GoVar* variable, Frame& frame) {
  auto [slot, fresh] = frame.locals.try_emplace(variable, 0);
  if (fresh) {
    const std::string name = variable->Symbol() ? variable->Symbol()->UniqueName() : "temp";
    slot->second = memory_.AllocateAutomatic(name, static_cast<uint32_t>(variable->Type()->Size()));
  }
  return slot->second;
}

uint64_t GoIrInterpreter::VariableAddress(const GoExprCvm* node, Frame& frame) {
  const GoVarAddrCvm* address = node->AsVarAddr();
  const GoVar* variable = address->ParentVar() ? address->ParentVar() : address->Variable();
  int64_t offset = address->ParentVar() ? address->Offset() : 0;
  while (const GoVar::Sub* sub = variable->AsSub()) {
    offset += sub->Offset();
    variable = sub->EnclosingVariable();
  }
  if (variable->IsIndirectMemory()) Stop(GoIrRunResult::Status::error, "the address of an indirect variable", node);
  uint64_t base;
  PaSymbol* symbol = variable->Symbol();
  if (auto found = symbol ? statics_.find(symbol) : statics_.end(); found != statics_.end()) {
    base = found->second;
  } else if (variable->IsLocal()) {
    base = LocalAddress(variable, frame);
  } else if (PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr; data && data->HasInitializer()) {
    // A constant the conversion made for an initialization is not among the module's objects.
    base = PlaceStatic(symbol);
  } else {
    Stop(GoIrRunResult::Status::error, "a variable the unit does not define: " + symbol->UniqueName(), node, true);
  }
  return GoIrMask(base + static_cast<uint64_t>(offset), TypeOf(node->Type()).size);
}

void GoIrInterpreter::CopyBytes(uint32_t to, uint32_t from, uint32_t size, const GoExprCvm* node) {
  std::vector<uint8_t> bytes(size);
  if (!memory_.ReadBytes(from, size, bytes.data()) || !memory_.WriteBytes(to, size, bytes.data()))
    StopOutside("a copy of " + std::to_string(size) + " bytes", node);
}

uint64_t GoIrInterpreter::AggregateValue(const GoExprCvm* node, uint32_t address, uint32_t size) {
  auto [slot, fresh] = aggregates_.try_emplace(node, 0);
  if (fresh) slot->second = memory_.AllocateStatic("aggregate value", size);
  CopyBytes(slot->second, address, size, node);
  return slot->second;
}

uint64_t GoIrInterpreter::ScalarAggregate(const GoExprCvm* node, uint64_t value, PaType* type) {
  auto [slot, fresh] = aggregates_.try_emplace(node, 0);
  if (fresh) slot->second = memory_.AllocateStatic("aggregate value", TypeOf(type).size);
  Write(slot->second, type, value, node);
  return slot->second;
}

uint64_t GoIrInterpreter::Access(GoIndExprCvm* node, Frame& frame) {
  const int32_t kind = node->Kind();
  PaType* type = node->Type();
  const uint32_t address = static_cast<uint32_t>(Evaluate(node->Op1(), frame));
  const bool isVolatile = node->IsVolatileAccess();
  if (TypeOf(type).isAggregate && (kind == go_load || kind == go_store)) {
    const uint32_t size = static_cast<uint32_t>(type->Size());
    if (kind == go_load) return AggregateValue(node, address, size);
    const uint64_t value = Evaluate(node->Op2(), frame);
    CopyBytes(address, static_cast<uint32_t>(value), size, node);
    return value;
  }
  if (kind == go_load || kind == go_dependent_load || kind == go_dependent_load_paired) {
    const uint64_t value = Read(address, type, node);
    if (isVolatile) NoteVolatile("read", address, type, value);
    return value;
  }
  if (kind == go_store || kind == go_dependent_store || kind == go_paired_store) {
    const GoIrType& info = TypeOf(type);
    const uint64_t value = GoIrConvert(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type()), info);
    Write(address, type, value, node);
    if (isVolatile) NoteVolatile("write", address, type, value);
    return value;
  }
  const uint64_t old = Read(address, type, node);
  if (isVolatile) NoteVolatile("read", address, type, old);
  uint64_t updated;
  if (IsIncrement(kind)) {
    updated = GoIrStep(old, node->AsIncDec(go_any_kind)->Step(), TypeOf(type));
  } else {
    updated = Assign(kind, node, old, frame);
  }
  Write(address, type, updated, node);
  if (isVolatile) NoteVolatile("write", address, type, updated);
  return kind == go_post_inc || kind == go_post_dec ? old : updated;
}

// The new value of a compound assignment: the operation in the wider of the object's type and
// the operand's (the operand comes converted to the operation's type), then back.
uint64_t GoIrInterpreter::Assign(int32_t kind, GoIndExprCvm* node, uint64_t old, Frame& frame) {
  const GoIrType& object = TypeOf(node->Type());
  const GoIrType& operand = TypeOf(node->Op2()->Type());
  const uint64_t value = Evaluate(node->Op2(), frame);
  const int32_t operation = OperationOf(kind);
  if (kind == go_addr_add_assign || kind == go_addr_sub_assign) {
    const uint64_t offset = GoIrWiden(value, operand);
    return GoIrMask(operation == go_add ? old + offset : old - offset, object.size);
  }
  const bool shift = operation == go_shl || operation == go_shr;
  const GoIrType& in = !shift && operand.size > object.size ? operand : object;
  GoIrArithmeticFault fault;
  const uint64_t result = GoIrBinary(operation, GoIrConvert(old, object, in), shift ? value : GoIrConvert(value, operand, in),
                                     in, operand, &fault);
  if (fault == GoIrArithmeticFault::divide_by_zero) Stop(GoIrRunResult::Status::error, "a division by zero", node);
  return GoIrConvert(result, in, object);
}

uint64_t GoIrInterpreter::BitAccess(GoIndExprCvm* node, Frame& frame) {
  const GoBitCvm* bits = node->AsBit(go_any_kind);
  const int32_t kind = node->Kind();
  PaType* type = node->Type();
  const GoIrType& info = TypeOf(type);
  const uint32_t width = bits->AccessSize();
  const uint32_t offset = bits->BitOffset();
  const uint64_t mask = width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
  auto field = [&](uint64_t unit) {
    const uint64_t raw = (unit >> offset) & mask;
    if (!info.isSigned || width == 0 || width >= 64) return GoIrMask(raw, info.size);
    return GoIrMask(static_cast<uint64_t>(static_cast<int64_t>(raw << (64 - width)) >> (64 - width)), info.size);
  };
  if (kind == go_bit_of_value) return field(Evaluate(node->Op1(), frame));
  if (kind == go_sign_extend) return field(Evaluate(node->Op1(), frame) << offset);
  const uint32_t address = static_cast<uint32_t>(Evaluate(node->Op1(), frame));
  const bool isVolatile = node->IsVolatileAccess();
  const uint64_t unit = Read(address, type, node);
  if (isVolatile) NoteVolatile("read", address, type, unit);
  const uint64_t old = field(unit);
  if (kind == go_bit_load) return old;
  uint64_t updated;
  if (kind == go_bit_store) {
    updated = GoIrConvert(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type()), info);
  } else if (IsBitIncrement(kind)) {
    updated = GoIrStep(old, bits->Increment(), info);
  } else {
    const GoIrType& operand = TypeOf(node->Op2()->Type());
    const int32_t operation = OperationOf(kind);
    const bool shift = operation == go_shl || operation == go_shr;
    GoIrArithmeticFault fault;
    const uint64_t value = Evaluate(node->Op2(), frame);
    updated = GoIrBinary(operation, old, shift ? value : GoIrConvert(value, operand, info), info, operand, &fault);
    if (fault == GoIrArithmeticFault::divide_by_zero) Stop(GoIrRunResult::Status::error, "a division by zero", node);
  }
  const uint64_t placed = (unit & ~(mask << offset)) | ((updated & mask) << offset);
  Write(address, type, placed, node);
  if (isVolatile) NoteVolatile("write", address, type, placed);
  const uint64_t stored = field(placed);
  return kind == go_bit_post_inc || kind == go_bit_post_dec ? old : stored;
}

uint64_t GoIrInterpreter::Evaluate(GoExprCvm* node, Frame& frame) {
  Tick();
  const int32_t kind = node->Kind();
  const GoIrType& type = TypeOf(node->Type());
  switch (kind) {
  case go_const: return ConstantBits(node->AsConst()->ValueStorage(), type.size);
  case go_var_addr: return VariableAddress(node, frame);
  case go_func_addr: return FunctionAddress(node->AsFuncAddr()->Function());
  case go_negate:
  case go_complement: return GoIrUnary(kind, Evaluate(node->Op1(), frame), type);
  case go_logical_not: return GoIrUnary(kind, Evaluate(node->Op1(), frame), TypeOf(node->Op1()->Type()));
  case go_add:
  case go_sub:
  case go_mul:
  case go_div:
  case go_rem:
  case go_shr:
  case go_shl:
  case go_and:
  case go_or:
  case go_xor: {
    const uint64_t a = GoIrConvert(Evaluate(node->Op1(), frame), TypeOf(node->Op1()->Type()), type);
    const GoIrType& second = TypeOf(node->Op2()->Type());
    uint64_t b = Evaluate(node->Op2(), frame);
    if (kind != go_shl && kind != go_shr) b = GoIrConvert(b, second, type);
    GoIrArithmeticFault fault;
    const uint64_t result = GoIrBinary(kind, a, b, type, second, &fault);
    if (fault == GoIrArithmeticFault::divide_by_zero) Stop(GoIrRunResult::Status::error, "a division by zero", node);
    return result;
  }
  case go_gt:
  case go_lt:
  case go_ge:
  case go_le:
  case go_eq:
  case go_ne: {
    const GoIrType& operands = TypeOf(node->Op1()->Type());
    const uint64_t a = Evaluate(node->Op1(), frame);
    const uint64_t b = GoIrConvert(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type()), operands);
    // A compare built as a plain binary node has no flag.
    const GoCmpCvm* compare = node->AsCmp(go_any_kind);
    const bool reversed = compare && compare->Flag() != 0;
    return GoIrCompare(kind, a, b, operands, reversed) ? 1 : 0;
  }
  case go_convert: return GoIrConvert(Evaluate(node->Op1(), frame), TypeOf(node->Op1()->Type()), type);
  case go_addr_add:
  case go_field_addr:
  case go_addr_sub: {
    uint64_t base = Evaluate(node->Op1(), frame);
    // The member of a small structure a call or a load gives as a scalar of its size: the
    // value's bytes get an object of their own, as they would in the register they come in.
    if (kind == go_field_addr && !TypeOf(node->Op1()->Type()).isAggregate && !PaIsPointer(node->Op1()->Type()))
      base = ScalarAggregate(node, base, node->Op1()->Type());
    const uint64_t offset = GoIrWiden(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type()));
    return GoIrMask(kind == go_addr_sub ? base - offset : base + offset, type.size);
  }
  case go_sequence:
    Evaluate(node->Op1(), frame);
    return GoIrConvert(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type()), type);
  case go_qmark: {
    const bool holds = GoIrIsTrue(Evaluate(node->Op1(), frame), TypeOf(node->Op1()->Type()));
    GoExprCvm* chosen = holds ? node->Op2()->Op1() : node->Op2()->Op2();
    return chosen ? GoIrConvert(Evaluate(chosen, frame), TypeOf(chosen->Type()), type) : 0;
  }
  case go_logical_and:
  case go_logical_or: {
    const bool first = GoIrIsTrue(Evaluate(node->Op1(), frame), TypeOf(node->Op1()->Type()));
    if (first == (kind == go_logical_or)) return first ? 1 : 0;
    return GoIrIsTrue(Evaluate(node->Op2(), frame), TypeOf(node->Op2()->Type())) ? 1 : 0;
  }
  case go_volatile_use: return node->Op1() ? Evaluate(node->Op1(), frame) : 0;
  case go_stmt_expr: return StatementExpression(node, frame);
  case go_fcall:
  case go_vcall:
  case go_thunk_call:
  case go_icall:
  case go_asm: return CallNode(node->AsCall(go_any_kind), frame);
  default: break;
  }
  GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
  if (access && node->AsBit(go_any_kind)) return BitAccess(access, frame);
  if (access && (kind == go_load || kind == go_store || (kind >= go_post_inc && kind <= go_addr_sub_assign) ||
                 IsCompound(kind) || kind == go_dependent_load || kind == go_dependent_store ||
                 kind == go_dependent_load_paired || kind == go_paired_store))
    return Access(access, frame);
  if (IsBitCompound(kind) || IsBitIncrement(kind)) return BitAccess(access, frame);
  Stop(GoIrRunResult::Status::not_interpretable, std::string("not interpretable: ") + GoIrKindName(kind) + " nodes",
       node);
}
