// Operations the target has no instructions for become calls of its routines before output,
// each operand and the result passed in the way the target asks: by value, by address, through
// a temporary or through the enclosing store's destination. A target that never asks (STM8)
// leaves the function as it is.
#pragma once

#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class GoCallCvm;
class GoExprCvm;
class GoFunctionImpl;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoVar;
class PaType;
struct GoCallRewrite;

// The variables a call made here reads and writes through its address arguments.
struct GoCallSets {
  SmallBitSet reads;
  SmallBitSet writes;
};
// Looked up by node, never walked.
using GoCallSetMap = std::map<const GoCallCvm*, GoCallSets>;

// A constant passed by address lives in a named object of the constant's value.
struct GoNamedConstant {
  std::string name;
  SsValue value;
  PaType* type;
};
using GoConstantMap = std::map<const GoVar*, GoNamedConstant>;

// Whether evaluating the tree has no effect but its value; kinds outside the optimizer's
// expression forms stop the compiler.
bool GoIsSideEffectFree(const GoExprCvm* tree);
// "__Constant_" and the value's 32-bit words in lowercase hexadecimal, lowest first.
std::string GoConstantObjectName(const SsValue& value, PaType* type);

class GoOutputCvmToCallTransformer {
public:
  GoOutputCvmToCallTransformer(GoFunctionImpl& function, GoTargetControlAdvanced& target, GoConstantMap& constants,
                               GoCallSetMap& callSets);
  void Run();
  void RewriteRoot(GoRootCvm& root);
  void RewriteNode(GoExprCvm* node);

private:
  // Free temporaries by the type code of their type; those handed out go back after each
  // statement, so that a later statement reuses them.
  GoVar* AcquireTemporary(PaType* type);
  GoExprCvm* AddressOf(GoVar* variable, PaType* type);
  // Inserts the store of the value into the address as a statement before the current one.
  void StoreBefore(GoExprCvm* address, GoExprCvm* value, PaType* type);
  GoExprCvm* ByValue(GoExprCvm* operand, PaType* type);
  GoExprCvm* ByAddress(GoExprCvm* operand, PaType* pointerType);
  GoExprCvm* ViaTemporary(GoExprCvm* operand);
  GoExprCvm* Prepare(GoExprCvm* operand, int32_t style, PaType* type, const GoExprCvm* destination,
                     const char* which);
  // A call inside another call's arguments is computed by a statement of its own first.
  GoExprCvm* OutsideCalls(GoExprCvm* operand);
  void RecordArgument(const GoExprCvm* argument, GoCallSets& sets, bool written);

  GoFunctionImpl& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
  GoConstantMap& constants_;
  GoCallSetMap& callSets_;
  GoRootCvm* statement_ = nullptr;
  std::map<uint16_t, std::vector<GoVar*>> freeTemporaries_;
  std::vector<std::pair<uint16_t, GoVar*>> handedOut_;
  std::map<std::string, GoVar*> constantObjects_;
};
