// What a static data object records for clustering: the addresses the functions take of it,
// how far each access through them reaches, and its placement in a cluster, which rewrites
// every recorded address onto the cluster's base.
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/optimizer/program/GoClusteredDataObject.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace go_data_object_clustering {

// The access the rewritten address serves, which then names the variable it reaches anew.
void ResolveAccessAbove(GoExprCvm* address) {
  // The climb keeps child one step below parent, so the tests below can tell through which operand
  // it came up.
  GoCvm* child = address;
  GoCvm* parent = address->Parent();
  // Only conversions and additions entered through their first operand are passed. An address that
  // is the second operand of an addition ends the climb, because what lies above is then not
  // addressed through it.
  while (parent && (parent->Kind() == go_convert || (parent->Kind() == go_addr_add && parent->Op1() == child))) {
    child = parent;
    parent = static_cast<GoExprCvm*>(parent)->Parent();
  }
  // The Op1 test keeps apart an access through the address and a store that merely writes the
  // address as its value; only the first reaches the variable and needs its name refreshed.
  GoIndExprCvm* access = parent ? parent->AsIndExpr(go_any_kind) : nullptr;
  if (access && access->Op1() == child) access->UpdateVariable();
}

GoVar::Real& RealVariable(GoFunctionImpl& function, PaSymbol* symbol) {
  GoVar::Real* real = function.VarTab().GetVariable(symbol)->AsReal();
  if (!real) FatalGeneralError("GoDataObject::PlaceInCluster: a static object without its own variable");
  return *real;
}

}  // namespace go_data_object_clustering

GoCodeObject* GoCodeObject::MergeWith(GoCodeObject&, GoCallGraphObjects&, bool) { return nullptr; }

// Keeps one entry per function, made at the first record, so the number of entries is the number
// of functions that touch the object. AnalyzeStaticData relies on this when it looks for statics
// with a single user.
GoDataObject::FunctionAccesses& GoDataObject::AccessesOf(GoFunctionImpl& function) {
  auto found = std::find_if(accesses_.begin(), accesses_.end(),
                            [&](const FunctionAccesses& entry) { return entry.function == &function; });
  if (found != accesses_.end()) return *found;
  return accesses_.emplace_back(FunctionAccesses{&function, {}});
}

// The node is kept so that PlaceInCluster can replace it. The count is compared with loads plus
// stores in OfferToFunctions, where a surplus means that some address serves another purpose.
void GoDataObject::RecordAddress(GoFunctionImpl& function, GoVarAddrCvm* node) {
  AccessesOf(function).nodes.push_back(node);
  ++addressUses;
}

void GoDataObject::RecordAccess(const GoIndExprCvm& node, int32_t offset, GoFunctionImpl& function) {
  const int32_t end = function.TargetControl()->IndirectOffsetRange(GoCvmAdapter(&node)).second;
  // Keeps the tightest limit over the accesses recorded: a range end of 4096 with an access at
  // offset 16 leaves 4080. The subtraction is done in 64 bits because a negative offset could push
  // it past the 32-bit range.
  reachLimit = static_cast<int32_t>(std::min<int64_t>(reachLimit, int64_t(end) - offset));
  CountAccess(node, function);
}

void GoDataObject::CountAccess(const GoIndExprCvm& node, GoFunctionImpl& function) {
  FunctionAccesses& entry = AccessesOf(function);
  // Whatever is neither a plain load nor a plain store lands in others, and one such access is
  // enough for OfferToFunctions to offer nothing.
  ++(node.Kind() == go_load ? entry.loads : node.Kind() == go_store ? entry.stores : entry.others);
}

// An existing cluster takes this object in itself, while two plain data objects get a new cluster
// from the program. Null means that no merge took place, as for a function.
GoCodeObject* GoDataObject::MergeWith(GoCodeObject& other, GoCallGraphObjects& program, bool checkReach) {
  if (auto* cluster = dynamic_cast<GoClusteredDataObject*>(&other))
    return cluster->MergeWith(*this, program, checkReach);
  if (auto* data = dynamic_cast<GoDataObject*>(&other)) return program.MakeCluster(*this, *data, checkReach);
  return nullptr;
}

void GoDataObject::PlaceInCluster(PaSymbol* base, int32_t offset, uint32_t clusterAlignment) {
  using namespace go_data_object_clustering;
  for (FunctionAccesses& entry : accesses_) {
    GoFunctionImpl& function = *entry.function;
    GoVar::Real& own = RealVariable(function, Symbol());
    // The member at offset 0 is the base, so its addresses stay as they are and only its alignment
    // changes to that of the cluster.
    if (offset == 0) {
      own.SetAlignment(clusterAlignment);
      continue;
    }
    GoVar::Real& baseVariable = RealVariable(function, base);
    // The lowest set bit of offset and alignment together is the alignment the member can count
    // on: offset 24 in a cluster aligned to 16 gives 8, offset 32 gives 16.
    const uint32_t spread = uint32_t(offset) | clusterAlignment;
    baseVariable.AddClusterMember(&own, offset, spread & (~spread + 1));
    GoSimpleMaker& maker = function.SimpleMaker();
    PaType* pointer = Symbol()->Type()->PointerTo();
    for (GoVarAddrCvm* node : entry.nodes) {
      PaType* type = node->Type();
      PaType* index = type->PointerIndexType();
      if (!index) FatalGeneralError("GoDataObject::PlaceInCluster: an address without index type");
      // The part stands for the base's address; the constant reaches the member's bytes.
      GoExprCvm* part = maker.MakeSubVarAddr(Symbol(), pointer, &baseVariable, 0);
      GoExprCvm* sum = maker.MakeBinary59Typed(type, part, maker.MakeConst(offset, index));
      // The sum must hang in the tree before the access above it can be looked up through its
      // parents. The recorded node is gone after this line.
      delete node->ReplaceWith(sum);
      ResolveAccessAbove(sum);
    }
    function.MarkChanged();
  }
  // The recorded nodes were replaced above, so none of these pointers may be used again.
  accesses_.clear();
}

void GoDataObject::ReleaseAnalysis() {
  accesses_.clear();
  addressUses = 0;
}
