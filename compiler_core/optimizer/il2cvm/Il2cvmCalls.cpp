// Calls (arguments first, then the callee; direct when the callee names a routine) and field
// selection (addresses, loads, and the bit-field paths that read in an unsigned type).
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmValueTypes.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/overload/composite_types.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFixedPointTypes.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

// A pointer to `type` into the memory `object` lives in, when `type` names none itself.
PaType* PointerInto(PaType* type, PaType* object) {
  if (!type->HasMemoryAttribute() && object && object->HasMemoryAttribute())
    type = type->WithMemoryAttribute(object->MemoryAttribute());
  return type->PointerToAsIs();
}

// The pointer a field is reached through. The node's type is the field's as an rvalue has it,
// without qualifiers: those of a qualified (typedef-kind) or array field type come back, and
// those of the object the field is selected from join them, so that a volatile field, or any
// field of a volatile structure, is read through a volatile pointer.
PaType* FieldPointerType(const expr_node* operation, const field_entry* field, type_entry* object,
                         PaType* objectValue) {
  type_entry* result = operation->type;
  if (field->type->kind == tk_typeref || field->type->kind == tk_array) {
    const qualifier_set added = cumulative_type_qualifiers(field->type, false);
    if (!no_qualifiers(added)) result = qualified_type_of(result, added.qualifiers, added.extended);
  }
  return PointerInto(pa_type_for(combine_pointed_to_qualifiers(result, object)), objectValue);
}

// The routine type a callee calls: through any pointers to it.
PaType* CalledFunctionType(PaType* callee) {
  while (callee && callee->AsPointer()) callee = callee->PointedToType();
  return callee && callee->AsFunction() ? callee : nullptr;
}

}  // namespace

routine_entry* Il2cvm::CalledRoutine(expr_node* callee) {
  while (is_operation(callee, eok_comma)) callee = second_operand(callee);
  return callee->kind == enk_routine ? callee->routine : nullptr;
}

expr_node* Il2cvm::HoistLeadingOperands(expr_node* expression) {
  for (; is_operation(expression, eok_comma); expression = second_operand(expression)) {
    GoBuildValue leading = GenerateOperand(first_operand(expression));
    if (leading.node) side_->push_back(std::move(leading));
  }
  return expression;
}

GoBuildArgs Il2cvm::GenerateArguments(expr_node* arguments, PaType* functionType) {
  size_t count = 0;
  for (expr_node* argument = arguments; argument; argument = argument->next) ++count;
  GoBuildArgs built(count);
  const uint32_t declared = functionType ? functionType->ParameterCount() : 0;
  // The arguments are added once all are converted: a later one may have an earlier one
  // computed in front of what it hoists.
  std::vector<GoBuildValue> converted;
  for (expr_node* argument = arguments; argument; argument = argument->next) {
    const size_t hoistedFrom = side_->size();
    GoRootCvm* target = unwindTarget_;
    GoBuildValue value = GenerateOperand(HoistLeadingOperands(argument));
    KeepEarlierFirst(hoistedFrom, target, converted);
    // The calls the lowering makes pass an object's address as its memory has it (`this` of a
    // constructor, a runtime routine's object); where the parameter's pointer is wider (a near
    // object in the large data model) the address is widened as a user's call would be.
    PaType* parameter = converted.size() < declared ? functionType->ParameterType(uint32_t(converted.size())) : nullptr;
    if (parameter && parameter->AsPointer() && value.node && value.node->Type()->AsPointer() &&
        value.node->Type()->Size() < parameter->Size())
      value = builder_->Convert(std::move(value), parameter);
    converted.push_back(std::move(value));
  }
  for (GoBuildValue& value : converted) built.Add(std::move(value));
  return built;
}

// A fixed-point class is a scalar to the back end: a constructor from one value stores that
// value, a conversion the target knows as an intrinsic reads the object; such a class has no
// destructor. Other calls are converted as calls.
std::optional<GoBuildValue> Il2cvm::FixedPointMemberCall(expr_node* call) {
  expr_node* calleeExpression = first_operand(call);
  if (calleeExpression->kind != enk_routine) return std::nullopt;
  routine_entry* routine = calleeExpression->routine;
  const uint8_t kind = routine->special_kind;
  if (kind != rsk_constructor && kind != rsk_destructor && kind != rsk_conversion) return std::nullopt;
  expr_node* object = calleeExpression->next;
  if (!object || !is_pointer_type(object->type)) return std::nullopt;
  if (!PaIsFixedPointType(type_pointed_to(object->type))) return std::nullopt;
  PaType* fixedPoint = pa_type_for(type_pointed_to(object->type));
  switch (kind) {
  case rsk_constructor: {
    if (!object->next || object->next->next) return std::nullopt;
    GoBuildValue pointer = GenerateOperand(object);
    GoBuildValue again = builder_->CloneValue(pointer.node);
    GoBuildValue value = builder_->Convert(GenerateOperand(object->next), fixedPoint);
    PaType* pointerType = pointer.node->Type();
    GoBuildValue store = builder_->BinaryOp(go_binary_assign, fixedPoint, std::move(pointer), std::move(value));
    return builder_->BinaryOp(go_binary_sequence, pointerType, std::move(store), std::move(again));
  }
  case rsk_destructor: Il2cvmInternalError("Il2cvm - CheckDestructorOperator", "FixedPoint type can't have a destructor");
  case rsk_conversion: {
    if (object->next || !FunctionSymbolFor(routine)->IsIntrinsic()) return std::nullopt;
    GoBuildValue value = builder_->UnaryOp(go_unary_deref, fixedPoint, GenerateOperand(object));
    return builder_->Convert(std::move(value), Il2cvmTypeOf(call));
  }
  default: return std::nullopt;
  }
}

// A throw's call takes the current unwind target, even in a handler's code, and its site names
// the type information of what it throws (which the lowering passes to the call).
GoBuildValue Il2cvm::GenerateThrow(expr_node* expression) {
  const throw_record* record = expression->throw_part;
  if (!record || !record->expression || !record->typeinfo_variable)
    Il2cvmInternalError("Il2cvm - GenerateExpr", "throw without its run-time call");
  return GenerateCall(record->expression, true, VariableSymbolFor(record->typeinfo_variable));
}

GoBuildValue Il2cvm::GenerateCall(expr_node* call, bool landing, PaSymbol* thrown) {
  if (std::optional<GoBuildValue> replaced = FixedPointMemberCall(call)) return std::move(*replaced);
  expr_node* calleeExpression = first_operand(call);
  GoBuildArgs arguments = GenerateArguments(calleeExpression->next, CalledFunctionType(Il2cvmTypeOf(calleeExpression)));
  GoBuildValue callee = GenerateOperand(calleeExpression);
  routine_entry* routine = CalledRoutine(calleeExpression);
  // The routine's own parameters stand for those of the routine whose body it borrows, so the
  // call of that routine becomes its body; inside that body (a recursive call) it stays a call.
  if (routine && routine == sourceRoutine_ && !returnLabel_) return ExpandSourceBody(Il2cvmTypeOf(call));
  // A pointer object named as the callee arrives as the object's address: the call goes where
  // the object points, so its value is read first.
  PaType* named = Il2cvmTypeOf(calleeExpression);
  if (is_lvalue(calleeExpression) && named->AsPointer() && named->PointedToType()->AsFunction())
    callee = builder_->UnaryOp(go_unary_deref, named, std::move(callee));
  PaType* calleeType = callee.node->Type();
  PaType* functionType = calleeType->AsPointer() ? calleeType->PointedToType() : calleeType;
  const DiSourceRange range = pa_source_range(&call->range.start, &call->range.end);
  GoCallExtras extras = CallExtras(landing, thrown);
  // A call of a routine declared never to return ends its block in the control flow.
  if (routine && FunctionSymbolFor(routine)->IsNoReturn()) extras.attribute = 0;
  if (routine)
    return builder_->DirectCall(functionType, Il2cvmTypeOf(call), std::move(callee), std::move(arguments),
                                FunctionSymbolFor(CallPointRoutine(routine)), nullptr, range, extras);
  return builder_->IndirectCall(functionType, Il2cvmTypeOf(call), std::move(callee), std::move(arguments), calleeType,
                                range, extras);
}

// The function comes from the object's virtual table: the builder finds the table pointer in
// the class the object pointer (the first argument) points to and reads the routine's slot.
GoBuildValue Il2cvm::VirtualCall(expr_node* call) {
  expr_node* calleeExpression = first_operand(call);
  routine_entry* routine = CalledRoutine(calleeExpression);
  if (!routine || routine->virtual_index < 0)
    Il2cvmInternalError("Il2cvm - VirtualCall", "A virtual call of a routine without a table slot");
  expr_node* object = calleeExpression->next;
  type_entry* objectClass =
      object && is_pointer_type(object->type) ? f_skip_typerefs(type_pointed_to(object->type)) : nullptr;
  if (!objectClass || !is_class_kind(objectClass->kind) || !objectClass->class_type.supplement)
    Il2cvmInternalError("Il2cvm - VirtualCall", "A virtual call without a class object pointer");
  PaType* routineType = pa_type_for(f_skip_typerefs(routine->type));
  GoBuildArgs arguments = GenerateArguments(object, routineType);
  // What a comma callee computes before naming the routine runs after the arguments, as a
  // callee converted for an ordinary call does; the routine itself is reached through the table.
  HoistLeadingOperands(calleeExpression);
  // Chosen once everything before the call is converted, so that the call unwinds through what
  // those parts built.
  GoCallExtras extras = CallExtras(false);
  if (FunctionSymbolFor(routine)->IsNoReturn()) extras.attribute = 0;
  const DiSourceRange range = pa_source_range(&call->range.start, &call->range.end);
  const auto slot = static_cast<int32_t>(routine->virtual_index & 0xFFFF);
  return builder_->VirtualCall(objectClass->class_type.supplement->vptr_offset, slot,
                               routineType, Il2cvmTypeOf(call), std::move(arguments),
                               FunctionSymbolFor(routine), range, extras);
}

GoBuildValue Il2cvm::GenerateFieldSelection(expr_node* operation, bool direct, bool lvalue) {
  expr_node* objectExpression = first_operand(operation);
  field_entry* field = second_operand(operation)->field;
  const bool objectIsLvalue = is_lvalue(objectExpression);
  GoBuildValue object = GenerateOperand(objectExpression);
  if (field->flags & ff_bit_field) return GenerateBitField(operation, direct, lvalue, std::move(object), objectIsLvalue);

  PaType* type = Il2cvmTypeOf(operation);
  PaType* fieldType = pa_type_for(field->type);
  const auto offset = static_cast<int64_t>(field->offset);
  const bool addressWanted = lvalue || type->AsArray();
  if (!direct || objectIsLvalue) {
    type_entry* objectType = direct ? objectExpression->type : type_pointed_to(objectExpression->type);
    PaType* pointer = FieldPointerType(operation, field, objectType, Il2cvmPointedTo(object));
    GoBuildValue address = builder_->PointerAdd(pointer, offset, std::move(object));
    if (addressWanted) return address;
    return builder_->UnaryOp(go_unary_deref, type, std::move(address));
  }
  PaType* structure = Il2cvmTypeOf(objectExpression);
  if (addressWanted) return builder_->FieldAddress(fieldType, offset, structure, std::move(object));
  return builder_->FieldLoad(fieldType, offset, structure, std::move(object));
}

// Bit fields are read in the unsigned counterpart of their type unless it is explicitly
// signed; a value read through memory goes back to the field's type.
GoBuildValue Il2cvm::GenerateBitField(expr_node* operation, bool direct, bool lvalue, GoBuildValue&& object,
                                      bool objectIsLvalue) {
  field_entry* field = second_operand(operation)->field;
  const auto bitPosition = static_cast<uint16_t>((field->offset - field->container_offset) * 8 + field->bit_offset);
  const auto byteOffset = static_cast<int64_t>(field->container_offset);
  PaType* declared = pa_type_for(f_skip_typerefs(field->type));
  PaType* valueType = declared;
  if (declared->BasicTypeKind() == pa_bool)
    valueType = PaBoolIntegerType()->UnsignedType();
  else if (declared->IsSigned() && !(field->flags & ff_signed_bit_field))
    valueType = declared->UnsignedType();
  const bool adjusted = valueType != declared;
  // A volatile bit field is accessed as volatile, as every field of a volatile structure is.
  PaType* accessType = valueType;
  if (cumulative_type_qualifiers(field->type, false).qualifiers & tq_volatile) accessType = valueType->AddVolatile();
  if (lvalue) return builder_->BitFieldLoad(accessType, field->bit_size, bitPosition, byteOffset, std::move(object));
  if (!direct || objectIsLvalue) {
    GoBuildValue value = builder_->BitFieldLoad(accessType, field->bit_size, bitPosition, byteOffset, std::move(object));
    if (adjusted) return builder_->Convert(std::move(value), declared);
    return value;
  }
  return builder_->BitFieldOfValue(valueType, field->bit_size, bitPosition, byteOffset,
                                   Il2cvmTypeOf(first_operand(operation)), std::move(object));
}
