// The library-call folding over a function's statements, one call at a time.
#include "compiler_core/optimizer/valuenumber/GoLibraryCallFolding.h"

#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/valuenumber/GoCallShapes.h"
#include "compiler_core/optimizer/valuenumber/GoConstantStrings.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <string>

namespace {

// Replaces calls of the intrinsics strlen, memcpy, memmove, strcpy and pow with cheaper trees when
// their arguments prove the result. Run hands each statement to FoldCall, which chooses a folder
// by the routine's name. A folder finishes its checks before it changes anything, so a call it
// turns down stays as it was. Replace then swaps the call out, and SaveBefore puts a temporary
// ahead of the statement where an argument is needed more than once.
GoExprCvm* WithoutConversion(GoExprCvm* node) {
  return node && node->Kind() == go_convert && node->Op1() ? node->Op1() : node;
}

// The routine a direct call calls when it is declared __intrinsic; null otherwise.
PaFunctionSymbol* IntrinsicCallee(const GoExprCvm* call) {
  PaSymbol* callee = GoDirectCallee(call);
  PaFunctionSymbol* routine = callee ? callee->AsFunctionSymbol() : nullptr;
  return routine && routine->IsIntrinsic() ? routine : nullptr;
}

// An alignment of 0 proves nothing and answers false, which also keeps the modulo from dividing by
// zero.
bool MultipleOf(uint64_t value, uint32_t alignment) { return alignment != 0 && value % alignment == 0; }

uint64_t ConstantValue(const GoConstCvm& constant) {
  const SsValue& value = constant.ValueStorage();
  // Joins two 32-bit halves, the second being the high one. A negative constant reads as a large
  // unsigned value.
  return (static_cast<uint64_t>(value.ToValue(1)) << 32) | value.ToValue(0);
}

// The string-literal symbol whose address the argument is, past one conversion; null for any
// other argument.
PaSymbol* GoStringLiteralArgument(const GoExprCvm* argument) {
  const GoExprCvm* address = WithoutConversion(const_cast<GoExprCvm*>(argument));
  const GoVarAddrCvm* at = address ? address->AsVarAddr() : nullptr;
  if (!at || at->Flag() != 0) return nullptr;
  PaSymbol* symbol = GoAddressedSymbol(*at);
  PaVariableSymbol* variable = symbol ? symbol->AsVariableSymbol() : nullptr;
  return variable && variable->IsStringLiteral() ? symbol : nullptr;
}

// The bytes before the first NUL of a string literal's initializer; -1 when it is not one run
// of bytes.
int64_t GoStringLiteralLength(PaSymbol* literal) {
  std::string string;
  // An empty literal gives 0, a valid length, so callers test for a negative result and not for
  // zero.
  return GoSingleRunString(literal, string) ? static_cast<int64_t>(string.size()) : -1;
}

// Whether the address is certainly a multiple of `alignment`: a variable's address aligned so,
// plus multiples of it.
bool GoIsKnownAligned(const GoExprCvm* address, uint32_t alignment) {
  // Peels additions from the outside in. For v + i * 8 + 16 and alignment 8, the steps 16 and i *
  // 8 both pass and the alignment of v decides; with i * 4 the walk stops at once with false.
  for (const GoExprCvm* x = address; x;) {
    if (x->Kind() == go_addr_add) {
      const GoExprCvm* step = x->Op2();
      const GoConstCvm* constant = step->AsConst();
      // A factor is looked for only as the second operand. A shift by 3 counts as a step of 8, and
      // the bound of 32 on the shift count keeps the computed power of two well defined.
      const GoConstCvm* factor = step->Op2() ? step->Op2()->AsConst() : nullptr;
      bool aligned = false;
      if (constant)
        aligned = MultipleOf(ConstantValue(*constant), alignment);
      else if (step->Kind() == go_mul && factor)
        aligned = MultipleOf(ConstantValue(*factor), alignment);
      else if (step->Kind() == go_shl && factor && ConstantValue(*factor) < 32)
        aligned = MultipleOf(uint64_t{1} << ConstantValue(*factor), alignment);
      if (!aligned) return false;
      x = x->Op1();
    } else if (x->Kind() == go_convert) {
      x = x->Op1();
    } else if (const GoVarAddrCvm* at = x->AsVarAddr()) {
      PaSymbol* symbol = GoAddressedSymbol(*at);
      PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
      if (data) return MultipleOf(data->Alignment(), alignment);
      PaType* pointed = x->Type()->AsPointer() ? x->Type()->PointedToType() : nullptr;
      // Without a data symbol the type pointed to has to vouch for the alignment; a function type
      // cannot.
      return pointed && !pointed->AsFunction() && MultipleOf(pointed->Alignment(), alignment);
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace

bool GoLibraryCallFolding::Run() {
  // Folders insert new statements before the current one, so the walk does not visit them, and the
  // current statement stays in place for finding the next.
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) FoldCall(root);
  if (changed_) function_.MarkChanged();
  return changed_;
}

void GoLibraryCallFolding::FoldCall(GoRootCvm* root) {
  if (root->Kind() != go_root_expr || !root->Op1()) return;
  GoExprCvm* statement = root->Op1();
  // Covers both strcpy(d, s) alone and n = strlen(s); a call nested deeper in an expression is not
  // looked at.
  GoExprCvm* call = statement->Kind() == go_store ? statement->Op2() : statement;
  PaFunctionSymbol* routine = call ? IntrinsicCallee(call) : nullptr;
  if (!routine) return;
  const std::string name = routine->Name();
  if (name == "strlen")
    FoldStringLength(call);
  else if ((name == "memcpy" || name == "memmove") && call == statement)
    // Only a copy whose result nothing reads.
    FoldBlockCopy(call);
  else if (name == "strcpy")
    FoldStringCopy(root, call);
  else if (name == "pow")
    FoldSquare(root, call);
}

void GoLibraryCallFolding::Replace(GoExprCvm* call, GoExprCvm* replacement) {
  // The old call is deleted here, so an argument that lives on in the replacement has to be
  // detached or cloned beforehand.
  delete call->ReplaceWith(replacement);
  changed_ = true;
}

void GoLibraryCallFolding::FoldStringLength(GoExprCvm* call) {
  const GoExprCvm* argument = GoCallArgument(call, 1);
  if (!argument) return;
  const int64_t length = GoStringLiteralLength(GoStringLiteralArgument(argument));
  if (length < 0) return;
  SsValue value = SsValue::FromInt(*call->Type()->SsType(), static_cast<int32_t>(length & 0xFFFFFFFF));
  Replace(call, function_.SimpleMaker().CreateConst(value, call->Type()));
}

void GoLibraryCallFolding::FoldBlockCopy(GoExprCvm* call) {
  GoExprCvm* arguments[3];
  if (!GoCallArguments(call, arguments, 3)) return;
  // Looking past a conversion, such as one to void*, shows the type the pointer really had, which
  // the size checks below depend on.
  GoExprCvm* destination = WithoutConversion(arguments[0]);
  GoExprCvm* source = WithoutConversion(arguments[1]);
  const GoConstCvm* count = arguments[2]->AsConst();
  if (!count || ConstantValue(*count) > 8) return;
  const uint64_t n = ConstantValue(*count);
  if (n == 0) {
    // Nothing is copied, but the pointers are still evaluated: memcpy(p++, q, 0) keeps its call.
    if (!GoIsExpressionSideEffectFree(arguments[0]) || !GoIsExpressionSideEffectFree(arguments[1])) return;
    // The call is the whole statement, so its value is unread and the constant 0 can stand in for
    // it.
    Replace(call, arguments[2]->Detach());
    return;
  }
  if (n != 1 && n != 2 && n != 4 && n != 8) return;
  if (!destination->Type()->AsPointer() || !source->Type()->AsPointer()) return;
  PaType* to = destination->Type()->PointedToType();
  PaType* from = source->Type()->PointedToType();
  // Both sides must be scalars of exactly n bytes: copying 4 bytes between two 4-byte integers
  // becomes one assignment, while 4 bytes of an 8-byte scalar keep the call.
  if (!to->AsScalar() || !from->AsScalar() || to->Size() != n || from->Size() != n) return;
  // Load and store share the destination's type, so a source of another scalar type has its bits
  // moved without a value conversion.
  PaType* type = to->Unqualified();
  // A single full-width access needs an alignment that the library routines do not ask of their
  // callers.
  if (!GoIsKnownAligned(destination, type->Alignment()) || !GoIsKnownAligned(source, type->Alignment())) return;
  GoSimpleMaker& maker = function_.SimpleMaker();
  // The whole value is loaded before it is stored, so overlapping operands still give the result
  // memmove promises.
  GoExprCvm* load = maker.MakeLoad(type, source->Detach(), nullptr);
  Replace(call, maker.MakeStore(type, destination->Detach(), load, nullptr));
}

// Stores a clone of the value in a new temporary just ahead of the statement and returns the
// temporary's address, a tree the caller must place. The original value stays in the call, so the
// caller has to replace that call or the value would be evaluated twice.
GoExprCvm* GoLibraryCallFolding::SaveBefore(GoRootCvm* root, const GoExprCvm* value) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* type = value->Type();
  GoVar* temporary = function_.VarTab().NewTemporary(type);
  GoExprCvm* address = maker.MakeVarAddr(temporary, type->PointerTo());
  maker.MakeRootExpr(maker.MakeStore(type, address->Clone(maker), value->Clone(maker), nullptr))->InsertBefore(root);
  changed_ = true;
  return address;
}

void GoLibraryCallFolding::FoldStringCopy(GoRootCvm* root, GoExprCvm* call) {
  if (function_.Settings().Level() < go_level_medium || !function_.TargetControl()) return;
  PaSymbol* routine = function_.TargetControl()->BlockCopyRoutine();
  PaType* routineType = routine ? routine->Type() : nullptr;
  // The argument list built below has exactly three entries, so a routine of another shape is
  // refused.
  if (!routineType || !routineType->AsFunction() || routineType->ParameterCount() != 3) return;
  GoExprCvm* arguments[2] = {GoCallArgument(call, 1), GoCallArgument(call, 2)};
  if (!arguments[0] || !arguments[1]) return;
  const int64_t length = GoStringLiteralLength(GoStringLiteralArgument(arguments[1]));
  if (length < 0) return;
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* type = arguments[0]->Type();
  // The destination is saved first: strcpy's result is the destination, read after the copy.
  GoExprCvm* saved = SaveBefore(root, arguments[0]);
  // The list grows from the last argument to the first: count, source, then destination outermost.
  GoExprCvm* list = maker.MakeLeaf();
  // The extra byte is the terminating NUL: copying "abc" moves 4 bytes.
  list = maker.MakeBinary48(list, maker.MakeConst(length + 1, routineType->ParameterType(2)));
  list = maker.MakeBinary48(list, arguments[1]->Clone(maker));
  list = maker.MakeBinary48(list, maker.MakeLoad(type, saved->Clone(maker), nullptr));
  GoExprCvm* copy = maker.MakeFCall(routineType, routineType->ReturnType(), maker.MakeFuncAddr(routine, routineType->PointerTo()),
                                    list, nullptr, DiCall::NewToFunction(routine, nullptr), nullptr, nullptr, 1,
                                    nullptr, nullptr);
  // Lands after the store to the temporary and before the statement, so the destination is saved,
  // then filled, then read as the result.
  maker.MakeRootExpr(copy)->InsertBefore(root);
  Replace(call, maker.MakeLoad(type, saved, nullptr));
}

void GoLibraryCallFolding::FoldSquare(GoRootCvm* root, GoExprCvm* call) {
  GoExprCvm* arguments[2];
  if (!GoCallArguments(call, arguments, 2)) return;
  const GoConstCvm* exponent = arguments[1]->AsConst();
  if (!exponent || !exponent->Type()->AsFloat()) return;
  // Starting from the exponent's own value keeps its floating-point format, so the comparison is
  // made in the same precision.
  SsValue two = exponent->ValueStorage();
  two.AssignText("2.0");
  if (!(exponent->ValueStorage() == two)) return;
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* type = arguments[0]->Type();
  // The base is evaluated once, so pow(f(), 2.0) still calls f a single time.
  GoExprCvm* saved = SaveBefore(root, arguments[0]);
  // One load takes a clone of the address and the other the address itself, since a node can sit
  // in only one place in the tree.
  GoExprCvm* square = maker.MakeBinary(go_mul, maker.MakeLoad(type, saved->Clone(maker), nullptr),
                                       maker.MakeLoad(type, saved, nullptr));
  Replace(call, square);
}
