// The conversion of the front end's lowered IL into optimizer IR. The module side (the
// back-end entry, the module description, the data objects and literals of a scope, the
// typedef and macro records) is static; one converter object per routine holds what the
// statement, expression, constant and initializer conversions share while that routine is
// built. The IR is made through GoBuilder and collected by GoModuleBuilder.
#pragma once

#include "compiler_core/optimizer/builder/GoBuilder.h"
#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

class DiDebugStuff;
class GoModuleBuilder;
struct asm_entry;
struct case_entry;
struct constant_entry;
struct dynamic_init;
struct entry_list_element;
struct expr_node;
struct handler_list;
struct il_scope;
struct label_entry;
struct routine_entry;
struct statement_entry;
struct try_record;
struct variable_entry;

// Where a routine's calls unwind to when its body starts.
enum class Il2cvmUnwind { none, rethrow, leaveRoutine };

// What decides it; the routine mark is asked only when the rest leaves the choice open.
struct Il2cvmUnwindFacts {
  bool exceptions = false;
  bool cxaFinalize = false;
  bool specialEntry = false;
  bool nounwind = false;
};

// Literals and referenced variables, in the order the adapter created their symbols.
using Il2cvmSymbolSet = std::set<PaSymbol*, PaSymbolLess>;
using Il2cvmLiteralList = std::vector<PaSymbol*>;

class Il2cvm {
public:
  // Labels the conversion makes for itself are internal: no source position names them.
  static constexpr uint8_t kInternalLabel = 1;
  // Leave kinds of the landings.
  static constexpr int32_t kLeaveRoutine = 3;
  static constexpr int32_t kLeaveRethrow = 4;
  static constexpr int32_t kLeaveUnexpected = 5;

  // The back-end entry the main object installs in the front end.
  static void GenerateModule();
  // The same into another input than the optimizer's entry object.
  static void GenerateModuleFor(GoInput& input);
  static GoModuleInfo SetupModuleInfo(DiDebugStuff& debug);
  // Queues every variable of the scope that has static storage and a definition here.
  static void RegisterDataObjects(il_scope* scope, GoModuleBuilder& module, Il2cvmLiteralList& literals);
  // Whether every named local of the routine lives in static storage (an extern inline routine
  // whose type's local storage is 2 or 3); MakeLocalsStatic moves a scope's locals there.
  static bool LocalsAreStatic(routine_entry* routine);
  static void MakeLocalsStatic(il_scope* scope);
  // Queues each literal not yet handed on in this module.
  static void EmitLiterals(const Il2cvmLiteralList& literals, Il2cvmSymbolSet& emitted, GoModuleBuilder& module);
  static std::vector<PaSymbol*> SymbolList(entry_list_element* references, const Il2cvmSymbolSet* referenced);
  // The literals a constant refers to, appended in order.
  static void CollectLiterals(constant_entry* constant, Il2cvmLiteralList& literals);
  // Converts the routine whose body the scope is.
  static void GenerateRoutine(il_scope* body, Il2cvmSymbolSet& emitted, GoModuleBuilder& module, DiDebugStuff& debug);
  static void RoutineRanges(routine_entry* routine, DiSourceRange& header, DiSourceRange& full);
  // The routine whose body a thunk, or a routine made from its base routine, expands in place of
  // its own call of it (none: the routine is converted from its own body alone).
  static routine_entry* SourceRoutine(routine_entry* routine, bool thunkOption);
  // The routine a direct call's call point names (the call itself goes where its callee value
  // says): for a routine made from its base routine without the variant mark, that base routine.
  static routine_entry* CallPointRoutine(routine_entry* routine);
  // Whether the target makes a thunk's code from its target's body.
  static bool ThunkOptionOn();
  // Whether the routine's body becomes a companion (the target agreeing), and that companion,
  // made on the first request (the routine itself when it needs none).
  static bool NeedsCompanion(routine_entry* routine);
  static routine_entry* CompanionRoutine(routine_entry* routine);
  // A new unit's routines have no companions yet (the count of those made goes on).
  static void ForgetCompanions();
  // The function the routine itself becomes: it passes its parameters on to its companion.
  static void QueueCompanionWrapper(routine_entry* routine, il_scope* body, GoModuleBuilder& module);
  // Appends to `into` a new internal label and the leave of `leaveKind` after it; answers the label.
  static GoRootCvm* LeavingLanding(GoBuilder& builder, int32_t leaveKind, GoBuildList& into);

  // With a source routine, the function shares that routine's debug block. With a companion,
  // the function made is the companion's.
  Il2cvm(routine_entry* routine, const DiSourceRange& header, const DiSourceRange& full, GoModuleBuilder& module,
         routine_entry* source = nullptr, routine_entry* companion = nullptr);
  Il2cvm(const Il2cvm&) = delete;
  Il2cvm& operator=(const Il2cvm&) = delete;
  ~Il2cvm();

  // Statements. The body goes into the function's scope state.
  void GenerateBody(il_scope* body, GoScopeState& state);
  GoBuildList GenerateStatement(statement_entry* statement, bool topLevel, const DiSourceRange& range);
  GoBuildList GenerateStatementAt(statement_entry* statement, bool topLevel);
  // Appends the converted statements of a list to `list`; the body scope gets the computed-goto
  // dispatch at its end.
  void GenerateBlock(statement_entry* first, bool topLevel, il_scope* scope, GoBuildList& list);
  GoBuildList GenerateBlockStatement(statement_entry* first, bool topLevel, il_scope* scope,
                                     const DiSourceRange& range);
  GoBuildList GenerateLocalDeclaration(variable_entry* variable);
  GoRootCvm* LabelFor(label_entry* label);
  static DiSourceRange StatementRange(const statement_entry* statement);

  // Expressions.
  GoBuildValue GenerateExpr(expr_node* expression, bool wantValue);
  GoBuildValue GenerateOperation(expr_node* operation, bool wantValue);
  GoBuildValue GenerateOperand(expr_node* expression) { return GenerateExpr(expression, true); }
  GoBuildValue GenerateValue(expr_node* expression);

  // Constants.
  GoBuildValue GenerateConstant(constant_entry* constant, bool lvalue);
  static PaType* OffsetIntegerType(PaType* pointerType);

  // Initialization and inline assembler statements.
  GoBuildList GenerateInit(dynamic_init* init, const DiSourceRange& range);
  GoBuildList GenerateAsm(asm_entry* entry, const DiSourceRange& range);

  // Exception landings. The routine's unwind target is set up before its body is converted;
  // landings go to the trailing blocks, which follow the body.
  void SetupUnwindTarget(routine_entry* routine);
  static Il2cvmUnwind ChooseUnwind(const Il2cvmUnwindFacts& facts, const std::function<bool()>& marked);
  // The landing of the routine level: the exception leaves the routine.
  void SetUnwindTarget();
  // From here on an exception runs the handler list's cleanups on its way out (none: it goes
  // to the routine level).
  void SetUnwindTarget(handler_list* list);
  // A landing that runs `statement` and goes on to `next` (without a statement: leaves the
  // routine), among the trailing blocks.
  GoRootCvm* MakeLanding(statement_entry* statement, GoRootCvm* next);
  GoRootCvm* RethrowLanding();
  // The landing of an exception a routine's throw list does not allow.
  GoRootCvm* UnexpectedLanding();
  // A routine with a throw list lets an exception out only through an exception switch over the
  // list's types; any other goes to the unexpected landing.
  void GuardThrowList(routine_entry* routine);
  GoRootCvm* UnwindTarget() const { return unwindTarget_; }
  GoBuildList TakeTrailingBlocks() { return std::move(trailing_); }

  // Calls and field selection.
  // With `thrown`, the call is a throw's run-time call throwing an object of the type whose type
  // information that variable is.
  GoBuildValue GenerateCall(expr_node* call, bool landing, PaSymbol* thrown = nullptr);
  // The run-time call a throw was lowered to.
  GoBuildValue GenerateThrow(expr_node* expression);
  // va_start, va_arg, va_copy and va_end.
  GoBuildValue GenerateVariableArgument(expr_node* operation);
  // A call through the object's virtual table (the call's virtual-call flag is set).
  GoBuildValue VirtualCall(expr_node* call);
  // What stands for a call of a member routine of a fixed-point class (none: the call stays); a
  // destructor call is an internal error.
  std::optional<GoBuildValue> FixedPointMemberCall(expr_node* call);
  // The converted arguments of a call of the routine type (null: not known), from `arguments`
  // to the end of its list.
  GoBuildArgs GenerateArguments(expr_node* arguments, PaType* functionType);
  // The call's landing (see CallLanding) and a new exception record for its site.
  GoCallExtras CallExtras(bool landing, PaSymbol* thrown = nullptr);
  static routine_entry* CalledRoutine(expr_node* callee);
  GoBuildValue GenerateFieldSelection(expr_node* operation, bool direct, bool lvalue);

  // The routine's parameters stand for the source routine's, pairwise in list order.
  void MapParameters(variable_entry* ownParameters);
  // A call of the thunk's target passing the routine's own parameters: the target's body in
  // place, its returns ending the expansion with the result in a temporary.
  GoBuildValue GenerateThunkCall(expr_node* expression);
  // The source routine's body in place of a call of it, its returns ending the expansion with
  // the result (of `type`) in a temporary.
  GoBuildValue ExpandSourceBody(PaType* type);
  // A thunk call where there is no body to expand: the target's companion, passed this routine's
  // parameters.
  GoBuildValue ForwardToCompanion(routine_entry* target, PaType* type);

  GoBuilder& Builder() { return *builder_; }
  const Il2cvmLiteralList& Literals() const { return literals_; }
  const Il2cvmSymbolSet& ReferencedVariables() const { return referenced_; }
  const std::vector<PaType*>& EnumerationTypes() const { return enumerations_; }
  // The creation numbers of the marked operation results.
  const std::set<uint32_t>& MarkedResults() const { return markedResults_; }

private:
  GoBuildList GenerateExpressionStatement(statement_entry* statement, const DiSourceRange& range);
  GoBuildList GenerateIf(statement_entry* statement, bool topLevel, const DiSourceRange& range);
  GoBuildList GenerateFor(statement_entry* statement, const DiSourceRange& range);
  GoBuildList GenerateReturn(statement_entry* statement, const DiSourceRange& range);
  GoBuildList ReturnFromExpansion(statement_entry* statement, const DiSourceRange& range);
  GoBuildList GenerateCaseLabel(statement_entry* statement);
  GoBuildList GenerateSwitch(statement_entry* statement, const DiSourceRange& range);
  GoBuildList GenerateDeclaration(statement_entry* statement);
  GoBuildList GenerateTry(statement_entry* statement, bool topLevel);
  void AppendComputedGotoDispatch(GoBuildList& list);
  void RegisterScopeEntities(il_scope* scope, GoScopeState& state);

  GoBuildValue GenerateVariable(expr_node* expression);
  GoBuildValue GenerateBinary(expr_node* operation, uint8_t op);
  GoBuildValue GenerateLogicalWithMarkedComma(expr_node* operation, uint8_t op);
  GoBuildValue GenerateConditional(expr_node* operation);
  GoBuildValue GenerateConditionalWithMarkedComma(expr_node* operation);
  GoBuildValue GenerateLoweredConstruct(expr_node* expression);
  // The protected expression's calls land where `cleanup` runs before the exception goes on.
  GoBuildValue GenerateExpressionWithCleanup(expr_node* protectedExpression, expr_node* cleanup);
  // Folds the side statements of `side` into `value`, the last one innermost.
  GoBuildValue FoldSide(std::vector<GoBuildValue>&& side, GoBuildValue&& value);
  // Converts with a side-statement collection of its own, then folds it in.
  GoBuildValue ValueWithOwnSide(expr_node* expression, bool wantValue);
  // Appends the values a comma chain computes before its last operand to the side statements,
  // in order; answers that last operand (the expression itself when it is no comma).
  expr_node* HoistLeadingOperands(expr_node* expression);
  // Converts an operand that follows the `earlier` operands of the same expression.
  GoBuildValue OperandAfter(expr_node* expression, std::span<GoBuildValue> earlier);
  // Comma operands hoisted out of a later operand (the side statements from `hoistedFrom` on)
  // run before the `earlier` operands' values. When converting the later operand moved the
  // unwind target away from `target` (an object was built that an exception must now
  // destroy), each earlier operand that may call is computed into a temporary in front of
  // them, so it still runs before the object exists and unwinds where it was converted to (of a
  // bit field being assigned, its address).
  void KeepEarlierFirst(size_t hoistedFrom, GoRootCvm* target, std::span<GoBuildValue> earlier);
  // Stores the value into a new temporary by a side statement put at `position` (which moves past
  // it); answers the temporary's value.
  GoBuildValue ComputeAhead(GoBuildValue&& value, size_t& position);
  void NoteReferencedVariable(PaSymbol* symbol);
  // The result of a unary operation the front end marks joins the function's marked results.
  GoBuildValue NoteMarkedResult(const expr_node* operation, GoBuildValue&& result);
  void NoteEnumeration(constant_entry* constant, PaType* type);
  GoBuildValue GenerateAddress(constant_entry* constant);
  GoBuildValue LiteralAddress(PaSymbol* literal);
  // A label's number in the computed-goto dispatch: the count of labels numbered before it.
  uint32_t ComputedGotoNumber(label_entry* label);
  // Numbers the labels whose addresses the constant initializers of the static variables of
  // `scope` and its inner scopes hold.
  void NumberStaticTableLabels(il_scope* scope);
  void NumberLabelsIn(constant_entry* constant);
  GoBuildValue AddAddressOffset(GoBuildValue&& value, constant_entry* constant, PaType* type);

  // A landing among the trailing blocks (see the static form).
  GoRootCvm* LeavingLanding(int32_t leaveKind) { return LeavingLanding(*builder_, leaveKind, trailing_); }
  // The unwind target a call takes (with `landing`, the current one whatever the flag says).
  GoRootCvm* CallLanding(bool landing);
  // The landing of the routine level, made on first use; null when the routine unwinds nowhere.
  GoRootCvm* RoutineLevelLanding();
  // Where an exception goes once it passed `list`, and the landing that runs the list's cleanup
  // first (null: the list needs none).
  GoRootCvm* ContinueTarget(handler_list* list);
  GoRootCvm* ListLanding(handler_list* list);
  GoRootCvm* NamedListTarget(handler_list* list);
  // Whether the list is in effect where an enclosing try block starts (or outside it).
  bool EnclosesTheTry(handler_list* list) const;
  // A mark that control leaves the try statement `record` (its try block or a handler):
  // calls from here to the end of the enclosing block unwind as around the try statement.
  void LeaveTry(try_record* record);
  // The call site's record for the exception tables; it lives as long as the compilation.
  static GoExceptionRecord* CallSiteRecord(PaSymbol* thrown);

  GoBuildValue GenerateBitField(expr_node* operation, bool direct, bool lvalue, GoBuildValue&& object,
                                bool objectIsLvalue);

  routine_entry* routine_;
  PaSymbol* symbol_;
  GoModuleBuilder& module_;
  std::unique_ptr<GoBuilder> builder_;
  std::map<label_entry*, GoRootCvm*> labels_;
  Il2cvmLiteralList literals_;
  Il2cvmSymbolSet referenced_;
  std::vector<PaType*> enumerations_;
  std::set<uint32_t> markedResults_;
  // Each switch statement's case labels; a case-label statement names its switch.
  std::map<statement_entry*, std::map<case_entry*, GoRootCvm*>> switches_;
  std::map<label_entry*, uint32_t> computedGotoLabels_;
  std::vector<std::pair<statement_entry*, GoRootCvm*>> computedGotos_;
  // The side statements of the expression being converted (comma operands that ran first).
  std::vector<GoBuildValue>* side_ = nullptr;
  // The scope state that declarations and inner blocks of the statement being converted go to.
  GoScopeState* scope_ = nullptr;
  uint32_t blockCounter_ = 0;

  // While set, calls take the current unwind target; cleared while landings and handlers are
  // built, whose calls go to the rethrow landing.
  bool callLanding_ = true;
  GoRootCvm* unwindTarget_ = nullptr;
  // The landing of the routine level once decided (it may be decided to be none).
  std::optional<GoRootCvm*> routineLanding_;
  GoRootCvm* rethrowLanding_ = nullptr;
  GoRootCvm* unexpectedLanding_ = nullptr;
  GoBuildList trailing_;
  // Each handler list's landing once made (null while it is made, or when it needs none).
  std::map<handler_list*, GoRootCvm*> unwindMap_;
  // Inside a try block its region label, inside a handler its landing; else the routine's.
  GoRootCvm* rethrowInForce_ = nullptr;
  // The handler list in effect where each enclosing try block starts, innermost last.
  std::vector<handler_list*> enclosingLists_;
  // The try statements being converted, innermost last, with what is in force around each.
  struct TryContext {
    try_record* record;
    GoRootCvm* outerTarget;
    GoRootCvm* outerRethrow;
    bool outerCallLanding;
    size_t enclosingDepth;
  };
  std::vector<TryContext> tries_;
  // What a mark leaving a try statement replaced, put back at the end of the block it is in.
  struct LeftTry {
    GoRootCvm* unwindTarget;
    GoRootCvm* rethrowInForce;
    bool callLanding;
    std::vector<handler_list*> enclosingLists;
  };
  std::vector<LeftTry> leftTries_;
  // The conditional-cleanup lists a cleanup mark named.
  std::set<handler_list*> cleanupSet_;

  // The routine whose body this one borrows, with its parameters in place of this one's.
  routine_entry* sourceRoutine_;
  std::map<variable_entry*, variable_entry*> parameterMap_;
  // While a source routine's body is expanded: where its returns jump to, and the temporary
  // that takes the returned value (null for a routine returning nothing).
  GoRootCvm* returnLabel_ = nullptr;
  GoExprCvm* returnTemporary_ = nullptr;
  PaType* returnType_ = nullptr;
};
