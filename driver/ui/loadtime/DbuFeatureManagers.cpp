// Feature managers, their clients and the feature answers.
#include "driver/ui/loadtime/DbuFeatureManagers.h"

#include "driver/framework/util/GeNameRegistry.h"

#include <algorithm>

namespace {

GeNameRegistry<DbuFeatureManager>& FeatureManagers() {
  static GeNameRegistry<DbuFeatureManager> managers;
  return managers;
}

}  // namespace

DbuFeatureManager::DbuFeatureManager(std::string feature, std::string description)
    : feature_(std::move(feature)), description_(std::move(description)) {
  FeatureManagers().Assign(feature_, this);
}

DbuFeatureManager::~DbuFeatureManager() { FeatureManagers().Leave(feature_, this); }

DbuFeatureManager* FindFeatureManager(const std::string& feature) { return FeatureManagers().Find(feature); }

FeatureClientTable& FeatureClientTable::Instance() {
  static FeatureClientTable table;
  return table;
}

void FeatureClientTable::Add(const std::string& feature, const std::string& client, DbuFeatureClient* owner) {
  features_[feature][client] = owner;
}

void FeatureClientTable::Remove(const std::string& feature, const std::string& client) {
  auto found = features_.find(feature);
  if (found == features_.end()) return;
  found->second.erase(client);
}

const std::map<std::string, DbuFeatureClient*>* FeatureClientTable::Clients(const std::string& feature) const {
  auto found = features_.find(feature);
  return found != features_.end() ? &found->second : nullptr;
}

DbuFeatureClient::~DbuFeatureClient() {
  for (const auto& [feature, client] : records_) FeatureClientTable::Instance().Remove(feature, client);
}

void DbuFeatureClient::UseFeature(const std::string& feature, const std::string& client) {
  FeatureClientTable::Instance().Add(feature, client, this);
  records_.emplace_back(feature, client);
}

void DbuFeatureClient::StopUsingFeature(const std::string& feature, const std::string& client) {
  FeatureClientTable::Instance().Remove(feature, client);
  std::erase(records_, std::make_pair(feature, client));
}

DbuInstrCountFeatureManager::DbuInstrCountFeatureManager()
    : DbuFeatureManager("INSTRUCTION_COUNT", "Instruction Count") {
  UseFeature("FULL_TRACE1", "TRACE_FOR_IC");
  UseFeature("PC_SAMPLING", "SAMPLING_FOR_IC");
}

// The client records go before either part of the manager, so that no client
// table entry names a manager that is half gone.
DbuInstrCountFeatureManager::~DbuInstrCountFeatureManager() {
  StopUsingFeature("FULL_TRACE1", "TRACE_FOR_IC");
  StopUsingFeature("PC_SAMPLING", "SAMPLING_FOR_IC");
}

bool FeatureExpander::Expand(std::string& text) {
  if (text != variable_) return false;
  text = supported_ ? "TRUE" : "FALSE";
  return true;
}
