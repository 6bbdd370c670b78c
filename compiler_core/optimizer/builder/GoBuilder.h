// The IR builder: turns what the IL converter asks for into optimizer IR, one builder per
// function. It chooses node kinds and makers, makes the C type rules explicit (conversions,
// pointer scaling, pointer comparison, bit-field access) and keeps the debug records: a
// debug statement and a sync node for every statement, a call point for every call, a debug
// block for every scope. Operations consume the values and lists they are given.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/optimizer/builder/GoBuildValues.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

#include <cstdint>
#include <memory>
#include <vector>

class DiBlock;
class DiCall;
class DiFuncBeginStatement;
class DiFunctionBlock;
class GoModuleBuilder;
class GoScope;
class SsValue;
struct GoEntryRecord;
struct GoExceptionRecord;

// What the converter keeps per front-end scope.
struct GoScopeState {
  GoBuildList list;
  DiBlock* block = nullptr;
  // The scope's place in the function's family of declaration scopes; the access nodes
  // of the IR do not carry it.
  GoScope* accessScope = nullptr;
  PaSymbol* pendingCreated = nullptr;
};

// Arguments are added last first; the chain's outermost cell holds the first argument added.
class GoBuildArgs {
public:
  explicit GoBuildArgs(size_t count) : slots_(count, nullptr), next_(count) {}
  void Add(GoBuildValue&& argument);
  GoBuildValue& Value() { return value_; }
  const std::vector<GoExprCvm*>& Slots() const { return slots_; }
  // The slot the argument added last went into.
  size_t LastFilled() const { return next_; }

private:
  GoBuildValue value_;
  std::vector<GoExprCvm*> slots_;
  size_t next_;
};

// The operands of an inline assembler statement, added like arguments, each with its
// descriptor; a clobber operand is an empty value.
class GoBuildAsmOperands {
public:
  explicit GoBuildAsmOperands(size_t count) : values_(count), operands_(count) {}
  void Add(GoBuildValue&& value, const GoAsmOperand& operand);
  GoBuildValue& Value() { return values_.Value(); }
  const std::vector<GoExprCvm*>& Slots() const { return values_.Slots(); }
  const std::vector<GoAsmOperand>& Operands() const { return operands_; }

private:
  GoBuildArgs values_;
  std::vector<GoAsmOperand> operands_;
};

// Operator codes of UnaryOp and BinaryOp.
enum GoUnaryCode : int32_t {
  go_unary_plus = 1, go_unary_negate, go_unary_deref, go_unary_complement, go_unary_not,
  go_unary_pre_inc, go_unary_post_inc, go_unary_pre_dec, go_unary_post_dec,
};
enum GoBinaryCode : int32_t {
  go_binary_add = 1, go_binary_sub, go_binary_mul, go_binary_div, go_binary_rem, go_binary_xor, go_binary_and,
  go_binary_or, go_binary_assign, go_binary_store, go_binary_lt, go_binary_gt, go_binary_add_assign,
  go_binary_sub_assign, go_binary_mul_assign, go_binary_div_assign, go_binary_rem_assign, go_binary_xor_assign,
  go_binary_and_assign, go_binary_or_assign, go_binary_shl, go_binary_shr, go_binary_shl_assign,
  go_binary_shr_assign, go_binary_eq, go_binary_ne, go_binary_le, go_binary_ge, go_binary_logical_and,
  go_binary_logical_or, go_binary_sequence, go_binary_pointer_add, go_binary_pointer_sub,
  go_binary_pointer_add_assign, go_binary_pointer_sub_assign, go_binary_difference, go_binary_subscript,
};

enum class GoScaleMode { multiply, divide };

// What a call carries besides its callee and arguments: the possible callees, the
// attribute word (the call's construction flag: 1 for a call that returns, 0 for a call of
// a routine declared never to return), the call site's exception record and the landing
// label of the unwind targets (the first root of their list).
struct GoCallExtras {
  DiCall* callees = nullptr;
  uint8_t attribute = 1;
  GoExceptionRecord* exceptionRecord = nullptr;
  GoRootCvm* landing = nullptr;
};

// The source ranges of a for statement's parts and of the whole statement.
struct GoForRanges {
  DiSourceRange initialisation;
  DiSourceRange condition;
  DiSourceRange increment;
  DiSourceRange statement;
};

class GoBuilder {
public:
  // Finds or makes the function's block (keyed by `blockKey` when given), makes the begin
  // statement and puts the function entry first in the body.
  GoBuilder(PaSymbol* function, const DiSourceRange& start, const DiSourceRange& blockRange,
            GoModuleBuilder& module, PaSymbol* blockKey = nullptr);
  GoBuilder(const GoBuilder&) = delete;
  GoBuilder& operator=(const GoBuilder&) = delete;
  ~GoBuilder();

  void Finish(GoBuildList&& body, std::unique_ptr<GoEntryRecord> record);
  void RegisterParameter(PaSymbol* parameter);

  // The scope state of the function's outermost scope.
  GoScopeState FunctionScope();

  // Leaves.
  GoBuildValue Constant(const SsValue& value, PaType* type);
  GoBuildValue IntConstant(int64_t value, PaType* type);
  GoBuildValue SymbolAddress(PaSymbol* variable, PaType* pointerType);
  GoBuildValue VariableAddress(GoVar* variable, PaType* pointerType);
  GoBuildValue FunctionAddress(PaSymbol* function, PaType* type);
  GoBuildValue CloneValue(const GoExprCvm* node);
  GoBuildValue VariableValue(PaSymbol* variable, PaType* type);

  // Expressions.
  GoBuildValue Convert(GoBuildValue&& value, PaType* target, uint8_t attribute = 0);
  GoBuildValue ToPointerIndex(GoBuildValue&& pointer);
  GoBuildValue UnaryOp(int32_t code, PaType* resultType, GoBuildValue&& operand);
  GoBuildValue BinaryOp(int32_t code, PaType* resultType, GoBuildValue&& left, GoBuildValue&& right);
  GoBuildValue ScaleIndex(GoScaleMode mode, PaType* pointerType, GoBuildValue&& value);
  GoBuildValue PointerAdd(PaType* resultType, int64_t byteOffset, GoBuildValue&& pointer);
  GoBuildValue BitFieldLoad(PaType* type, uint16_t bitWidth, uint16_t bitOffset, int64_t byteOffset,
                            GoBuildValue&& pointer);
  // The address of a member `byteOffset` bytes into the structure `base` points to; the
  // structure and the member without a memory attribute are taken in the default memory.
  GoBuildValue FieldAddress(PaType* resultType, int64_t byteOffset, PaType* structure, GoBuildValue&& base);
  GoBuildValue FieldLoad(PaType* resultType, int64_t byteOffset, PaType* structure, GoBuildValue&& base);
  // A bit-field taken out of the loaded member that holds it.
  GoBuildValue BitFieldOfValue(PaType* type, uint16_t bitWidth, uint16_t bitOffset, int64_t byteOffset,
                               PaType* structure, GoBuildValue&& base);
  // Typed by the caller: one alternative may have no value (a throw) while the other has.
  GoBuildValue Conditional(PaType* type, GoBuildValue&& condition, GoBuildValue&& whenTrue, GoBuildValue&& whenFalse);
  GoBuildValue StatementExpression(PaType* type, GoBuildList&& list);
  GoBuildList VolatileEvaluation(GoBuildValue&& value);

  // Calls.
  GoBuildValue DirectCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee, GoBuildArgs&& arguments,
                          PaSymbol* calledFunction, PaSymbol* created, const DiSourceRange& range,
                          const GoCallExtras& extras = {});
  GoBuildValue IndirectCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                            GoBuildArgs&& arguments, PaType* calledPointer, const DiSourceRange& range,
                            const GoCallExtras& extras = {});
  GoBuildValue PlainCall(PaType* functionType, PaType* resultType, GoBuildValue&& callee, GoBuildArgs&& arguments,
                         const GoCallExtras& extras = {});
  // A virtual call whose callee the converter computed.
  GoBuildValue VirtualCallThrough(PaType* functionType, PaType* resultType, GoBuildValue&& callee,
                                  GoBuildArgs&& arguments, PaSymbol* calledFunction, const DiSourceRange& range,
                                  const GoCallExtras& extras = {});
  // A virtual call through the vptr field `vptrOffset` bytes into the object that the
  // object pointer points to; the object pointer is the argument added first.
  GoBuildValue VirtualCall(uint64_t vptrOffset, int32_t vtableIndex, PaType* functionType, PaType* resultType,
                           GoBuildArgs&& arguments, PaSymbol* calledFunction, const DiSourceRange& range,
                           const GoCallExtras& extras = {});
  // Passes the function's own parameters on, in the order they were registered.
  GoBuildValue ForwardCall(GoBuildValue&& callee, PaType* resultType, GoRootCvm* landing = nullptr);

  // Statements.
  GoBuildList ExpressionStatement(GoBuildValue&& value, const DiSourceRange& range, int32_t statementKind,
                                  PaSymbol* created = nullptr);
  GoBuildList PlainExpression(GoBuildValue&& value);
  // The record stays the caller's.
  GoBuildList AsmStatement(const GoAsmRecord* record, GoBuildAsmOperands&& operands, const DiSourceRange& range);
  GoBuildList Label(uint8_t labelFlag = 0);
  // Labels are referred to by their root, which the converter reads off the label's list.
  GoBuildList Goto(GoRootCvm* label, const DiSourceRange& range);
  // `endLabel` asks for a label after the else part, jumped to at the end of the then part.
  GoBuildList If(GoBuildValue&& condition, bool endLabel, GoBuildList&& thenList, GoBuildList* elseList,
                 const DiSourceRange& statementRange);
  GoBuildList While(GoBuildValue&& condition, GoBuildList&& body, const DiSourceRange& range, uint32_t unroll);
  GoBuildList DoWhile(GoBuildValue&& condition, GoBuildList&& body, const DiSourceRange& range, uint32_t unroll);
  GoBuildList For(GoBuildValue* initialisation, GoBuildValue&& condition, GoBuildValue* increment, GoBuildList&& body,
                  const GoForRanges& ranges, uint32_t unroll);
  // Without a default label the switch's default goes to a new label after the body.
  GoBuildList Switch(GoBuildValue&& selector, GoRootCvm* defaultLabel, GoBuildList&& body, const DiSourceRange& range);
  GoBuildList Return(GoBuildValue* value, const DiSourceRange& range);
  GoBuildList Leave(int32_t leaveKind);
  // The try conversion passes whether the statement is a try statement and whether no
  // handler catches everything; the regions and the handlers follow the switch.
  GoBuildList ExceptionSwitch(bool tryStatement, bool fallThrough, const DiSourceRange& range, GoBuildList&& regions,
                              GoBuildList&& handlers);
  GoBuildList Append(GoBuildList&& first, GoBuildList&& second);
  void AddToScope(GoScopeState& scope, GoBuildList&& list);

  // Debug blocks.
  GoScopeState InnerBlock(const DiSourceRange& range, uint32_t scopeNumber, GoScopeState& parent, const void* key);
  void DeclareSymbol(GoScopeState& scope, PaSymbol* symbol);
  void DeclareType(GoScopeState& scope, PaType* type);
  void DeclareParameter(GoScopeState& scope, PaSymbol* parameter);

  PaSymbol* FunctionSymbol() const { return function_; }
  GoEnterCvm* Entry() const { return entry_; }
  const std::vector<PaSymbol*>& Parameters() const { return parameters_; }
  bool HasForwardingCall() const { return forwardingCall_; }
  DiFunctionBlock* FunctionBlock() const { return functionBlock_; }
  GoMakerBase& Maker() { return maker_; }
  GoFunctionImpl& Function() { return *routine_; }
  // The function goes to the optimizer's input with the module.
  std::unique_ptr<GoFunctionImpl> ReleaseFunction() { return std::move(routine_); }
  const GoBuildList& Body() const { return body_; }

private:
  // The value's side statements, then the root as a statement of the kind.
  GoBuildList Statement(GoBuildValue&& value, GoRootCvm* root, const DiSourceRange& range, int32_t statementKind,
                        PaSymbol* created = nullptr);
  GoBuildList MakeStatement(GoRootCvm* root, const DiSourceRange& range, int32_t statementKind,
                            GoCallPoints& pending, PaSymbol* created);
  GoBuildValue Call(PaType* functionType, PaType* resultType, GoBuildValue&& callee, GoBuildArgs&& arguments,
                    DiCallPoint* callPoint, const GoCallExtras& extras);
  GoBuildValue Compare(int32_t kind, PaType* resultType, GoBuildValue&& left, GoBuildValue&& right);
  GoBuildValue Assign(int32_t code, int32_t kind, PaType* resultType, GoBuildValue&& left, GoBuildValue&& right);
  GoBuildValue PointerArithmetic(int32_t code, int32_t kind, PaType* resultType, GoBuildValue&& left,
                                 GoBuildValue&& right);
  GoBuildValue Difference(PaType* resultType, GoBuildValue&& left, GoBuildValue&& right);
  GoBuildValue ToIndexType(PaType* pointerType, GoBuildValue&& value);
  GoLabelCvm* LoopHead(uint32_t unroll, const DiSourceRange& range);

  PaSymbol* function_;
  GoModuleBuilder& module_;
  std::unique_ptr<GoFunctionImpl> routine_;
  GoMakerBase maker_;
  GoBuildList body_;
  std::vector<PaSymbol*> parameters_;
  DiFunctionBlock* functionBlock_;
  DiFuncBeginStatement* begin_;
  GoEnterCvm* entry_ = nullptr;
  std::unique_ptr<GoScope> rootScope_;
  bool forwardingCall_ = false;
};
