// Features that several clients switch on together (trace, sampling, the logs):
// a manager per feature, found by the feature's name, counts the clients that
// have it on and starts its facility when the first comes and stops it when the
// last goes. Clients are found by feature and client name, so a client needs no
// pointer to its manager and may exist before it.
//
// Log and trace threads read the managers' active state and the client records
// while the command thread registers and switches them: the active state is an
// atomic count and the client records sit behind a shared lock, never held
// while a manager's facility is told of a change.
#pragma once

#include "driver/framework/DbuDriverLink.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class DbuFeatureClientBack;

// What one registered client of a feature says of itself.
struct FeatureClientInfo {
  DbuFeatureClientBack* client = nullptr;
  std::string name;
  std::string description;
  bool enabled = false;
};

// Shared, as a virtual base, by managers and clients, so that an object that is
// both lists itself as the clients of its own feature.
class DbuFeatureClientBack {
public:
  virtual ~DbuFeatureClientBack() = default;
  // Appends descriptions to `infos` and answers its size afterwards.
  virtual int Describe(std::vector<FeatureClientInfo>& infos) = 0;
};

// Registered under its feature name while it exists; a later manager of the same
// name replaces the earlier, and a manager leaves only its own entry.
class DbuFeatureManager : public virtual DbuFeatureClientBack {
public:
  DbuFeatureManager(std::string name, std::string description);
  ~DbuFeatureManager() override;
  DbuFeatureManager(const DbuFeatureManager&) = delete;
  DbuFeatureManager& operator=(const DbuFeatureManager&) = delete;

  virtual bool IsActive() const { return activeCount_.load() > 0; }
  virtual std::string GetDescription() const { return description_; }
  std::string GetName() const { return name_; }
  int32_t ActiveCount() const { return activeCount_.load(); }

  // False when there is no such client under this feature.
  bool IsClientEnabled(const std::string& client) const;
  // Switches the client's record; a client switched on twice counts once. Answers
  // whether the feature is active afterwards, false for a client not registered
  // under this feature (which changes nothing).
  bool SetClientEnabled(const std::string& client, bool enable);
  // The records of every client of this feature, in client-name order.
  int Describe(std::vector<FeatureClientInfo>& infos) override;

protected:
  // Called after the count left zero (true) or reached it (false), so that
  // IsActive already tells the new state.
  virtual void OnActiveChanged(bool active) = 0;

private:
  std::atomic<int32_t> activeCount_{0};
  std::string name_;
  std::string description_;
};

DbuFeatureManager* FindFeatureManager(const std::string& feature);

// The client records, keyed by feature and client name. A record starts
// disabled; registering a name again replaces the record.
void RegisterFeatureClient(DbuFeatureClientBack* client, const std::string& feature, const std::string& clientName,
                           const std::string& description);
// Switches the record off first when it is on, so that a feature does not keep
// running for a client that is gone.
void UnregisterFeatureClient(const std::string& feature, const std::string& clientName);
// False, nothing changed, while the feature has no manager.
bool EnableFeatureClient(const std::string& feature, const std::string& clientName, bool enable);

// One use of one feature, registered from construction to destruction. A
// default-constructed client registers nothing: classes that register records of
// their own use it.
class DbuFeatureClient : public virtual DbuFeatureClientBack {
public:
  DbuFeatureClient() = default;
  DbuFeatureClient(std::string feature, std::string client, std::string description);
  ~DbuFeatureClient() override;
  DbuFeatureClient(const DbuFeatureClient&) = delete;
  DbuFeatureClient& operator=(const DbuFeatureClient&) = delete;

  // False, nothing changed, while the feature has no manager; else whether the
  // feature is active afterwards.
  bool Enable(bool enable);
  // This client's own switch, not whether the feature runs for somebody else.
  bool IsActive() const;
  int Describe(std::vector<FeatureClientInfo>& infos) override;

  const std::string& FeatureName() const { return featureName_; }
  const std::string& ClientName() const { return clientName_; }

private:
  std::string featureName_;
  std::string clientName_;
  std::string description_;
};

// The instruction counter's feature: it counts instructions from the full trace
// or from PC sampling, and lists the clients of its own feature where the
// trace and sampling features list their clients. Which of the two it takes
// depends on the sources the driver offers, which only the profiling manager
// knows: the manager's state is the subclass that answers OnActiveChanged.
class DbuInstrCountFeatureManager : public DbuFeatureManager, public DbuFeatureClient {
public:
  DbuInstrCountFeatureManager();
  ~DbuInstrCountFeatureManager() override;
  // Listed under another feature, it stands for the clients of its own.
  int Describe(std::vector<FeatureClientInfo>& infos) override { return DbuFeatureManager::Describe(infos); }
  using DbuFeatureManager::IsActive;
};

// The logs' features, one manager each, made at load. Their keepers read the
// active state themselves.
class DbuLogFeatureManager : public DbuFeatureManager {
public:
  using DbuFeatureManager::DbuFeatureManager;

protected:
  void OnActiveChanged(bool) override {}
};
// The driver produces interrupt records only while some client wants them.
class DbuInterruptLogFeatureManager : public DbuLogFeatureManager {
public:
  DbuInterruptLogFeatureManager() : DbuLogFeatureManager("INTERRUPT_LOGS", "Interrupt Logs") {}

protected:
  void OnActiveChanged(bool active) override { DriverSendInterruptLogs(active); }
};
class DbuPowerLogFeatureManager : public DbuLogFeatureManager {
public:
  DbuPowerLogFeatureManager() : DbuLogFeatureManager("POWER_LOGS", "Power Logs") {}
};
class DbuEventLogFeatureManager : public DbuLogFeatureManager {
public:
  DbuEventLogFeatureManager() : DbuLogFeatureManager("EVENT_LOGS", "Event Logs") {}
};
// The driver sends data-log records only while some client wants them.
class DbuDataLogFeatureManager : public DbuLogFeatureManager {
public:
  DbuDataLogFeatureManager() : DbuLogFeatureManager("DATA_LOGS", "Data Logs") {}

protected:
  void OnActiveChanged(bool active) override { DriverSendDataLogs(active); }
};
class DbuDataSampleFeatureManager : public DbuLogFeatureManager {
public:
  DbuDataSampleFeatureManager() : DbuLogFeatureManager("DATA_SAMPLES", "Data Samples") {}
};
