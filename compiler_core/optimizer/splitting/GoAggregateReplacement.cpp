// The conditions under which an aggregate can be replaced by its parts, the plan of the new
// variables, and the rewrite of its copies and part accesses.
#include "compiler_core/optimizer/splitting/GoAggregateReplacement.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// One new variable of the plan: the part of the aggregate it stands for, with its address.
struct PlanEntry {
  int32_t offset = 0;
  PaType* type = nullptr;
  std::unique_ptr<GoExprCvm> address;
};

// A statement that copies the whole aggregate in or out.
struct WholeCopy {
  GoRootCvm* root = nullptr;
  GoIndExprCvm* store = nullptr;
  bool intoVariable = false;
};

// The nodes of the tree under `top`, `top` included, in post-order.
template <typename Visit>
void ForEachNode(const GoExprCvm* top, Visit&& visit) {
  if (!top) return;
  for (const GoExprCvm* node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext())
    visit(*node);
}

class Replacement {
public:
  Replacement(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector)
      : variable_(variable), info_(info), collector_(collector), type_(variable.Type()) {}

  bool Run();

private:
  enum class Finding { replaceable, no, recollect };

  bool Eligible() const;
  bool FieldsEligible();
  Finding Examine();
  bool PartsFit() const;
  void DissolveParts();
  bool PartialFits(const GoAccessInterval& interval) const;
  bool CopyOf(GoIndExprCvm& node, WholeCopy& copy) const;
  bool StableDestination(const GoExprCvm* address) const;
  bool RootsApart() const;
  bool Plan();
  const PlanEntry* EntryFor(const GoIndExprCvm& node) const;
  GoExprCvm* PartAddress(const GoExprCvm& base, const PlanEntry& entry);
  void RewriteCopy(const WholeCopy& copy);
  void RewritePart(GoIndExprCvm& node, const PlanEntry& entry);

  GoVar::Common& variable_;
  GoVarAccessInfo& info_;
  GoVarAccessCollector& collector_;
  PaType* type_;
  std::vector<const GoAccessInterval*> partials_;
  std::vector<WholeCopy> copies_;
  std::map<std::pair<int32_t, int32_t>, PlanEntry> plan_;
};

bool Replacement::Eligible() const {
  // Sub-variables may hold every access the structure has.
  if ((info_.AccessIntervals().empty() && !variable_.HasSubVariables()) || info_.AddressTaken() || variable_.AddressEscapes()) return false;
  if (variable_.IsIndirectMemory() || variable_.EnclosingVariable() || !type_ || type_->IsVolatile()) return false;
  if (PaSymbol* symbol = variable_.Symbol()) {
    // A parameter arrives in the aggregate's own memory; a pinned object keeps its place.
    const PaDataSymbol* data = symbol->AsDataSymbol();
    if (!data || !data->IsAutomatic() || data->IsParameter() || data->IsPinned()) return false;
  }
  const std::vector<GoVar*>& parameters = collector_.Function().Parameters();
  return std::none_of(parameters.begin(), parameters.end(),
                      [&](const GoVar* parameter) { return parameter && parameter->CommonPart() == &variable_; });
}

bool Replacement::FieldsEligible() {
  if (type_->AsArray())
    return type_->ElementCount() > 1 && !type_->IsVariableLength() && GoIsScalarType(type_->ElementType());
  if (!type_->AsStruct() || type_->IsPacked() || type_->HasBaseClasses()) return false;
  PaStructFields* fields = type_->Fields();
  if (!fields || fields->Count() < 2) return false;
  for (uint32_t i = 0; i < fields->Count(); ++i)
    if (fields->FieldTypeAt(i)->Unqualified()->AsArray()) return false;
  return true;
}

// The accesses of one part all have its type: each becomes an access of the part's variable.
bool Replacement::PartialFits(const GoAccessInterval& interval) const {
  PaType* type = interval.nodes.front()->Type()->Unqualified();
  if (!GoIsScalarType(type)) return false;
  for (const GoIndExprCvm* node : interval.nodes)
    if ((node->Kind() != go_load && node->Kind() != go_store) || !node->Type()->Unqualified()->IsSame(type))
      return false;
  return true;
}

// An address the copies of the parts evaluate again after each other: nothing they store may
// change a variable it reads.
bool Replacement::StableDestination(const GoExprCvm* address) const {
  bool stable = true;
  ForEachNode(address, [&](const GoExprCvm& node) {
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    if (!access) return;
    const GoVar* read = access->Kind() == go_load ? access->Variable() : nullptr;
    GoVarAccessInfo* record = read ? collector_.Find(*read) : nullptr;
    if (!record || record->AddressTaken() || !read->IsLocal() || read->IsIndirectMemory() || GoHasStaticStorage(*read))
      stable = false;
  });
  return stable;
}

// A whole access that is the copy of an expression statement: a store of a load into the
// variable, or (for structures) a load of the variable stored elsewhere.
bool Replacement::CopyOf(GoIndExprCvm& node, WholeCopy& copy) const {
  GoRootCvm* root = node.RootOfOrNull();
  if (!root || !root->AsRootExpr(go_root_expr) || !node.Type()->Unqualified()->IsSame(type_->Unqualified()))
    return false;
  GoIndExprCvm* store = &node;
  if (node.Kind() == go_load) {
    if (type_->AsArray() || !node.Parent()) return false;
    store = node.Parent()->AsIndExpr(go_store);
    if (!store || store->Op2() != &node || store->Variable() == &variable_ || !StableDestination(store->Op1()))
      return false;
  } else {
    const GoIndExprCvm* load = node.Kind() == go_store && node.Op2() ? node.Op2()->AsIndExpr(go_load) : nullptr;
    if (!load || load->Variable() == &variable_ || load->IsVolatileAccess()) return false;
    if (type_->AsArray() &&
        !(node.Op1() && node.Op1()->AsVarAddr() && node.Op1()->AsVarAddr()->Variable() == &variable_))
      return false;
  }
  if (static_cast<GoRootExprCvm*>(root)->Expr() != store || store->IsVolatileAccess()) return false;
  const GoExprCvm* other = node.Kind() == go_load ? store->Op1() : store->Op2()->Op1();
  if (!other || !other->Type()->PointerIndexType()) return false;
  copy = WholeCopy{root, store, node.Kind() == go_store};
  return true;
}

Replacement::Finding Replacement::Examine() {
  const int32_t full = static_cast<int32_t>(type_->Size());
  int32_t partialEnd = INT32_MIN;
  for (const auto& [key, interval] : info_.AccessIntervals()) {
    for (const GoIndExprCvm* node : interval.nodes)
      if (collector_.WasRewritten(*node)) return Finding::recollect;
    if (interval.offset != 0 || interval.size != full) {
      if (interval.offset < partialEnd || !PartialFits(interval)) return Finding::no;
      partialEnd = interval.offset + interval.size;
      partials_.push_back(&interval);
      continue;
    }
    for (GoIndExprCvm* node : interval.nodes) {
      WholeCopy copy;
      if (!CopyOf(*node, copy)) return Finding::no;
      copies_.push_back(copy);
    }
  }
  return Finding::replaceable;
}

// The accesses of each sub-variable would each fit a part of the plan, as the structure's own do.
bool Replacement::PartsFit() const {
  for (GoVar::Sub* part : collector_.PartsOf(variable_)) {
    const GoVarAccessInfo* record = collector_.Find(*part);
    if (!record) continue;
    if (record->Opaque() || record->AddressTaken()) return false;
    for (const auto& [key, interval] : record->AccessIntervals())
      if (!PartialFits(interval)) return false;
  }
  return true;
}

// The sub-variables go back to the structure, so that the next step sees every access of it
// and replaces it.
void Replacement::DissolveParts() {
  for (GoVar::Sub* part : collector_.PartsOf(variable_)) collector_.DissolveSubVariable(*part);
}

// The copies rewrite whole statements: none may hold a part access or a second copy, and each
// has a statement before it in its block.
bool Replacement::RootsApart() const {
  std::set<uint64_t> copyRoots;
  for (const WholeCopy& copy : copies_) {
    const GoBasicBlock* block = copy.root->Block();
    if (!block || block->Roots().First() == copy.root || !copyRoots.insert(copy.root->CreationNumber()).second)
      return false;
  }
  for (const GoAccessInterval* interval : partials_)
    for (const GoIndExprCvm* node : interval->nodes)
      if (copyRoots.count(node->RootOfOrNull()->CreationNumber())) return false;
  return true;
}

bool Replacement::Plan() {
  std::vector<std::pair<int32_t, PaType*>> parts;
  if (!copies_.empty() && type_->AsStruct()) {
    // Copied whole, a structure needs every field; each part access must be one of them.
    PaStructFields& fields = *type_->Fields();
    for (uint32_t i = 0; i < fields.Count(); ++i) {
      PaType* field = fields.FieldTypeAt(i)->Unqualified();
      if (fields.IsBitFieldAt(i) || !GoIsScalarType(field)) return false;
      parts.emplace_back(static_cast<int32_t>(fields.ByteOffsetAt(i)), field);
    }
  } else {
    for (const GoAccessInterval* interval : partials_)
      parts.emplace_back(interval->offset, interval->nodes.front()->Type()->Unqualified());
  }
  std::map<std::pair<int32_t, int32_t>, PaType*> planned;
  for (const auto& [offset, part] : parts) planned.try_emplace({offset, static_cast<int32_t>(part->Size())}, part);
  for (const GoAccessInterval* interval : partials_) {
    auto found = planned.find({interval->offset, interval->size});
    if (found == planned.end() || !found->second->IsSame(interval->nodes.front()->Type()->Unqualified())) return false;
  }
  GoMakerBase& maker = collector_.Maker();
  for (const auto& [key, part] : planned) {
    PlanEntry& entry = plan_[key];
    entry.offset = key.first;
    entry.type = part;
    entry.address.reset(maker.MakeTemporaryAddress(part, 0, 0));
  }
  return true;
}

const PlanEntry* Replacement::EntryFor(const GoIndExprCvm& node) const {
  auto found = plan_.find({node.Offset(), static_cast<int32_t>(node.Type()->Size())});
  return found == plan_.end() ? nullptr : &found->second;
}

// The address of the part at the entry's offset within the object `base` points to, in the
// memory of that object.
GoExprCvm* Replacement::PartAddress(const GoExprCvm& base, const PlanEntry& entry) {
  GoMakerBase& maker = collector_.Maker();
  PaType* pointee = base.Type()->PointedToType();
  PaType* part = pointee && pointee->HasMemoryAttribute() ? entry.type->WithMemoryAttribute(pointee->MemoryAttribute())
                                                          : entry.type;
  return maker.MakeBinary59Typed(part->PointerToAsIs(), base.Clone(maker),
                                 maker.MakeConst(entry.offset, base.Type()->PointerIndexType()));
}

void Replacement::RewriteCopy(const WholeCopy& copy) {
  GoMakerBase& maker = collector_.Maker();
  GoIndExprCvm& store = *copy.store;
  const GoIndExprCvm& load = *store.Op2()->AsIndExpr(go_load);
  for (auto& [key, entry] : plan_) {
    GoExprCvm* own = entry.address->Clone(maker);
    GoIndExprCvm* part =
        copy.intoVariable
            ? maker.MakeStore(entry.type, own,
                              maker.MakeLoad(entry.type, PartAddress(*load.Op1(), entry), load.Associated()), nullptr)
            : maker.MakeStore(entry.type, PartAddress(*store.Op1(), entry), maker.MakeLoad(entry.type, own, nullptr),
                              store.Associated());
    maker.MakeRootExpr(part)->InsertBefore(copy.root);
    collector_.RegisterCopy(*part);
  }
  ForEachNode(&store, [&](const GoExprCvm& node) { collector_.NoteRewritten(node); });
  collector_.UnregisterCopy(store);
  delete copy.root;
}

void Replacement::RewritePart(GoIndExprCvm& node, const PlanEntry& entry) {
  delete node.Op1()->ReplaceWith(entry.address->Clone(collector_.Maker()));
}

bool Replacement::Run() {
  if (!Eligible()) return false;
  if (variable_.HasSubVariables() && type_->AsArray())
    GoInternalError("GoVarAccessInfo::ReplaceAggregate", "Subvariables for arrays???");
  if (!FieldsEligible()) return false;
  const Finding finding = Examine();
  if (finding != Finding::replaceable) return finding == Finding::recollect;
  if (variable_.HasSubVariables()) {
    if (!PartsFit()) return false;
    DissolveParts();
    return true;
  }
  if (partials_.empty() || !RootsApart() || !Plan()) return false;
  for (const WholeCopy& copy : copies_) RewriteCopy(copy);
  for (const GoAccessInterval* interval : partials_)
    for (GoIndExprCvm* node : interval->nodes) RewritePart(*node, *EntryFor(*node));
  info_.ClearIntervals();
  return true;
}

}  // namespace

bool GoReplaceAggregate(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector) {
  return Replacement(variable, info, collector).Run();
}
