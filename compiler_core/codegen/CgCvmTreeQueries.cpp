// The context tracker's code-tree queries bound to the code generator's nodes through their
// read-only view: the tree equality the tracker declares and the target's inspector.
#include "compiler_core/codegen/TtCvmInspector.h"
#include "compiler_core/lowlevel/ect/EctCvmTrees.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/lowlevel/ect/EctCvmQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

struct CgCvmView {
  using Node = BeCvm;
  static int Kind(const Node& n) { return n.Kind(); }
  static uint16_t Parst(const Node& n) { return n.Parst(); }
  static const Node* First(const Node& n) { return n.Op1(); }
  static const Node* Second(const Node& n) { return n.Op2(); }
  static uint32_t Constant(const Node& n, int word) { return n.Constant(unsigned(word)); }
  static const BeLocation* Location(const Node& n) { return n.Location(); }
  static uint16_t FromType(const Node& n) { return n.FromType(); }
  static int Update(const Node& n) { return n.Update(); }
  static int IntrinsicNumber(const Node& n) { return n.IntrinsicNumber(); }
  // A data location's own alignment; a function's address answers nothing.
  static std::optional<unsigned> SymbolAlignment(const Node& n) {
    auto* location = static_cast<const CgLocation*>(n.Location());
    const CgVariableLocation* data = location ? location->AsVariableLocation() : nullptr;
    if (!data) return std::nullopt;
    return data->Alignment();
  }
  // What a symbol holding a pointer points to: the alignment of the address loaded from it.
  static std::optional<unsigned> PointedToAlignment(const Node& n) {
    auto* location = static_cast<const CgLocation*>(n.Location());
    PaType* type = location ? location->Type() : nullptr;
    PaType* pointee = type && type->AsPointer() ? type->PointedToType() : nullptr;
    if (!pointee) return std::nullopt;
    return pointee->Alignment();
  }
};

}  // namespace

using CgCvmQueries = EctCvmQueries<CgCvmView>;

bool EctCvmTreesEqual(const CgCvm* a, const CgCvm* b) { return CgCvmQueries::TreesEqual(a, b); }

bool TtCvmInspector::Equals(const CgCvm* other) const { return EctCvmTreesEqual(&node_, other); }

const CgCvm* TtCvmInspector::AsConstant(bool lookThroughCasts) const {
  return static_cast<const CgCvm*>(CgCvmQueries::AsConstant(node_, lookThroughCasts));
}

bool TtCvmInspector::ConstantWord(bool lookThroughCasts, int32_t& out, int word) const {
  return CgCvmQueries::ConstantWord(node_, lookThroughCasts, out, word);
}

bool TtCvmInspector::IsBitRun(bool lookThroughCasts, int& width, int& shift) const {
  return CgCvmQueries::IsBitRun(node_, lookThroughCasts, width, shift);
}

bool TtCvmInspector::IsBitRun(bool lookThroughCasts) const {
  int width = 0, shift = 0;
  return IsBitRun(lookThroughCasts, width, shift);
}

bool TtCvmInspector::Alignment(unsigned& out) const { return CgCvmQueries::Alignment(node_, out); }

bool TtCvmInspector::IsRotate(unsigned width) const { return CgCvmQueries::IsRotate(node_, width); }
