// The context tracker's code-tree queries bound to the code generator's nodes through their
// read-only view (the tracker declares them; the nodes answer them here).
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
  static std::optional<unsigned> PointedToAlignment(const Node& n) {
    PaType* type = static_cast<const CgCvm&>(n).Type();
    PaType* pointee = type && type->AsPointer() ? type->PointedToType() : nullptr;
    if (!pointee) return std::nullopt;
    return pointee->Alignment();
  }
};

}  // namespace

bool EctCvmTreesEqual(const CgCvm* a, const CgCvm* b) { return EctCvmQueries<CgCvmView>::TreesEqual(a, b); }
