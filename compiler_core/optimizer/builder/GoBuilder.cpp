// The IR builder's function set-up and end, leaves, calls, statements and debug blocks.
// Operators and conversions are in GoBuilderOperators.cpp.
#include "compiler_core/optimizer/builder/GoBuilder.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/scopes/GoScope.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The type of the vptr field `offset` bytes into the class: a field the front end made as the
// vptr at that offset, or one found in the base-class subobject the offset falls into.
PaType* VptrFieldType(PaType& structure, uint64_t offset) {
  // Fields that start beyond the offset cannot hold it and are skipped. For a base the search
  // repeats with the offset made relative to it: looking for 24 in a class whose base starts at 16
  // looks for 8 inside that base. A base that yields nothing does not end the search, and null
  // means that no vptr field lies at the offset.
  std::unique_ptr<PaFieldIterator> field(structure.FieldsBegin());
  // Next takes over the iterator it is given, so the pointer is released to it and the answer
  // becomes the new owned one.
  for (; field; field.reset(PaFieldIterator::Next(field.release()))) {
    const uint64_t fieldOffset = field->ByteOffset();
    if (offset < fieldOffset) continue;
    if (field->IsVptrField()) {
      if (offset == fieldOffset) return field->FieldType();
      continue;
    }
    PaType* base = structure.BaseClassOfField(field->Field(), nullptr, nullptr);
    if (PaType* found = base ? VptrFieldType(*base, offset - fieldOffset) : nullptr) return found;
  }
  return nullptr;
}

}  // namespace

void GoBuildArgs::Add(GoBuildValue&& argument) {
  // Slots fill from the back: with three slots the first argument lands in 2, the second in 1 and
  // the third in 0. Reaching 0 means all are taken, so one more would step below the first slot.
  // The side statements are still merged in the order the arguments are added.
  if (next_ == 0) FatalGeneralError("GoBuildArgs: more arguments than slots");
  slots_[--next_] = argument.node;
  value_.Merge(std::move(argument));
}

void GoBuildAsmOperands::Add(GoBuildValue&& value, const GoAsmOperand& operand) {
  values_.Add(std::move(value));
  // Add must come first, since LastFilled names the slot it has just used. Value and operand
  // description thus share one index, which AsmStatement relies on.
  operands_[values_.LastFilled()] = operand;
}

GoBuilder::GoBuilder(PaSymbol* function, const DiSourceRange& start, const DiSourceRange& blockRange,
                     GoModuleBuilder& module, PaSymbol* blockKey)
    : function_(function), module_(module), routine_(std::make_unique<GoFunctionImpl>(function)), maker_(routine_.get()),
      functionBlock_(module.FunctionBlockFor(blockRange, blockKey ? blockKey : function)),
      begin_(new DiFuncBeginStatement(start)), rootScope_(GoScope::NewRoot()) {
  // The entry root is made around its sync node, and body_ starts with it and its debug statement.
  // Everything Finish appends therefore follows the entry.
  GoSyncConcreteCvm* sync = maker_.MakeSync(begin_);
  entry_ = maker_.MakeEnter(sync);
  body_.AppendStatementRoot(entry_, sync, begin_);
}

GoBuilder::~GoBuilder() = default;

void GoBuilder::Finish(GoBuildList&& body, std::unique_ptr<GoEntryRecord> record) {
  entry_->SetEntryRecord(std::move(record));
  DiBlockMaps& maps = module_.Debug().BlockMaps();
  maps.statementBlocks[begin_] = functionBlock_;
  maps.functionBlocks[function_] = functionBlock_;
  begin_->SetFunctionBlock(functionBlock_);
  // Since body_ already holds begin_ as a debug statement, calls still waiting in a body without
  // statements of its own are settled on begin_ here.
  body_.AppendList(std::move(body));
}

void GoBuilder::RegisterParameter(PaSymbol* parameter) {
  // The order of registration matters: ForwardCall passes the parameters on in this order.
  parameters_.push_back(parameter);
  maker_.LookupVariable(parameter);
}

GoScopeState GoBuilder::FunctionScope() {
  GoScopeState state;
  state.block = functionBlock_;
  // The scope stays owned by the builder; the state only points to it and must not be used after
  // the builder is gone.
  state.accessScope = rootScope_.get();
  return state;
}

namespace {

GoBuildValue Leaf(GoExprCvm* node) {
  GoBuildValue value;
  value.node = node;
  return value;
}

}  // namespace

GoBuildValue GoBuilder::Constant(const SsValue& value, PaType* type) { return Leaf(maker_.CreateConst(value, type)); }

GoBuildValue GoBuilder::IntConstant(int64_t value, PaType* type) { return Leaf(maker_.MakeConst(value, type)); }

namespace {

// The address of an automatic variable is a frame address to the code generator; any other
// data (statics, constants) has a fixed one.
uint8_t AutomaticFlag(const PaSymbol* symbol) {
  const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  return data && data->IsAutomatic() ? 1 : 0;
}

}  // namespace

GoBuildValue GoBuilder::SymbolAddress(PaSymbol* variable, PaType* pointerType) {
  return Leaf(maker_.MakeSymbolAddr(variable, pointerType, AutomaticFlag(variable)));
}

GoBuildValue GoBuilder::VariableAddress(GoVar* variable, PaType* pointerType) {
  return Leaf(maker_.MakeVarAddr(variable, pointerType));
}

GoBuildValue GoBuilder::FunctionAddress(PaSymbol* function, PaType* type) {
  return Leaf(maker_.MakeFuncAddr(function, type));
}

// Only the node is copied. The new value has no side statements or waiting calls, so those of the
// original stay with the original and run once.
GoBuildValue GoBuilder::CloneValue(const GoExprCvm* node) { return Leaf(node->Clone(maker_)); }

GoBuildValue GoBuilder::VariableValue(PaSymbol* variable, PaType* type) {
  // The address is typed as an lvalue use of the variable types it, so both name one place.
  GoExprCvm* address = maker_.MakeSymbolAddr(variable, variable->Type()->PointerToAsIs(), AutomaticFlag(variable));
  return Leaf(maker_.MakeLoad(type, address, nullptr));
}

GoBuildValue GoBuilder::Conditional(PaType* type, GoBuildValue&& condition, GoBuildValue&& whenTrue,
                                    GoBuildValue&& whenFalse) {
  // Both arms go under one alternatives node, and the test node takes the condition and that pair.
  // Side statements join in the order condition, true arm, false arm, ahead of the whole value;
  // only the nodes themselves sit under the test.
  GoExprCvm* pair = maker_.MakeBinaryTyped(go_alternatives, type, whenTrue.node, whenFalse.node);
  GoBuildValue result;
  result.node = maker_.MakeQMark(0, condition.node, pair);
  result.Merge(std::move(condition));
  result.Merge(std::move(whenTrue));
  result.Merge(std::move(whenFalse));
  return result;
}

GoBuildValue GoBuilder::StatementExpression(PaType* type, GoBuildList&& list) {
  GoRootCvm* last = list.roots.Last();
  GoExprCvm* value = nullptr;
  // The value of the list is the expression of its last root, whether that is a plain expression
  // or a return value. An empty list, a last root of another kind, or an asm there gives no value,
  // and a constant 0 stands in.
  const bool expressionRoot = last && (last->Kind() == go_root_expr || last->Kind() == go_return_value);
  if (expressionRoot && last->AsRootExpr(go_any_kind)->Expr() && last->AsRootExpr(go_any_kind)->Expr()->Kind() != go_asm) {
    list.roots.TakeLast();
    value = last->AsRootExpr(go_any_kind)->Expr();
    // The expression has to leave its root before the root is deleted, because it goes on living
    // under the new node.
    value->Detach();
    delete last;
  } else {
    value = maker_.MakeConst(0, PaBoolType());
  }
  GoBuildValue result;
  // The head is read only now, after TakeLast: when the value's root was the only one, the chain
  // is empty and the head is null.
  result.node = maker_.MakeStmtExpr(type, list.roots.Head(), value);
  result.pendingCalls = std::move(list.pendingCalls);
  return result;
}

GoBuildList GoBuilder::VolatileEvaluation(GoBuildValue&& value) {
  GoExprCvm* use = maker_.MakeBinaryTyped(go_volatile_use, value.node->Type(), value.node, nullptr);
  value.node = use;
  // With an empty range, a debug statement is made only if the value has calls waiting for one.
  return ExpressionStatement(std::move(value), DiSourceRange(), di_undefined);
}

// Calls.

GoBuildValue GoBuilder::Call(PaType* functionType, PaType* resultType, GoBuildValue&& callee, GoBuildArgs&& arguments,
                             DiCallPoint* callPoint, const GoCallExtras& extras) {
  GoExprCvm* chain = maker_.MakeLeaf();
  // Slots run from the last argument to the first, so the first ends up outermost. For f(a, b) the
  // slots hold b, a and the chain becomes ((leaf, b), a).
  for (GoExprCvm* argument : arguments.Slots()) chain = maker_.MakeBinary48(chain, argument);
  GoBuildValue result;
  result.node = maker_.MakeFCall(functionType, resultType, callee.node, chain, callPoint, extras.callees, nullptr,
                                 nullptr, extras.attribute, extras.landing, extras.exceptionRecord);
  // The call point cannot be tied to a statement yet, so it waits in the value until MakeStatement
  // or a list settles it. Without a call point nothing waits for this call itself, though calls
  // inside the callee or the arguments still do.
  if (callPoint) result.pendingCalls.push_back(callPoint);
  result.Merge(std::move(callee));
  result.Merge(std::move(arguments.Value()));
  return result;
}

GoBuildValue GoBuilder::DirectCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                                   GoBuildArgs&& arguments, PaSymbol* calledFunction, PaSymbol* created,
                                   const DiSourceRange& range, const GoCallExtras& extras) {
  DiCallPoint* point = DiCallPointConcrete::Create(range, di_call_direct, calledFunction, created);
  return Call(functionType, resultType, std::move(callee), std::move(arguments), point, extras);
}

GoBuildValue GoBuilder::IndirectCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                                     GoBuildArgs&& arguments, PaType* calledPointer, const DiSourceRange& range,
                                     const GoCallExtras& extras) {
  // An indirect call has no function symbol to name, so its call point records the type of the
  // called pointer instead.
  DiCallPoint* point = DiCallPointConcrete::Create(range, di_call_indirect, calledPointer);
  return Call(functionType, resultType, std::move(callee), std::move(arguments), point, extras);
}

GoBuildValue GoBuilder::PlainCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                                  GoBuildArgs&& arguments, const GoCallExtras& extras) {
  return Call(functionType, resultType, std::move(callee), std::move(arguments), nullptr, extras);
}

GoBuildValue GoBuilder::VirtualCallThrough(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                                           GoBuildArgs&& arguments, PaSymbol* calledFunction,
                                           const DiSourceRange& range, const GoCallExtras& extras) {
  // The callee address is already computed by the caller, so the node is an ordinary call; only
  // the call point marks it as virtual. VirtualCall, by contrast, builds a node from the vptr
  // offset and table index.
  DiCallPoint* point = DiCallPointConcrete::Create(range, di_call_virtual, calledFunction);
  return Call(functionType, resultType, std::move(callee), std::move(arguments), point, extras);
}

GoBuildValue GoBuilder::VirtualCall(uint64_t vptrOffset, int32_t vtableIndex, PaType* functionType,
                                    PaType* resultType, GoBuildArgs&& arguments, PaSymbol* calledFunction,
                                    const DiSourceRange& range, const GoCallExtras& extras) {
  DiCallPoint* point = DiCallPointConcrete::Create(range, di_call_virtual, calledFunction);
  if (arguments.Slots().empty()) FatalGeneralError("GoBuilder::VirtualCall: a call without its object pointer");
  // The object pointer must be the first argument added. Slots fill from the back, so it is found
  // in the last one.
  PaType* objectPointer = arguments.Slots().back()->Type();
  PaType* vptrType = nullptr;
  // The offset is narrowed to 32 bits for the node below, so larger ones are not looked up and end
  // in the fatal error, as does a first argument that is not a pointer.
  if (vptrOffset < (uint64_t(1) << 32) && objectPointer->AsPointer())
    vptrType = VptrFieldType(*objectPointer->PointedToType(), vptrOffset);
  if (!vptrType) FatalGeneralError("GoBuilder - vptr field not found");
  GoExprCvm* chain = maker_.MakeLeaf();
  for (GoExprCvm* argument : arguments.Slots()) chain = maker_.MakeBinary48(chain, argument);
  GoBuildValue result;
  result.node = maker_.MakeVCall(static_cast<int32_t>(vptrOffset), vptrType->PointedToType(), vtableIndex,
                                 functionType, resultType, chain, point, extras.callees, nullptr, extras.attribute,
                                 extras.landing, extras.exceptionRecord);
  result.pendingCalls.push_back(point);
  result.Merge(std::move(arguments.Value()));
  return result;
}

GoBuildValue GoBuilder::ForwardCall(GoBuildValue&& callee, PaType* resultType, GoRootCvm* landing) {
  PaType* calleeType = callee.node->Type();
  // The callee may be given as a pointer to a function or as the function itself; both lead to the
  // function type.
  PaType* functionType = calleeType->AsPointer() ? calleeType->PointedToType() : calleeType;
  // There are exactly as many slots as registered parameters, so the loop fills every one. Each
  // argument is a fresh load of the parameter's current value.
  GoBuildArgs arguments(parameters_.size());
  for (PaSymbol* parameter : parameters_) arguments.Add(VariableValue(parameter, parameter->Type()));
  forwardingCall_ = true;
  GoCallExtras extras;
  extras.landing = landing;
  // No call point is passed, so the forwarded call itself never waits for a debug statement.
  return Call(functionType, resultType, std::move(callee), std::move(arguments), nullptr, extras);
}

// Statements.

GoBuildList GoBuilder::MakeStatement(GoRootCvm* root, const DiSourceRange& range, int32_t statementKind,
                                     GoCallPoints& pending, PaSymbol* created) {
  GoBuildList list;
  list.created = created;
  DiSimpleStatement* statement = nullptr;
  // A statement without a source position still needs one when calls wait for it.
  if (!range.IsEmpty() || !pending.empty()) {
    statement = new DiSimpleStatement(statementKind, range);
    // All waiting calls get this one statement, including those from side statements of the same
    // value. The list is cleared afterwards so that no later list settles them again.
    for (DiCallPoint* call : pending) call->SetStatement(statement);
    pending.clear();
  }
  if (statement)
    list.AppendStatementRoot(root, maker_.MakeSync(statement), statement);
  else
    list.roots.Append(root);
  list.SettleCalls(pending);
  return list;
}

GoBuildList GoBuilder::Statement(GoBuildValue&& value, GoRootCvm* root, const DiSourceRange& range,
                                 int32_t statementKind, PaSymbol* created) {
  GoBuildList list;
  // Side statements go in front of the root because the root uses what they compute. Loops depend
  // on this order too: a condition's side statements come right before its test and are repeated
  // with it.
  list.roots.Append(std::move(value.side));
  list.AppendList(MakeStatement(root, range, statementKind, value.pendingCalls, created));
  return list;
}

GoBuildList GoBuilder::ExpressionStatement(GoBuildValue&& value, const DiSourceRange& range, int32_t statementKind,
                                           PaSymbol* created) {
  // The root is built while the node can still be read from the value, before the value is handed
  // on.
  GoRootCvm* root = maker_.MakeRootExpr(value.node);
  return Statement(std::move(value), root, range, statementKind, created);
}

GoBuildList GoBuilder::PlainExpression(GoBuildValue&& value) {
  GoBuildList list;
  list.roots.Append(std::move(value.side));
  list.roots.Append(maker_.MakeRootExpr(value.node));
  // No debug statement is made here, so the calls stay waiting. The list that takes this one
  // settles them on its last statement, or keeps them waiting if it has none.
  list.pendingCalls = std::move(value.pendingCalls);
  return list;
}

GoBuildList GoBuilder::AsmStatement(const GoAsmRecord* record, GoBuildAsmOperands&& operands,
                                    const DiSourceRange& range) {
  GoExprCvm* chain = maker_.MakeAsmListEnd();
  for (size_t i = 0; i < operands.Slots().size(); ++i) {
    GoExprCvm* value = operands.Slots()[i];
    const GoAsmOperand& operand = operands.Operands()[i];
    // An output operand is given by its address, so the operand's type is what that address points
    // to. An input has the type of its value, and an operand without a value has none.
    PaType* type = !value ? nullptr : operand.output ? value->Type()->PointedToType() : value->Type();
    chain = maker_.MakeAsmArg(type, chain, value, operand);
  }
  // The merged operands carry only side statements and waiting calls, so the asm node is put in
  // before this becomes a statement.
  GoBuildValue statement = std::move(operands.Value());
  statement.node = maker_.MakeAsm(record, chain);
  GoRootCvm* root = maker_.MakeRootExpr(statement.node);
  return Statement(std::move(statement), root, range, di_assembly);
}

GoBuildList GoBuilder::Label(uint8_t labelFlag) {
  GoBuildList list;
  list.roots.Append(maker_.MakeLabel(labelFlag));
  return list;
}

GoBuildList GoBuilder::Goto(GoRootCvm* label, const DiSourceRange& range) {
  return Statement(GoBuildValue(), maker_.MakeJump(label), range, di_goto);
}

GoBuildList GoBuilder::If(GoBuildValue&& condition, bool endLabel, GoBuildList&& thenList, GoBuildList* elseList,
                          const DiSourceRange& statementRange) {
  // With both arms and an end label the layout is: test, then-arm, jump to afterElse, afterThen,
  // else-arm, afterElse. Without an else-arm it shrinks to test, then-arm, afterThen. If there is
  // an else-arm but endLabel is false, no jump is made over it, so control that reaches the end of
  // the then-arm runs on into the else-arm.
  GoLabelCvm* afterThen = maker_.MakeLabel(0);
  GoLabelCvm* afterElse = elseList && endLabel ? maker_.MakeLabel(0) : nullptr;
  GoRootCvm* test = maker_.MakeJumpOfKind(go_jump_if_false, afterThen, condition.node);
  GoBuildList list = Statement(std::move(condition), test, statementRange, di_if);
  list.AppendList(std::move(thenList));
  if (afterElse) list.roots.Append(maker_.MakeJump(afterElse));
  list.roots.Append(afterThen);
  if (elseList) {
    list.AppendList(std::move(*elseList));
    // Without an end label this is null, which Append ignores.
    list.roots.Append(afterElse);
  }
  return list;
}

GoLabelCvm* GoBuilder::LoopHead(uint32_t unroll, const DiSourceRange& range) {
  GoLabelCvm* head = maker_.MakeLabel(0);
  if (unroll != 0) head->SetPragma(std::make_unique<GoPragmaUnroll>(unroll, range));
  return head;
}

GoBuildList GoBuilder::While(GoBuildValue&& condition, GoBuildList&& body, const DiSourceRange& range,
                             uint32_t unroll) {
  GoLabelCvm* head = LoopHead(unroll, range);
  GoLabelCvm* exit = maker_.MakeLabel(0);
  GoRootCvm* test = maker_.MakeJumpOfKind(go_jump_if_false, exit, condition.node);
  GoBuildList list;
  list.roots.Append(head);
  // The condition comes after the head label, so the jump back at the end of the body evaluates it
  // again with its side statements. A false result goes to the exit label, past that jump.
  list.AppendList(Statement(std::move(condition), test, range, di_while));
  list.AppendList(std::move(body));
  list.roots.Append(maker_.MakeJump(head));
  list.roots.Append(exit);
  return list;
}

GoBuildList GoBuilder::DoWhile(GoBuildValue&& condition, GoBuildList&& body, const DiSourceRange& range,
                               uint32_t unroll) {
  GoLabelCvm* head = LoopHead(unroll, range);
  // The test jumps back to the head while the condition is true and falls through otherwise, so no
  // exit label is needed. The body runs before the first test. No label is made in front of the
  // condition either, so a jump to it needs one at the end of the body.
  GoRootCvm* test = maker_.MakeJumpOfKind(go_jump_if_true, head, condition.node);
  GoBuildList list;
  list.roots.Append(head);
  list.AppendList(std::move(body));
  list.AppendList(Statement(std::move(condition), test, range, di_do_while));
  return list;
}

GoBuildList GoBuilder::For(GoBuildValue* initialisation, GoBuildValue&& condition, GoBuildValue* increment,
                           GoBuildList&& body, const GoForRanges& ranges, uint32_t unroll) {
  GoBuildList list;
  // This goes in before the head label, so it runs once and not on each pass.
  if (initialisation)
    list.AppendList(ExpressionStatement(std::move(*initialisation), ranges.initialisation, di_for_init));
  GoLabelCvm* head = LoopHead(unroll, ranges.statement);
  GoLabelCvm* exit = maker_.MakeLabel(0);
  list.roots.Append(head);
  // A loop without a condition runs until it is left by a jump.
  if (condition.node) {
    GoRootCvm* test = maker_.MakeJumpOfKind(go_jump_if_false, exit, condition.node);
    list.AppendList(Statement(std::move(condition), test, ranges.condition, di_for_cond));
  }
  list.AppendList(std::move(body));
  // The update follows the body and precedes the jump back, so the condition sees its result. No
  // label is made before it, so a body that wants to jump to the update must end with its own
  // label.
  if (increment) list.AppendList(ExpressionStatement(std::move(*increment), ranges.increment, di_for_update));
  list.roots.Append(maker_.MakeJump(head));
  list.roots.Append(exit);
  return list;
}

GoBuildList GoBuilder::Switch(GoBuildValue&& selector, GoRootCvm* defaultLabel, GoBuildList&& body,
                              const DiSourceRange& range) {
  // A switch without a default gets a label at the end of its body, so a selector that matches
  // nothing skips the whole body. When the caller passes a label, it has to be placed by the
  // caller, since it is not appended here.
  if (!defaultLabel) {
    defaultLabel = maker_.MakeLabel(0);
    body.roots.Append(defaultLabel);
  }
  GoRootCvm* root = maker_.MakeSwitch(defaultLabel, selector.node);
  GoBuildList list = Statement(std::move(selector), root, range, di_switch);
  list.AppendList(std::move(body));
  return list;
}

GoBuildList GoBuilder::Return(GoBuildValue* value, const DiSourceRange& range) {
  if (!value) return Statement(GoBuildValue(), maker_.MakeLeave(2), range, di_return);
  GoRootCvm* root = maker_.MakeReturnValue(value->node);
  GoBuildList list = Statement(std::move(*value), root, range, di_return);
  // The return value's root carries the debug statement; the leave after it is a bare root without
  // one.
  list.roots.Append(maker_.MakeLeave(2));
  return list;
}

GoBuildList GoBuilder::Leave(int32_t leaveKind) {
  // With an empty range and no waiting calls, MakeStatement makes no debug statement, so the
  // result is just the leave root.
  return Statement(GoBuildValue(), maker_.MakeLeave(leaveKind), DiSourceRange(), di_return);
}

GoBuildList GoBuilder::ExceptionSwitch(bool tryStatement, bool fallThrough, const DiSourceRange& range,
                                       GoBuildList&& regions, GoBuildList&& handlers) {
  GoBuildList list =
      Statement(GoBuildValue(), maker_.MakeExceptionSwitch(tryStatement, fallThrough), range, di_switch);
  // The regions follow the switch root directly and the handlers come last, all in one flat list.
  list.AppendList(std::move(regions));
  list.AppendList(std::move(handlers));
  return list;
}

GoBuildList GoBuilder::Append(GoBuildList&& first, GoBuildList&& second) {
  // If both lists create a symbol, the one from the first is kept.
  first.AppendList(std::move(second));
  return std::move(first);
}

void GoBuilder::AddToScope(GoScopeState& scope, GoBuildList&& list) {
  // A list without roots is ignored as a whole, so the symbol pending in the scope stays pending.
  if (!list.HasRoots()) return;
  const size_t before = scope.list.statements.size();
  PaSymbol* created = list.created;
  scope.list.AppendList(std::move(list));
  // Only the newly joined statements are entered in the block. If the scope had 3 and the list
  // brings 2, these are indexes 3 and 4; the earlier ones were entered when they arrived.
  for (size_t i = before; i < scope.list.statements.size(); ++i) scope.block->AddStatement(scope.list.statements[i]);
  if (before < scope.list.statements.size()) {
    if (auto* simple = dynamic_cast<DiSimpleStatement*>(scope.list.statements[before]))
      simple->SetCreatedSymbol(scope.pendingCreated);
  }
  scope.pendingCreated = created;
}

// Debug blocks.

GoScopeState GoBuilder::InnerBlock(const DiSourceRange& range, uint32_t scopeNumber, GoScopeState& parent,
                                   const void* key) {
  GoScopeState state;
  // The new block and access scope hang below the parent's, but the statement list starts empty
  // and nothing here joins it to the parent's list.
  state.block = module_.InnerBlockFor(range, scopeNumber, parent.block, key);
  state.accessScope = parent.accessScope->NewChild();
  return state;
}

void GoBuilder::DeclareSymbol(GoScopeState& scope, PaSymbol* symbol) { scope.block->AddSymbol(symbol); }

void GoBuilder::DeclareType(GoScopeState& scope, PaType* type) { scope.block->AddType(type); }

void GoBuilder::DeclareParameter(GoScopeState& scope, PaSymbol* parameter) {
  DiFunctionBlock* block = scope.block->AsFunctionBlock();
  // Parameters belong to the function's own block. A state from FunctionScope meets this; any
  // block that is not a function block stops the build here.
  if (!block) FatalGeneralError("GoBuilder: a parameter declared outside the function block");
  block->AddParameter(parameter);
}
