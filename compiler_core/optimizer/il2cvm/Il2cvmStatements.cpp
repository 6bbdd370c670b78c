// Lowered statements become builder statement lists: expressions, selection and loops,
// jumps and labels, switches with their case tables, blocks with their debug blocks, returns,
// declarations, computed gotos. Each statement's range goes with its builder call.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// Register variables reach the conversion only when lowering has not made them automatic.
constexpr uint8_t kRegisterStorage = 5;

[[noreturn]] void StatementKindNotHandled() {
  Il2cvmInternalError("Il2cvm - GenerateStatement", "Statement kind NYI");
}

// The table of the switch a list built by GoBuilder::Switch opens with (after the selector's
// side statements).
GoSwitchTable& SwitchTableOf(const GoBuildList& list) {
  GoRootCvm* root = list.roots.Head();
  do {
    if (GoSwitchCvm* node = root->AsSwitch()) return *node->Table();
    root = root->Next();
  } while (root != list.roots.Head());
  FatalGeneralError("Il2cvm: a switch list without a switch");
}

block_record* BlockOf(const statement_entry* statement) { return static_cast<block_record*>(statement->part_b); }

}  // namespace

DiSourceRange Il2cvm::StatementRange(const statement_entry* statement) {
  if (statement->flags & stmf_position_less) return {};
  return pa_source_range(&statement->start_position, &statement->end_position);
}

void Il2cvm::GenerateBody(il_scope* body, GoScopeState& state) {
  scope_ = &state;
  if (LocalsAreStatic(routine_)) MakeLocalsStatic(body);
  NumberStaticTableLabels(body);
  GoBuildList list;
  statement_entry* block = body->statement;
  GenerateBlock(block ? static_cast<statement_entry*>(block->part_a) : nullptr, true, body, list);
  RegisterScopeEntities(body, state);
  builder_->AddToScope(state, std::move(list));
  scope_ = nullptr;
}

void Il2cvm::GenerateBlock(statement_entry* first, bool topLevel, il_scope* scope, GoBuildList& list) {
  size_t leftBefore = leftTries_.size();
  for (statement_entry* statement = first; statement; statement = statement->next) {
    if (statement->flags & stmf_has_temporaries) {
      for (temp_use_node* node = statement_temporaries(statement); node; node = node->next)
        list.AppendList(GenerateLocalDeclaration(node->variable));
    } else if (statement->links[3]) {
      assertion_failed("Il2cvm::GenerateBlock:", "a statement keeps temporaries without the mark that says so");
    }
    if (statement->kind == stmk_expression && (statement->flags & stmf_position_less)) {
      GoBuildValue value = GenerateValue(statement->expr);
      if (value.node) list.AppendList(builder_->PlainExpression(std::move(value)));
      continue;
    }
    list.AppendList(GenerateStatementAt(statement, topLevel || statement->next));
  }
  // A try statement left in this block (on the way to a jump or return) is in force again
  // after it: what follows is reached by a label inside the try statement.
  if (leftTries_.size() > leftBefore) {
    LeftTry& left = leftTries_[leftBefore];
    unwindTarget_ = left.unwindTarget;
    rethrowInForce_ = left.rethrowInForce;
    callLanding_ = left.callLanding;
    enclosingLists_ = std::move(left.enclosingLists);
    leftTries_.resize(leftBefore);
  }
  if (scope && scope->kind == sk_function_body) AppendComputedGotoDispatch(list);
}

GoBuildList Il2cvm::GenerateStatementAt(statement_entry* statement, bool topLevel) {
  if (!statement) return {};
  return GenerateStatement(statement, topLevel, StatementRange(statement));
}

GoBuildList Il2cvm::GenerateStatement(statement_entry* statement, bool topLevel, const DiSourceRange& range) {
  switch (statement->kind) {
  case stmk_expression: return GenerateExpressionStatement(statement, range);
  case stmk_if: return GenerateIf(statement, topLevel, range);
  case stmk_while:
  case stmk_do: {
    GoBuildList body = GenerateStatementAt(static_cast<statement_entry*>(statement->part_a), true);
    GoBuildValue condition = GenerateValue(statement->expr);
    if (statement->kind == stmk_while)
      return builder_->While(std::move(condition), std::move(body), range, statement->unroll_count);
    return builder_->DoWhile(std::move(condition), std::move(body), range, statement->unroll_count);
  }
  case stmk_goto: return builder_->Goto(LabelFor(static_cast<label_entry*>(statement->part_a)), range);
  case stmk_label: {
    GoBuildList list;
    list.roots.Append(LabelFor(static_cast<label_entry*>(statement->part_a)));
    return list;
  }
  case stmk_return: return GenerateReturn(statement, range);
  case stmk_block: {
    block_record* block = BlockOf(statement);
    return GenerateBlockStatement(static_cast<statement_entry*>(statement->part_a), topLevel,
                                  block ? block->scope : nullptr, range);
  }
  case stmk_for: return GenerateFor(statement, range);
  case stmk_case: return GenerateCaseLabel(statement);
  case stmk_switch: return GenerateSwitch(statement, range);
  case stmk_lowered_init: return GenerateInit(static_cast<dynamic_init*>(statement->part_a), range);
  case stmk_asm: return GenerateAsm(static_cast<asm_entry*>(statement->part_a), range);
  case stmk_try: return GenerateTry(statement, topLevel);
  case stmk_declaration: return GenerateDeclaration(statement);
  case stmk_computed_goto: {
    GoBuildList label = builder_->Label(0);
    GoRootCvm* root = label.roots.Head();
    computedGotos_.emplace_back(statement, root);
    return builder_->Goto(root, range);
  }
  case stmk_null: return {};
  default: StatementKindNotHandled();
  }
}

// A try block: the protected statement, whose calls unwind to the region label; there an
// exception switch picks the first handler whose catch type the exception matches (none: the
// exception goes on where the try's surroundings send it). Handlers run with calls unwinding
// to a landing that ends the catch before going on; every part ends at the continuation.
GoBuildList Il2cvm::GenerateTry(statement_entry* statement, bool topLevel) {
  auto record = static_cast<try_record*>(statement->part_a);
  GoRootCvm* continuation = nullptr;
  GoBuildList continuationList;
  if (topLevel) {
    continuationList = builder_->Label();
    continuation = continuationList.roots.Head();
  }
  GoBuildList region = builder_->Label(kInternalLabel);
  GoRootCvm* regionLabel = region.roots.Head();
  // A copy: a nested try pushes onto tries_ and may move its entries.
  const TryContext outer{record, unwindTarget_, rethrowInForce_, callLanding_, enclosingLists_.size()};

  tries_.push_back(outer);
  enclosingLists_.push_back(record->enclosing_list);
  unwindTarget_ = rethrowInForce_ = regionLabel;
  GoBuildList result = GenerateStatementAt(record->statement, true);
  if (continuation) result.AppendList(builder_->Goto(continuation, DiSourceRange()));
  unwindTarget_ = outer.outerTarget;
  rethrowInForce_ = outer.outerRethrow;

  struct Entry {
    PaSymbol* catchSymbol;
    uint8_t isReference;
    GoRootCvm* label;
  };
  std::vector<Entry> entries;
  GoBuildList handlers;
  GoRootCvm* handlerLanding = nullptr;
  bool catchAll = false;
  for (handler_entry* handler = record->handlers; handler; handler = handler->next) {
    callLanding_ = false;
    if (!handlerLanding && outer.outerTarget) handlerLanding = MakeLanding(handler->end_block, outer.outerTarget);
    unwindTarget_ = handlerLanding;
    rethrowInForce_ = handlerLanding;
    GoBuildList label = builder_->Label(kInternalLabel);
    variable_entry* caught = handler->variable;
    catchAll = catchAll || !caught;
    entries.push_back({caught ? VariableSymbolFor(handler->typeinfo_variable) : nullptr,
                       uint8_t(caught && is_reference_type(caught->type)), label.roots.Head()});
    handlers.AppendList(std::move(label));
    handlers.AppendList(GenerateStatementAt(handler->statement, true));
    if (continuation) handlers.AppendList(builder_->Goto(continuation, DiSourceRange()));
  }
  enclosingLists_.pop_back();
  tries_.pop_back();
  unwindTarget_ = outer.outerTarget;
  rethrowInForce_ = outer.outerRethrow;
  callLanding_ = outer.outerCallLanding;

  result.AppendList(std::move(region));
  GoBuildList dispatch = builder_->ExceptionSwitch(true, !catchAll, StatementRange(record->handlers->statement), {}, {});
  auto exceptionSwitch = static_cast<GoExceptionSwitchCvm*>(dispatch.roots.Last());
  for (const Entry& entry : entries) exceptionSwitch->AddHandler(entry.catchSymbol, entry.isReference, entry.label);
  if (!catchAll) exceptionSwitch->AddHandler(nullptr, 0, outer.outerTarget ? outer.outerTarget : RethrowLanding());
  dispatch.AppendList(std::move(handlers));
  result.AppendList(std::move(dispatch));
  if (continuation) result.AppendList(std::move(continuationList));
  return result;
}

GoBuildList Il2cvm::GenerateExpressionStatement(statement_entry* statement, const DiSourceRange& range) {
  GoBuildValue value = GenerateValue(statement->expr);
  if (!value.node) return {};
  return builder_->ExpressionStatement(std::move(value), range, di_expression);
}

GoBuildList Il2cvm::GenerateIf(statement_entry* statement, bool topLevel, const DiSourceRange& range) {
  GoBuildValue condition = GenerateValue(statement->expr);
  GoRootCvm* before = unwindTarget_;
  GoBuildList thenList = GenerateStatementAt(static_cast<statement_entry*>(statement->part_a), topLevel);
  unwindTarget_ = before;
  auto* elseStatement = static_cast<statement_entry*>(statement->part_b);
  if (!elseStatement) return builder_->If(std::move(condition), topLevel, std::move(thenList), nullptr, range);
  GoBuildList elseList = GenerateStatementAt(elseStatement, topLevel);
  return builder_->If(std::move(condition), topLevel, std::move(thenList), &elseList, range);
}

GoBuildList Il2cvm::GenerateFor(statement_entry* statement, const DiSourceRange& range) {
  auto* loop = static_cast<for_loop_record*>(statement->part_b);
  statement_entry* init = loop ? loop->init_statement : nullptr;
  GoBuildList before;
  GoBuildValue initialisation;
  if (init && init->kind == stmk_expression) {
    initialisation = GenerateValue(init->expr);
  } else if (init) {
    GenerateBlock(init, true, nullptr, before);
  }
  GoForRanges ranges;
  if (!range.IsEmpty()) {
    const source_position* headEnd = init ? &init->end_position : &statement->start_position;
    ranges.initialisation = pa_source_range(&statement->start_position, headEnd);
    ranges.statement = range;
    // A part that was not written has null positions and so an empty range.
    if (loop) {
      ranges.condition = pa_source_range(&loop->condition_start, &loop->condition_end);
      ranges.increment = pa_source_range(&loop->step_start, &loop->step_end);
    }
  }
  GoBuildValue condition = GenerateValue(statement->expr);
  GoBuildValue increment = GenerateValue(loop ? loop->step : nullptr);
  GoBuildList body = GenerateStatementAt(static_cast<statement_entry*>(statement->part_a), true);
  GoBuildList forList = builder_->For(initialisation.node ? &initialisation : nullptr, std::move(condition),
                                      increment.node ? &increment : nullptr, std::move(body), ranges,
                                      statement->unroll_count);
  before.AppendList(std::move(forList));
  return before;
}

GoBuildList Il2cvm::GenerateReturn(statement_entry* statement, const DiSourceRange& range) {
  if (returnLabel_) return ReturnFromExpansion(statement, range);
  if (!statement->expr) return builder_->Return(nullptr, range);
  GoBuildValue value = GenerateValue(statement->expr);
  return builder_->Return(&value, range);
}

// A return inside an expanded body ends the expansion, not the routine.
GoBuildList Il2cvm::ReturnFromExpansion(statement_entry* statement, const DiSourceRange& range) {
  GoBuildList list;
  GoBuildValue value = GenerateValue(statement->expr);
  if (value.node && returnTemporary_) {
    PaType* type = returnType_;
    const int32_t code = type->AsStructure() ? go_binary_store : go_binary_assign;
    GoBuildValue store = builder_->BinaryOp(code, type, builder_->CloneValue(returnTemporary_), std::move(value));
    list.AppendList(builder_->ExpressionStatement(std::move(store), range, di_return));
  } else if (value.node) {
    list.AppendList(builder_->ExpressionStatement(std::move(value), range, di_return));
  }
  list.AppendList(builder_->Goto(returnLabel_, list.roots.Head() ? DiSourceRange() : range));
  return list;
}

GoBuildList Il2cvm::GenerateBlockStatement(statement_entry* first, bool topLevel, il_scope* scope,
                                           const DiSourceRange& range) {
  GoBuildList list;
  if (!scope && (range.IsEmpty() || !first)) {
    GenerateBlock(first, topLevel, nullptr, list);
    return list;
  }
  GoScopeState* parent = scope_;
  // A block without a scope of its own is known by its first statement.
  const void* key = scope ? static_cast<const void*>(scope) : static_cast<const void*>(first);
  GoScopeState state = builder_->InnerBlock(range, blockCounter_++, *parent, key);
  scope_ = &state;
  if (scope && !returnLabel_ && LocalsAreStatic(routine_)) MakeLocalsStatic(scope);
  GenerateBlock(first, topLevel, scope, list);
  if (scope) RegisterScopeEntities(scope, state);
  builder_->AddToScope(state, std::move(list));
  scope_ = parent;
  // The block owns its debug statements now; the enclosing block must not take them too.
  state.list.statements.clear();
  return std::move(state.list);
}

// The scope's static variables become data objects, and what it declares goes into its block.
void Il2cvm::RegisterScopeEntities(il_scope* scope, GoScopeState& state) {
  // The static objects of a body expanded in place are its own routine's, queued with it.
  if (!returnLabel_) RegisterDataObjects(scope, module_, literals_);
  for (variable_entry* variable = scope->variables; variable; variable = variable->next)
    builder_->DeclareSymbol(state, VariableSymbolFor(variable));
  for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
    if (variable->header.name) builder_->DeclareSymbol(state, VariableSymbolFor(variable));
  for (type_entry* type = scope->types; type; type = type->next) {
    if (type->kind == tk_typeref && type->header.name)
      builder_->DeclareSymbol(state, TypedefSymbolFor(type));
    else
      builder_->DeclareType(state, pa_type_for(type));
  }
  for (label_entry* label = scope->labels; label; label = label->next)
    if (label->header.name) builder_->DeclareSymbol(state, LabelSymbolFor(label));
}

GoBuildList Il2cvm::GenerateLocalDeclaration(variable_entry* variable) {
  PaSymbol* symbol = VariableSymbolFor(variable);
  GoBuildList list = builder_->VolatileEvaluation(builder_->SymbolAddress(symbol, symbol->Type()->PointerToAsIs()));
  list.created = symbol;
  return list;
}

GoBuildList Il2cvm::GenerateDeclaration(statement_entry* statement) {
  GoBuildList list;
  for (auto* entity = static_cast<declared_entity*>(statement->part_a); entity; entity = entity->next) {
    if (entity->entry_kind != pa_entry_variable) continue;
    auto* variable = static_cast<variable_entry*>(entity->entity);
    if (variable->storage_kind == lsk_automatic || variable->storage_kind == kRegisterStorage)
      list.AppendList(GenerateLocalDeclaration(variable));
  }
  return list;
}

GoRootCvm* Il2cvm::LabelFor(label_entry* label) {
  GoRootCvm*& root = labels_[label];
  if (!root) root = builder_->Label(0).roots.Head();
  return root;
}

GoBuildList Il2cvm::GenerateCaseLabel(statement_entry* statement) {
  auto* entry = static_cast<case_entry*>(statement->part_a);
  GoBuildList label = builder_->Label(0);
  switches_[static_cast<statement_entry*>(statement->part_b)][entry] = label.roots.Head();
  return label;
}

GoBuildList Il2cvm::GenerateSwitch(statement_entry* statement, const DiSourceRange& range) {
  auto* record = static_cast<switch_record*>(statement->part_b);
  GoBuildList body = GenerateBlockStatement(static_cast<statement_entry*>(statement->part_a), true, nullptr, {});
  PaType* type = pa_type_for(statement->expr->type);
  GoBuildValue selector = GenerateValue(statement->expr);
  const std::map<case_entry*, GoRootCvm*>& labels = switches_[statement];
  GoRootCvm* defaultLabel = record->default_case ? labels.at(record->default_case) : nullptr;
  GoBuildList list = builder_->Switch(std::move(selector), defaultLabel, std::move(body), range);
  GoSwitchTable& table = SwitchTableOf(list);
  for (case_entry* entry = record->cases; entry; entry = entry->next) {
    if (!entry->value) continue;
    GoRootCvm* label = labels.at(entry);
    SsValue value = SsValue::Zero(*type->SsType());
    value.AssignText(integer_constant_to_text(entry->value).c_str());
    table.AddCase(value, label);
    if (!entry->upper_value) continue;
    SsValue upper = SsValue::Zero(*type->SsType());
    upper.AssignText(integer_constant_to_text(entry->upper_value).c_str());
    // A range whose bounds are reversed was refused by the front end; it stops at once here.
    while (value < upper) {
      value.Increment();
      table.AddCase(value, label);
    }
  }
  return list;
}

namespace {

// Label numbers are dispatched as unsigned int, found from the shift-count type upwards. The
// integer registries keep one type per width, so where short and int are equally wide (STM8)
// the chain holds unsigned int's twin in its place: reaching its width is reaching it.
PaType* ComputedGotoDispatchType() {
  PaType* unsignedInt = pa_type_for(cached_integer_type(ik_unsigned_int));
  PaType* type = PaShiftCountType();
  if (type->IsSigned()) type = type->UnsignedType();
  while (type && type->BasicTypeKind() != pa_unsigned_int && type->BitWidth() != unsignedInt->BitWidth())
    type = type->NextLargerInteger();
  if (!type) Il2cvmInternalError("Il2cvm - GenerateStatement", "No type for the computed goto dispatch");
  return unsignedInt;
}

}  // namespace

void Il2cvm::AppendComputedGotoDispatch(GoBuildList& list) {
  if (computedGotos_.empty()) return;
  PaType* type = ComputedGotoDispatchType();
  for (auto& [statement, label] : computedGotos_) {
    list.roots.Append(label);
    GoBuildValue target = builder_->Convert(GenerateValue(statement->expr), type);
    GoBuildList dispatch = builder_->Switch(std::move(target), nullptr, {}, {});
    GoSwitchTable& table = SwitchTableOf(dispatch);
    for (const auto& [entry, number] : computedGotoLabels_)
      table.AddCase(SsValue::FromU64(*type->SsType(), number), LabelFor(entry));
    list.AppendList(std::move(dispatch));
  }
}
