// Data clustering of the program object: the accesses of every function to the unit's static
// objects, the keys the target gives them, clusters of the objects one function uses alone,
// the affinity of the others and its greedy merging, then the layout that rewrites the
// members' accesses onto each cluster's base.
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/optimizer/program/GoClusteredDataObject.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace go_data_clustering {

constexpr int32_t kClusteringFlag = 19;
// Objects of one key that one function uses together with others: only so many of them count
// towards the affinity, which keeps the pairs per function and key bounded.
constexpr size_t kAffinityGroupLimit = 64;

// A static object the unit keeps whatever happens to its references.
bool CountsForClustering(const GoVarAddrCvm& address) {
  PaSymbol* symbol = address.Symbol();
  if (!symbol || symbol->AsLabelSymbol()) return false;
  const PaDataSymbol* data = symbol->AsDataSymbol();
  const PaVariableSymbol* variable = symbol->AsVariableSymbol();
  return data && variable && data->HasStaticStorage() && !variable->IsRemovable();
}

// From an address node upward: the load or store it is the address of, and how far into the
// object that access lies.
const GoIndExprCvm* AccessThrough(const GoVarAddrCvm& address, int32_t& offset) {
  offset = 0;
  const GoCvm* child = &address;
  for (const GoCvm* parent = address.Parent(); parent; parent = static_cast<const GoExprCvm*>(parent)->Parent()) {
    if (parent->Kind() == go_convert) {
      child = parent;
      continue;
    }
    if (parent->Kind() == go_addr_add) {
      const GoConstCvm* constant = parent->Op2() ? parent->Op2()->AsConst() : nullptr;
      if (!constant || parent->Op1() != child) return nullptr;
      offset += static_cast<int32_t>(constant->Value64());
      child = parent;
      continue;
    }
    const GoIndExprCvm* access = parent->AsIndExpr(go_any_kind);
    if (access && (access->Kind() == go_load || (access->Kind() == go_store && access->Op1() == child))) return access;
    return nullptr;
  }
  return nullptr;
}

// The objects of each key, in the order of their first address in the list.
using KeyGroups = std::map<int32_t, std::vector<GoDataObject*>>;

void AddToGroup(KeyGroups& groups, GoDataObject* object) {
  std::vector<GoDataObject*>& group = groups[object->clusterKey];
  if (std::find(group.begin(), group.end(), object) == group.end()) group.push_back(object);
}

}  // namespace go_data_clustering

void GoCallGraphObjects::CollectStaticAccesses(GoFunctionImpl& function, bool always, StaticUse use) {
  using namespace go_data_clustering;
  if (!always && !(function.Settings().Level() > go_level_none && function.Settings().IsEnabled(kClusteringFlag)))
    return;
  std::vector<GoVarAddrCvm*> nodes;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root->Kind() == go_sync) continue;
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
        GoVarAddrCvm* address = node->AsVarAddr();
        // An object the unit does not define has no data object: it is left alone.
        const bool counts =
            address && (use == StaticUse::clustering ? CountsForClustering(*address)
                                                     : address->Symbol() && GoIsUnitOwnedStatic(*address->Symbol()));
        GoDataObject* object = counts ? DataObject(address->Symbol()) : nullptr;
        if (!object) continue;
        nodes.push_back(address);
        object->RecordAddress(function, address);
        function.MarkChanged();
        int32_t offset = 0;
        const GoIndExprCvm* access = AccessThrough(*address, offset);
        if (access && use == StaticUse::clustering)
          object->RecordAccess(*access, offset, function);
        else if (access)
          object->CountAccess(*access, function);
      }
    }
  if (!nodes.empty()) staticAccesses_.emplace_back(&function, std::move(nodes));
}

void GoCallGraphObjects::AssignClusterKeys() {
  GoTargetControl& target = GoMain::Instance().TargetSettings().TargetControl();
  for (const auto& owned : codeObjects_) {
    auto* object = dynamic_cast<GoDataObject*>(owned.get());
    if (!object) continue;
    // Another module's definition may be the one the program keeps.
    if (object->Symbol()->IsWeak() || object->Symbol()->IsMultiplyDefined()) {
      object->clusterKey = GoDataObject::kNoCluster;
      continue;
    }
    std::unique_ptr<GoClusterKeyBuilder> builder = target.ClusterKeyBuilder(object->Symbol(), object->PlacementWord());
    if (!builder) {
      object->clusterKey = target.ClusterKey(object->Symbol(), object->PlacementWord());
      continue;
    }
    for (const GoDataObject::FunctionAccesses& entry : object->Accesses())
      for (const GoVarAddrCvm* node : entry.nodes) builder->AddAccess(*node);
    if (object->addressInInitializer) builder->AddressInInitializer();
    object->clusterKey = builder->Key();
  }
}

void GoCallGraphObjects::BuildAffinity() {
  using namespace go_data_clustering;
  for (auto& [function, nodes] : staticAccesses_) {
    KeyGroups alone, shared;
    for (GoVarAddrCvm* node : nodes) {
      GoDataObject* object = DataObject(node->Symbol());
      if (!object || object->clusterKey == GoDataObject::kNoCluster) continue;
      AddToGroup(object->Accesses().size() == 1 ? alone : shared, object);
    }
    // What the function alone uses is merged at once: no other function's access limits it.
    std::map<int32_t, GoCodeObject*> madeForKey;
    for (auto& [key, group] : alone) {
      GoCodeObject* cluster = group.front();
      for (size_t i = 1; i < group.size() && cluster; ++i) cluster = cluster->MergeWith(*group[i], *this, false);
      if (cluster) madeForKey[key] = cluster;
    }
    for (auto& [key, group] : shared) {
      const size_t counted = std::min(group.size(), kAffinityGroupLimit);
      auto made = madeForKey.find(key);
      for (size_t i = 0; i < counted; ++i) {
        for (size_t j = i + 1; j < counted; ++j) clusterTables_.Add(*group[i], *group[j]);
        if (made != madeForKey.end()) clusterTables_.Add(*group[i], *made->second);
      }
    }
    DeleteObsoleteClusters();
  }
  staticAccesses_.clear();
}

GoClusteredDataObject* GoCallGraphObjects::MakeCluster(GoDataObject& a, GoDataObject& b, bool checkReach) {
  auto cluster = std::make_unique<GoClusteredDataObject>();
  if (checkReach) {
    const uint32_t size = static_cast<uint32_t>(a.size) + static_cast<uint32_t>(b.size);
    if (size > static_cast<uint32_t>(std::max(a.reachLimit, b.reachLimit)) || !cluster->ReachHolds({&a, &b}))
      return nullptr;
  }
  GoClusteredDataObject* made = cluster.get();
  ReplaceMembers(*made, a, b, std::move(cluster));
  return made;
}

void GoCallGraphObjects::ReplaceMembers(GoClusteredDataObject& cluster, GoCodeObject& a, GoCodeObject& b,
                                        std::unique_ptr<GoClusteredDataObject> made) {
  auto first = std::find_if(codeObjects_.begin(), codeObjects_.end(), [&](const std::unique_ptr<GoCodeObject>& object) {
    return object.get() == &a || object.get() == &b;
  });
  if (first == codeObjects_.end()) FatalGeneralError("GoCallGraphObjects::ReplaceMembers: objects not listed");
  std::unique_ptr<GoCodeObject> owner = std::move(made);
  std::vector<std::unique_ptr<GoCodeObject>> taken;
  for (GoCodeObject* object : {&a, &b}) {
    if (object == &cluster && !owner) {
      auto own = std::find_if(codeObjects_.begin(), codeObjects_.end(),
                              [&](const std::unique_ptr<GoCodeObject>& listed) { return listed.get() == &cluster; });
      if (own == codeObjects_.end()) FatalGeneralError("GoCallGraphObjects::ReplaceMembers: cluster not listed");
      owner = std::move(*own);
      continue;
    }
    if (object == &cluster) continue;
    auto listed = std::find_if(codeObjects_.begin(), codeObjects_.end(),
                               [&](const std::unique_ptr<GoCodeObject>& entry) { return entry.get() == object; });
    if (listed == codeObjects_.end()) FatalGeneralError("GoCallGraphObjects::ReplaceMembers: member not listed");
    taken.push_back(std::move(*listed));
  }
  *first = std::move(owner);
  codeObjects_.remove_if([](const std::unique_ptr<GoCodeObject>& object) { return !object; });
  for (std::unique_ptr<GoCodeObject>& object : taken) {
    if (auto* data = dynamic_cast<GoDataObject*>(object.get())) {
      object.release();
      cluster.Adopt(std::unique_ptr<GoDataObject>(data));
    } else if (auto* other = dynamic_cast<GoClusteredDataObject*>(object.get())) {
      other->MoveMembersTo(cluster);
      obsoleteClusters_.push_back(std::move(object));
    }
  }
}

void GoCallGraphObjects::ClusterData() {
  if (!GoFlagTest(GoMain::Instance().TargetSettings().Flags(), go_data_clustering::kClusteringFlag)) return;
  for (const auto& object : codeObjects_) {
    if (GoFunctionImpl* function = object->Function()) {
      CollectStaticAccesses(*function, false, StaticUse::clustering);
      continue;
    }
    if (auto* placed = dynamic_cast<GoDataObject*>(object.get())) placed->TakeSymbolLayout();
    PaDataSymbol* data = object->Symbol() ? object->Symbol()->AsDataSymbol() : nullptr;
    if (data && data->HasInitializer() && data->Initializer()) {
      InitializerExplorer2 explorer(*this);
      data->Initializer()->TraverseBasicTypes(explorer);
    }
  }
  AssignClusterKeys();
  BuildAffinity();
  clusterTables_.Cluster(*this);
  for (const auto& object : codeObjects_) object->LayOut();
  for (const auto& object : codeObjects_) object->ReleaseAnalysis();
}
