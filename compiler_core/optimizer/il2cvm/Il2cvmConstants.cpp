// Constants become constant leaves of target values, references to literal data objects, or
// addresses plus an offset; the literals a constant refers to are collected so that each is
// handed on once per module.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

#include <algorithm>

namespace {

// Integers that may hold a code address, tried in this order.
constexpr uint8_t kOffsetIntegerKinds[] = {ik_int, ik_long, ik_short, ik_long_long, ik_signed_char};
// An address constant's conversion to its own type keeps the conversion flag clear.
constexpr uint8_t kPlainAddressConversion = 0x01;
// A local static variable's initializer kind when it is a constant.
constexpr uint8_t kConstantInitializer = 1;

[[noreturn]] void UnexpectedKind(const char* where) {
  Il2cvmInternalError(where, "Unexpected constant kind");
}

[[noreturn]] void UnexpectedAddressKind(const char* where) {
  Il2cvmInternalError(where, "Unexpected address constant kind");
}

// The label whose address a constant of an address difference is.
label_entry* LabelOf(constant_entry* constant) {
  if (constant->kind != ck_address || constant->address.address_kind != ak_label)
    UnexpectedAddressKind("Il2cvm - GenerateConstant");
  return static_cast<label_entry*>(constant->address.entity);
}

bool IsMemoryConstant(uint8_t kind) {
  return kind == ck_string || kind == ck_aggregate || kind == ck_pooled_aggregate || kind == ck_encoded_aggregate;
}

}  // namespace

void Il2cvm::CollectLiterals(constant_entry* constant, Il2cvmLiteralList& literals) {
  switch (constant->kind) {
  case ck_address:
    switch (constant->address.address_kind) {
    case ak_constant: {
      auto* addressed = static_cast<constant_entry*>(constant->address.entity);
      CollectLiterals(addressed, literals);
      literals.push_back(ConstantSymbolFor(addressed));
      return;
    }
    case ak_routine:
    case ak_variable:
    case ak_function_name:
    case ak_label: return;
    default: UnexpectedAddressKind("Il2cvm - CollectLiterals");
    }
  case ck_aggregate:
    for (constant_entry* element = constant->aggregate.first; element; element = element->next)
      CollectLiterals(element, literals);
    return;
  case ck_integer:
  case ck_string:
  case ck_float:
  case ck_address_difference:
  case ck_ptr_to_member:
  case ck_dynamic_init:
  case ck_pooled_aggregate:
  case ck_encoded_aggregate:
  case ck_init_repeat:
  case ck_template_param:
  case ck_designator: return;
  default: UnexpectedKind("Il2cvm - CollectLiterals");
  }
}

GoBuildValue Il2cvm::GenerateConstant(constant_entry* constant, bool lvalue) {
  CollectLiterals(constant, literals_);
  PaType* type = pa_type_for(constant->type);
  switch (constant->kind) {
  case ck_integer: {
    SsValue value = SsValue::Zero(*type->SsType());
    value.AssignText(integer_constant_to_text(constant).c_str());
    NoteEnumeration(constant, type);
    return builder_->Constant(value, type);
  }
  case ck_float:
    return builder_->Constant(SsValue::Convert(pa_float_value(constant->floating), *type->SsType()), type);
  case ck_address: return AddAddressOffset(GenerateAddress(constant), constant, type);
  case ck_address_difference: {
    // Only the addresses of two labels differ in a constant (GNU C); a label address is its
    // dispatch number, and so the difference is one of numbers.
    const int64_t difference = int64_t{ComputedGotoNumber(LabelOf(constant->difference.minuend))} -
                               int64_t{ComputedGotoNumber(LabelOf(constant->difference.subtrahend))};
    return builder_->IntConstant(difference, type);
  }
  default:
    if (!IsMemoryConstant(constant->kind)) UnexpectedKind("Il2cvm - GenerateConstant");
    PaSymbol* literal = ConstantSymbolFor(constant);
    literals_.push_back(literal);
    if (lvalue) return LiteralAddress(literal);
    return builder_->VariableValue(literal, type->Unqualified());
  }
}

// A literal's type carries no memory until the front end settles one for it: its address
// then points into the default memory, as the pointer the expression's type names does.
GoBuildValue Il2cvm::LiteralAddress(PaSymbol* literal) {
  return builder_->SymbolAddress(literal, literal->Type()->PointerTo());
}

void Il2cvm::NoteEnumeration(constant_entry* constant, PaType* type) {
  PaType* enumeration = nullptr;
  if (type->AsInteger() && type->AsInteger()->AsEnum())
    enumeration = type;
  else if (constant->integer.companion_type)
    enumeration = pa_type_for(constant->integer.companion_type);
  if (enumeration && std::find(enumerations_.begin(), enumerations_.end(), enumeration) == enumerations_.end())
    enumerations_.push_back(enumeration);
}

GoBuildValue Il2cvm::GenerateAddress(constant_entry* constant) {
  void* entity = constant->address.entity;
  switch (constant->address.address_kind) {
  case ak_routine: {
    PaSymbol* routine = FunctionSymbolFor(static_cast<routine_entry*>(entity));
    return builder_->FunctionAddress(routine, routine->Type()->PointerToAsIs());
  }
  case ak_variable: {
    PaSymbol* variable = VariableSymbolFor(static_cast<variable_entry*>(entity));
    NoteReferencedVariable(variable);
    return builder_->SymbolAddress(variable, variable->Type()->PointerToAsIs());
  }
  case ak_constant: {
    return LiteralAddress(ConstantSymbolFor(static_cast<constant_entry*>(entity)));
  }
  case ak_function_name: {
    PaSymbol* own = ConstantSymbolFor(constant);
    return builder_->SymbolAddress(own, pa_type_for(constant->type));
  }
  case ak_label:
    return builder_->IntConstant(ComputedGotoNumber(static_cast<label_entry*>(entity)), pa_type_for(constant->type));
  default: UnexpectedAddressKind("Il2cvm - GenerateConstant");
  }
}

// The label symbol keeps the number too: a static table's data holds it where it holds the
// label's address.
uint32_t Il2cvm::ComputedGotoNumber(label_entry* label) {
  auto [entry, numbered] = computedGotoLabels_.try_emplace(label, static_cast<uint32_t>(computedGotoLabels_.size()));
  if (numbered) LabelSymbolFor(label)->SetDispatchNumber(entry->second);
  return entry->second;
}

// A static table of label addresses (GNU C) is data that the body never converts: its labels
// are numbered before the body, so that the dispatch reaches them too.
void Il2cvm::NumberStaticTableLabels(il_scope* scope) {
  for (local_static_init_entry* init = scope->local_static_inits; init; init = init->next)
    if (init->init_kind == kConstantInitializer) NumberLabelsIn(static_cast<constant_entry*>(init->initializer));
  for (il_scope* inner = scope->nested_scopes; inner; inner = inner->next) NumberStaticTableLabels(inner);
}

void Il2cvm::NumberLabelsIn(constant_entry* constant) {
  switch (constant->kind) {
  case ck_address:
    if (constant->address.address_kind == ak_label)
      ComputedGotoNumber(static_cast<label_entry*>(constant->address.entity));
    return;
  case ck_address_difference:
    NumberLabelsIn(constant->difference.minuend);
    NumberLabelsIn(constant->difference.subtrahend);
    return;
  case ck_aggregate:
    for (constant_entry* element = constant->aggregate.first; element; element = element->next)
      NumberLabelsIn(element);
    return;
  case ck_init_repeat: NumberLabelsIn(constant->repeat.element); return;
  default: return;
  }
}

GoBuildValue Il2cvm::AddAddressOffset(GoBuildValue&& value, constant_entry* constant, PaType* type) {
  if (!value.node->Type()->IsSame(type)) {
    const uint8_t conversion = (constant->flags_b & kPlainAddressConversion) ? 0 : 1;
    value = builder_->Convert(std::move(value), type, conversion);
  }
  const uint64_t offset = constant->address.offset;
  if (offset == 0) return std::move(value);
  const auto low = static_cast<int64_t>(static_cast<uint32_t>(offset));
  if (type->AsInteger())
    return builder_->BinaryOp(go_binary_add, type, std::move(value), builder_->IntConstant(low, type));
  if (!type->AsPointer()) FatalGeneralError("Constant address and result not pointer or integer");
  if (!type->PointedToType()->AsFunction())
    return builder_->PointerAdd(type, static_cast<int64_t>(offset), std::move(value));
  PaType* integer = OffsetIntegerType(type);
  GoBuildValue sum = builder_->BinaryOp(go_binary_add, integer, builder_->Convert(std::move(value), integer),
                                        builder_->IntConstant(low, integer));
  return builder_->Convert(std::move(sum), type);
}

// The integer type that holds a code address of the pointer type's size.
PaType* Il2cvm::OffsetIntegerType(PaType* pointerType) {
  for (uint8_t kind : kOffsetIntegerKinds) {
    PaType* integer = pa_type_for(cached_integer_type(kind));
    if (integer->Size() == pointerType->Size()) return integer->AsData();
  }
  FatalGeneralError("il2cvm: No AddType found");
}
