// Lowered expressions become builder values: the kind dispatch, the operator classes, comma
// operands that run first as side statements (taking along the earlier operands that call when
// they build an object an exception must destroy), and the marked commas whose leading
// operands run once in a statement of their own.
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmOperators.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmValueTypes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

namespace {

// Operation flag bits as the conversion reads them.
constexpr uint8_t kConversionFlag = eofa_compiler_generated;
constexpr uint32_t kVirtualCall = 0x02;
constexpr uint32_t kMarkedComma = 0x04;
// The front end asks for the result of a unary operation to be known to the optimizer.
constexpr uint8_t kMarkedResult = 0x04;

[[noreturn]] void ExpressionKindNotHandled() {
  Il2cvmInternalError("Il2cvm - GenerateExpr", "Expression kind NYI");
}

[[noreturn]] void OperatorNotHandled() {
  Il2cvmInternalError("Il2cvm - GenerateOperation", "Expression operator kind NYI");
}

bool IsMarkedComma(const expr_node* node) {
  return is_operation(node, eok_comma) && (node->operation.flag_word & kMarkedComma);
}

// The operation's own type (as the alternatives' loads have it, a single-field structure
// standing for its field), not the first alternative's: that one may be a throw, which has none.
// A conditional whose address is wanted yields the address of the chosen object, typed as the
// alternatives' addresses are (they carry the objects' memories).
PaType* ConditionalType(const expr_node* operation, const GoBuildValue& whenTrue, const GoBuildValue& whenFalse) {
  if (!is_lvalue(operation)) return PaTypeToOther::Instance().Unwrapped(Il2cvmTypeOf(operation));
  for (const GoBuildValue* address : {&whenTrue, &whenFalse})
    if (address->node && !address->node->Type()->AsVoid()) return address->node->Type();
  return Il2cvmTypeOf(operation);
}

// Whether evaluating the node may call a routine (a statement expression may hold calls).
bool MayCall(GoExprCvm* node) {
  if (!node) return false;
  if (node->AsCall(go_any_kind) || node->AsStmtExpr()) return true;
  return MayCall(node->Op1()) || MayCall(node->Op2());
}

}  // namespace

GoBuildValue Il2cvm::FoldSide(std::vector<GoBuildValue>&& side, GoBuildValue&& value) {
  for (auto statement = side.rbegin(); statement != side.rend(); ++statement) {
    if (!value.node) {
      GoBuildValue leading = std::move(*statement);
      leading.Merge(std::move(value));
      value = std::move(leading);
      continue;
    }
    PaType* type = value.node->Type();
    value = builder_->BinaryOp(go_binary_sequence, type, std::move(*statement), std::move(value));
  }
  return std::move(value);
}

GoBuildValue Il2cvm::ValueWithOwnSide(expr_node* expression, bool wantValue) {
  std::vector<GoBuildValue> side;
  std::vector<GoBuildValue>* saved = side_;
  side_ = &side;
  GoBuildValue value = GenerateExpr(expression, wantValue);
  side_ = saved;
  return FoldSide(std::move(side), std::move(value));
}

GoBuildValue Il2cvm::GenerateValue(expr_node* expression) { return ValueWithOwnSide(expression, true); }

GoBuildValue Il2cvm::OperandAfter(expr_node* expression, std::span<GoBuildValue> earlier) {
  const size_t hoistedFrom = side_->size();
  GoRootCvm* target = unwindTarget_;
  GoBuildValue value = GenerateOperand(expression);
  KeepEarlierFirst(hoistedFrom, target, earlier);
  return value;
}

void Il2cvm::KeepEarlierFirst(size_t hoistedFrom, GoRootCvm* target, std::span<GoBuildValue> earlier) {
  if (side_->size() == hoistedFrom || unwindTarget_ == target) return;
  size_t position = hoistedFrom;
  for (GoBuildValue& operand : earlier) {
    if (!MayCall(operand.node) || operand.node->Type()->AsVoid()) continue;
    // A bit field being assigned stays the access the assignment rewrites; its address is what
    // is computed first.
    if (GoBitCvm* access = operand.node->AsBit(go_bit_load)) {
      if (!MayCall(access->Op1())) continue;
      GoBuildValue address;
      address.node = access->Op1()->Detach();
      ComputeAhead(std::move(address), position).node->PasteInto(access, 1);
      continue;
    }
    operand = ComputeAhead(std::move(operand), position);
  }
}

GoBuildValue Il2cvm::ComputeAhead(GoBuildValue&& value, size_t& position) {
  PaType* type = value.node->Type();
  GoBuildValue temporary;
  temporary.node = builder_->Maker().MakeTemporaryAddress(type, 0, 0);
  GoBuildValue reread = builder_->UnaryOp(go_unary_deref, type, builder_->CloneValue(temporary.node));
  GoBuildValue store = builder_->BinaryOp(go_binary_assign, type, std::move(temporary), std::move(value));
  side_->insert(side_->begin() + static_cast<std::ptrdiff_t>(position++), std::move(store));
  return reread;
}

GoBuildValue Il2cvm::GenerateExpr(expr_node* expression, bool wantValue) {
  if (!expression) return {};
  const bool lvalue = is_lvalue(expression);
  switch (expression->kind) {
  case enk_error: return {};
  case enk_operation: return GenerateOperation(expression, wantValue);
  case enk_constant: return GenerateConstant(expression->constant, lvalue);
  case enk_variable: return GenerateVariable(expression);
  case enk_object_lifetime: return GenerateExpr(expression->lifetime.expression, wantValue);
  case enk_statement: {
    GoBuildList list = GenerateStatementAt(expression->statement, true);
    return builder_->StatementExpression(Il2cvmTypeOf(expression), std::move(list));
  }
  case enk_lowered_eh_construct: return GenerateLoweredConstruct(expression);
  case enk_routine: {
    PaSymbol* routine = FunctionSymbolFor(expression->routine);
    PaType* type = Il2cvmTypeOf(expression);
    // A member function's type may have no code memory yet: its address takes the default one.
    return builder_->FunctionAddress(routine, lvalue ? type->PointerTo() : type);
  }
  // A throw is the run-time call lowering records for it, which lands where exceptions go
  // even in a handler's code.
  case enk_throw: return GenerateThrow(expression);
  case enk_leaf_b: return GenerateThunkCall(expression);
  default: ExpressionKindNotHandled();
  }
}

GoBuildValue Il2cvm::GenerateVariable(expr_node* expression) {
  auto mapped = parameterMap_.find(expression->variable);
  PaSymbol* symbol = VariableSymbolFor(mapped != parameterMap_.end() ? mapped->second : expression->variable);
  NoteReferencedVariable(symbol);
  if (is_lvalue(expression)) return builder_->SymbolAddress(symbol, symbol->Type()->PointerToAsIs());
  return builder_->VariableValue(symbol, Il2cvmTypeOf(expression));
}

GoBuildValue Il2cvm::NoteMarkedResult(const expr_node* operation, GoBuildValue&& result) {
  if ((operation->operation.flags_b & kMarkedResult) && result.node)
    markedResults_.insert(static_cast<uint32_t>(result.node->CreationNumber()));
  return std::move(result);
}

void Il2cvm::NoteReferencedVariable(PaSymbol* symbol) {
  PaVariableSymbolTQF* variable = AsVariableSymbolTQF(symbol);
  if (variable && variable->Variable()->location.kind != elk_none) referenced_.insert(symbol);
}

GoBuildValue Il2cvm::GenerateOperation(expr_node* operation, bool wantValue) {
  const uint8_t op = operation->operation.op;
  const bool lvalue = is_lvalue(operation);
  PaType* type = Il2cvmTypeOf(operation);
  expr_node* first = first_operand(operation);
  if (op >= eok_va_start && op <= eok_va_copy) return GenerateVariableArgument(operation);
  switch (Il2cvmClassOf(op)) {
  case Il2cvmOperatorClass::conversion: {
    GoBuildValue operand = GenerateOperand(first);
    if (op == eok_cast && !operand.node) return operand;
    return builder_->Convert(std::move(operand), type, (operation->operation.flags_a & kConversionFlag) ? 1 : 0);
  }
  case Il2cvmOperatorClass::indirection: {
    GoBuildValue operand = GenerateOperand(first);
    PaType* pointee = Il2cvmPointedTo(operand);
    if (lvalue || (pointee && pointee->AsFunction())) return operand;
    return NoteMarkedResult(operation, builder_->UnaryOp(go_unary_deref, type, std::move(operand)));
  }
  case Il2cvmOperatorClass::lvalue_cast: {
    GoBuildValue operand = GenerateOperand(first);
    if (Il2cvmTypeOf(first)->AsFunction()) return operand;
    PaType* pointee = Il2cvmPointedTo(operand);
    PaType* target = type;
    if (!type->HasMemoryAttribute() && pointee && pointee->HasMemoryAttribute())
      target = type->WithMemoryAttribute(pointee->MemoryAttribute());
    GoBuildValue address = builder_->Convert(std::move(operand), target->PointerToAsIs());
    if (lvalue) return address;
    return builder_->UnaryOp(go_unary_deref, type, std::move(address));
  }
  case Il2cvmOperatorClass::retype: return GenerateOperand(first);
  case Il2cvmOperatorClass::unary:
    return NoteMarkedResult(operation, builder_->UnaryOp(Il2cvmUnaryCode(op), type, GenerateOperand(first)));
  case Il2cvmOperatorClass::binary: return GenerateBinary(operation, op);
  case Il2cvmOperatorClass::logical:
    if (IsMarkedComma(first)) return GenerateLogicalWithMarkedComma(operation, op);
    return GenerateBinary(operation, op);
  case Il2cvmOperatorClass::comma: {
    GoBuildValue leading = GenerateOperand(first);
    if (leading.node) side_->push_back(std::move(leading));
    return GenerateExpr(second_operand(operation), wantValue);
  }
  case Il2cvmOperatorClass::subscript: {
    GoBuildValue left = GenerateOperand(first);
    GoBuildValue right = OperandAfter(second_operand(operation), std::span(&left, 1));
    if (stored_index_first(operation)) std::swap(left, right);
    if (lvalue) return builder_->BinaryOp(go_binary_pointer_add, type->PointerToAsIs(), std::move(left), std::move(right));
    return builder_->BinaryOp(go_binary_subscript, type, std::move(left), std::move(right));
  }
  case Il2cvmOperatorClass::field: return GenerateFieldSelection(operation, op == eok_dot_field, lvalue);
  case Il2cvmOperatorClass::conditional:
    if (IsMarkedComma(first)) return GenerateConditionalWithMarkedComma(operation);
    return GenerateConditional(operation);
  case Il2cvmOperatorClass::call:
    if (operation->operation.flag_word & kVirtualCall) return VirtualCall(operation);
    return GenerateCall(operation, false);
  case Il2cvmOperatorClass::unsupported:
  case Il2cvmOperatorClass::not_lowered: OperatorNotHandled();
  }
  OperatorNotHandled();
}

GoBuildValue Il2cvm::GenerateBinary(expr_node* operation, uint8_t op) {
  expr_node* second = second_operand(operation);
  GoBuildValue left = GenerateOperand(first_operand(operation));
  const bool sequenced = op == eok_land || op == eok_lor || op == eok_comma;
  GoBuildValue right = sequenced ? GenerateValue(second) : OperandAfter(second, std::span(&left, 1));
  PaType* type = Il2cvmTypeOf(operation);
  if (op == eok_array_assign) {
    type = Il2cvmPointedTo(right);
    right = builder_->UnaryOp(go_unary_deref, type, std::move(right));
  }
  if (op == eok_comma && (!left.node || !right.node)) return left.node ? std::move(left) : std::move(right);
  if (op == eok_assign && pa_type_for(f_skip_typerefs(operation->type))->Size() == 0) op = eok_comma;
  return builder_->BinaryOp(Il2cvmBinaryCode(op), type, std::move(left), std::move(right));
}

GoBuildValue Il2cvm::GenerateLogicalWithMarkedComma(expr_node* operation, uint8_t op) {
  std::vector<GoBuildValue>* saved = side_;
  std::vector<GoBuildValue> leading;
  side_ = &leading;
  GoBuildValue left = GenerateOperand(first_operand(operation));
  std::vector<GoBuildValue> trailing;
  side_ = &trailing;
  GoBuildValue right = GenerateOperand(second_operand(operation));
  side_ = saved;
  const int32_t code = Il2cvmBinaryCode(op);
  PaType* type = Il2cvmTypeOf(operation);
  GoBuildValue once = builder_->BinaryOp(code, type, FoldSide(std::move(leading), builder_->CloneValue(left.node)),
                                         FoldSide(std::move(trailing), builder_->IntConstant(0, type)));
  side_->push_back(std::move(once));
  return builder_->BinaryOp(code, type, std::move(left), std::move(right));
}

GoBuildValue Il2cvm::GenerateConditional(expr_node* operation) {
  expr_node* condition = first_operand(operation);
  GoBuildValue test = GenerateOperand(condition);
  // Each branch starts from the unwind target in force before it; the else branch's stays.
  GoRootCvm* before = unwindTarget_;
  GoBuildValue whenTrue = GenerateValue(condition->next);
  unwindTarget_ = before;
  GoBuildValue whenFalse = GenerateValue(condition->next->next);
  PaType* type = ConditionalType(operation, whenTrue, whenFalse);
  return builder_->Conditional(type, std::move(test), std::move(whenTrue), std::move(whenFalse));
}

GoBuildValue Il2cvm::GenerateConditionalWithMarkedComma(expr_node* operation) {
  expr_node* condition = first_operand(operation);
  PaType* type = Il2cvmTypeOf(operation);
  const bool hasValue = !type->AsVoid();
  std::vector<GoBuildValue>* saved = side_;
  std::vector<GoBuildValue> leading;
  side_ = &leading;
  GoBuildValue test = GenerateOperand(condition);
  GoRootCvm* before = unwindTarget_;
  std::vector<GoBuildValue> trueSide;
  side_ = &trueSide;
  GoBuildValue whenTrue = GenerateExpr(condition->next, hasValue);
  GoRootCvm* afterTrue = unwindTarget_;
  unwindTarget_ = before;
  std::vector<GoBuildValue> falseSide;
  side_ = &falseSide;
  GoBuildValue whenFalse = GenerateExpr(condition->next->next, hasValue);
  side_ = saved;
  // A target only the then branch changed stays in force after the conditional.
  if (unwindTarget_ == before) unwindTarget_ = afterTrue;
  PaType* shiftCount = PaShiftCountType();
  GoBuildValue trueStatement = hasValue ? builder_->IntConstant(0, shiftCount) : std::move(whenTrue);
  GoBuildValue falseStatement = hasValue ? builder_->IntConstant(0, shiftCount) : std::move(whenFalse);
  side_->push_back(builder_->Conditional(PaVoidTypeOf(),
                                         FoldSide(std::move(leading), builder_->CloneValue(test.node)),
                                         FoldSide(std::move(trueSide), std::move(trueStatement)),
                                         FoldSide(std::move(falseSide), std::move(falseStatement))));
  if (hasValue) {
    PaType* valueType = ConditionalType(operation, whenTrue, whenFalse);
    return builder_->Conditional(valueType, std::move(test), std::move(whenTrue), std::move(whenFalse));
  }
  return builder_->Convert(builder_->IntConstant(0, shiftCount), type);
}

// The marks exception lowering leaves in the code: cleanup states change the unwind target,
// handlers switch calls to the rethrow landing and back, a cleanup mark makes its entry's
// conditional cleanup due, an expression with cleanup runs the cleanup when its protected
// expression throws; leaving a try statement puts in force what is around it; the routine's
// region marks need nothing here.
GoBuildValue Il2cvm::GenerateLoweredConstruct(expr_node* expression) {
  switch (expression->lowered_eh.construct_kind) {
  case lek_region_start:
  case lek_region_end: return {};
  case lek_try_region_exit:
    LeaveTry(static_cast<try_record*>(expression->lowered_eh.word));
    return {};
  case lek_cleanup_state:
  case lek_cleanup_state_restored: {
    // The mark names the innermost destruction entry in effect; none: the routine level.
    auto entry = static_cast<dynamic_init*>(expression->lowered_eh.word);
    SetUnwindTarget(entry ? entry->exception_record : nullptr);
    return {};
  }
  case lek_handler_entered:
    callLanding_ = true;
    return {};
  case lek_rethrow_landing_calls:
    callLanding_ = false;
    return {};
  case lek_cleanup_tracked: {
    // The mark names the destruction entry whose conditional cleanup is now due.
    auto entry = static_cast<dynamic_init*>(expression->lowered_eh.word);
    if (entry && entry->exception_record) cleanupSet_.insert(entry->exception_record);
    return {};
  }
  case lek_expression_with_cleanup:
    return GenerateExpressionWithCleanup(expression->lowered_eh.operands[0], expression->lowered_eh.operands[1]);
  default: Il2cvmInternalError("Il2cvm - GenerateExpr", "Unexpected lowered eh construct kind");
  }
}

GoBuildValue Il2cvm::GenerateExpressionWithCleanup(expr_node* protectedExpression, expr_node* cleanup) {
  // Where nothing unwinds, an exception cannot reach the cleanup.
  if (!unwindTarget_ || !cleanup) return GenerateValue(protectedExpression);
  statement_entry statement{};
  statement.start_position = statement.end_position = statement.third_position = null_source_position;
  statement.kind_position = null_source_position;
  statement.kind = stmk_expression;
  statement.flags = stmf_position_less;
  statement.expr = cleanup;
  GoRootCvm* outer = unwindTarget_;
  unwindTarget_ = MakeLanding(&statement, outer);
  GoBuildValue value = GenerateValue(protectedExpression);
  unwindTarget_ = outer;
  return value;
}
