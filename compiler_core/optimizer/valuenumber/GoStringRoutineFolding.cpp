// The string routines value numbering folds over known characters: strcmp of two known
// strings becomes its result, and a copy of read-only string data into an array variable
// leaves the destination's characters known for the comparisons after it.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoCallShapes.h"
#include "compiler_core/optimizer/valuenumber/GoConstantStrings.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <memory>
#include <string>

namespace {

// The callee's name of a direct call of a C routine; empty for any other call. A class member
// or a routine of C++ linkage (n::strcmp) that shares a library routine's name is another one.
std::string CalleeName(const GoExprCvm* call) {
  PaSymbol* routine = GoDirectCallee(call);
  if (!routine || (routine->HasExpandedFunctionFace() && (!routine->HasCLinkage() || routine->IsMemberFunction())))
    return {};
  return routine->Name();
}

// Conversions between pointers of one target type code change no address.
GoExprCvm* WithoutPointerConversions(GoExprCvm* node) {
  while (node && node->Kind() == go_convert && node->Op1() && node->Type()->AsPointer() &&
         node->Op1()->Type()->AsPointer() && node->Type()->Parst() == node->Op1()->Type()->Parst())
    node = node->Op1();
  return node;
}

// The address of a whole array variable of one-byte integer elements, whose characters its
// content keeps: the variable, with the element type in `element`.
const GoVar* CharacterArray(const GoExprCvm* address, const GoFunction& function, PaType*& element) {
  const GoVarAddrCvm* at = address ? address->AsVarAddr() : nullptr;
  const GoVar* variable = at ? at->Variable() : nullptr;
  if (!variable || variable->EnclosingVariable() || variable->Number() < 0 ||
      variable->Number() >= function.VarTab().LiveCount())
    return nullptr;
  PaType* pointed = address->Type()->AsPointer() ? address->Type()->PointedToType() : nullptr;
  element = pointed && pointed->AsArray() ? pointed->ElementType()->Unqualified() : nullptr;
  return element && GoIsIntegerType(element) && element->Size() == 1 ? variable : nullptr;
}

// The string of read-only initialised data whose address the argument is.
bool ConstantStringAt(const GoExprCvm* address, std::string& string) {
  const GoVarAddrCvm* at = address ? address->AsVarAddr() : nullptr;
  return at && GoConstantString(GoAddressedSymbol(*at), string);
}

}  // namespace

GoExprCvm* GoValueNumberImpl::FoldStringCompare(GoExprCvm* call) {
  if (CalleeName(call) != "strcmp" || !GoIsIntegerType(call->Type())) return nullptr;
  std::unique_ptr<ArgumentHolder> sides[2];
  for (int i = 0; i < 2; ++i) {
    GoExprCvm* argument = WithoutPointerConversions(GoCallArgument(call, i + 1));
    std::string string;
    if (ConstantStringAt(argument, string))
      sides[i] = std::make_unique<LiteralHolder>(std::move(string));
    else if (PaType* element = nullptr; const GoVar* array = CharacterArray(argument, function_, element))
      sides[i] = std::make_unique<ArrayContentHolder>(contents_, array->Number());
    else
      return nullptr;
  }
  for (uint64_t position = 0;; ++position) {
    uint8_t a = 0, b = 0;
    if (!sides[0]->CharAt(position, a) || !sides[1]->CharAt(position, b)) return nullptr;
    if (a != b || a == 0) {
      // The characters compare as unsigned char: "\x01" is less than "\x90".
      const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
      return Constant(difference, call);
    }
  }
}

void GoValueNumberImpl::RecordStringCopy(const GoExprCvm* call) {
  const std::string name = CalleeName(call);
  const bool copy = name == "strcpy";
  if (!copy && name != "__aeabi_memcpy" && name != "__aeabi_memcpy4") return;
  PaType* element = nullptr;
  const GoVar* destination = CharacterArray(WithoutPointerConversions(GoCallArgument(call, 1)), function_, element);
  std::string string;
  if (!destination || !ConstantStringAt(WithoutPointerConversions(GoCallArgument(call, 2)), string)) return;
  uint64_t count = string.size() + 1;
  if (!copy) {
    const GoExprCvm* n = GoCallArgument(call, 3);
    const GoConstCvm* constant = n ? n->AsConst() : nullptr;
    if (!constant) return;
    count = constant->ValueStorage().ToValue(0);
  }
  contents_.StoreString(destination->Number(), string, count, element);
}
