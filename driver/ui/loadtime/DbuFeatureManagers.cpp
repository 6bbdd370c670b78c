// Feature managers and their clients' records.
#include "driver/ui/loadtime/DbuFeatureManagers.h"

#include "driver/framework/util/GeNameRegistry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

using FeatureClientRecords = std::map<std::string, FeatureClientInfo>;

// Both tables, behind one lock: readers on the log and trace threads share it.
struct FeatureTables {
  std::shared_mutex lock;
  GeNameRegistry<DbuFeatureManager> managers;
  std::map<std::string, FeatureClientRecords> clients;
};

// Never destroyed: managers and clients at namespace scope of other files go at
// unload in an order no file controls, and each still leaves the tables then.
FeatureTables& Tables() {
  static FeatureTables* tables = new FeatureTables;
  return *tables;
}

// The record's enabled flag, false when there is none.
bool RecordEnabled(const std::string& feature, const std::string& client) {
  FeatureTables& tables = Tables();
  std::shared_lock lock(tables.lock);
  const auto records = tables.clients.find(feature);
  if (records == tables.clients.end())
    return false;
  const auto found = records->second.find(client);
  return found != records->second.end() && found->second.enabled;
}

}  // namespace

DbuFeatureManager::DbuFeatureManager(std::string name, std::string description)
    : name_(std::move(name)), description_(std::move(description)) {
  FeatureTables& tables = Tables();
  std::unique_lock lock(tables.lock);
  tables.managers.Assign(name_, this);
}

// The name goes with whichever manager holds it, so that a replaced manager's
// end also ends the name.
DbuFeatureManager::~DbuFeatureManager() {
  FeatureTables& tables = Tables();
  std::unique_lock lock(tables.lock);
  if (DbuFeatureManager* holder = tables.managers.Find(name_))
    tables.managers.Leave(name_, holder);
}

DbuFeatureManager* FindFeatureManager(const std::string& feature) {
  FeatureTables& tables = Tables();
  std::shared_lock lock(tables.lock);
  return tables.managers.Find(feature);
}

bool DbuFeatureManager::IsClientEnabled(const std::string& client) const { return RecordEnabled(name_, client); }

bool DbuFeatureManager::SetClientEnabled(const std::string& client, bool enable) {
  bool changed = false;
  int32_t count = 0;
  {
    FeatureTables& tables = Tables();
    std::unique_lock lock(tables.lock);
    FeatureClientRecords& records = tables.clients[name_];
    const auto found = records.find(client);
    if (found == records.end())
      return false;
    if (found->second.enabled != enable) {
      found->second.enabled = enable;
      count = enable ? ++activeCount_ : --activeCount_;
      changed = true;
    }
  }
  // Told without the lock: a facility that starts may register clients of its own.
  if (changed && count == (enable ? 1 : 0))
    OnActiveChanged(enable);
  return IsActive();
}

int DbuFeatureManager::Describe(std::vector<FeatureClientInfo>& infos) {
  std::vector<DbuFeatureClientBack*> clients;
  {
    FeatureTables& tables = Tables();
    std::shared_lock lock(tables.lock);
    for (const auto& [name, info] : tables.clients[name_])
      clients.push_back(info.client);
  }
  // A client that is itself a manager lists its own feature's clients, which
  // takes the lock again.
  for (DbuFeatureClientBack* client : clients)
    if (client)
      client->Describe(infos);
  return static_cast<int>(infos.size());
}

void RegisterFeatureClient(DbuFeatureClientBack* client, const std::string& feature, const std::string& clientName,
                           const std::string& description) {
  FeatureTables& tables = Tables();
  std::unique_lock lock(tables.lock);
  tables.clients[feature][clientName] = {client, clientName, description, false};
}

void UnregisterFeatureClient(const std::string& feature, const std::string& clientName) {
  if (RecordEnabled(feature, clientName))
    EnableFeatureClient(feature, clientName, false);
  FeatureTables& tables = Tables();
  std::unique_lock lock(tables.lock);
  const auto records = tables.clients.find(feature);
  if (records != tables.clients.end())
    records->second.erase(clientName);
}

bool EnableFeatureClient(const std::string& feature, const std::string& clientName, bool enable) {
  DbuFeatureManager* manager = FindFeatureManager(feature);
  return manager && manager->SetClientEnabled(clientName, enable);
}

DbuFeatureClient::DbuFeatureClient(std::string feature, std::string client, std::string description)
    : featureName_(std::move(feature)), clientName_(std::move(client)), description_(std::move(description)) {
  RegisterFeatureClient(this, featureName_, clientName_, description_);
}

DbuFeatureClient::~DbuFeatureClient() {
  if (!featureName_.empty())
    UnregisterFeatureClient(featureName_, clientName_);
}

bool DbuFeatureClient::Enable(bool enable) { return EnableFeatureClient(featureName_, clientName_, enable); }

bool DbuFeatureClient::IsActive() const {
  DbuFeatureManager* manager = FindFeatureManager(featureName_);
  return manager && manager->IsClientEnabled(clientName_);
}

int DbuFeatureClient::Describe(std::vector<FeatureClientInfo>& infos) {
  infos.push_back({this, clientName_, description_, IsActive()});
  return static_cast<int>(infos.size());
}

DbuInstrCountFeatureManager::DbuInstrCountFeatureManager()
    : DbuFeatureManager("INSTRUCTION_COUNT", "Instruction Count") {
  RegisterFeatureClient(this, "FULL_TRACE1", "TRACE_FOR_IC", "Trace-based instruction count");
  RegisterFeatureClient(this, "PC_SAMPLING", "SAMPLING_FOR_IC", "PC Sampling-based instruction count");
}

// The records go before either part of the object, so that no record names an
// object that is half gone.
DbuInstrCountFeatureManager::~DbuInstrCountFeatureManager() {
  UnregisterFeatureClient("FULL_TRACE1", "TRACE_FOR_IC");
  UnregisterFeatureClient("PC_SAMPLING", "SAMPLING_FOR_IC");
}
