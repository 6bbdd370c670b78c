// Features that several clients switch on together (trace, sampling, the logs):
// a manager per feature, found by the feature's name, and the records of the
// clients that use each feature. Also the fixed answers to argument variables
// that tell the environment which features this driver has.
#pragma once

#include "platform/orvikcore/IfArgVarExpander.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Registered under its feature name while it exists; a later manager of the same
// name replaces the earlier, and a manager leaves only its own entry.
class DbuFeatureManager {
public:
  DbuFeatureManager(std::string feature, std::string description);
  virtual ~DbuFeatureManager();
  DbuFeatureManager(const DbuFeatureManager&) = delete;
  DbuFeatureManager& operator=(const DbuFeatureManager&) = delete;

  const std::string& Feature() const { return feature_; }
  const std::string& Description() const { return description_; }
  int ActiveClients() const { return activeClients_; }

private:
  std::string feature_;
  std::string description_;
  int activeClients_ = 0;
};

DbuFeatureManager* FindFeatureManager(const std::string& feature);

class DbuFeatureClient;

// Feature name to its clients (client name to the client that holds the record).
class FeatureClientTable {
public:
  static FeatureClientTable& Instance();

  void Add(const std::string& feature, const std::string& client, DbuFeatureClient* owner);
  // Nothing happens when there is no such record.
  void Remove(const std::string& feature, const std::string& client);
  const std::map<std::string, DbuFeatureClient*>* Clients(const std::string& feature) const;

private:
  std::map<std::string, std::map<std::string, DbuFeatureClient*>> features_;
};

// Uses features under client names; its records go when it goes.
class DbuFeatureClient {
public:
  DbuFeatureClient() = default;
  virtual ~DbuFeatureClient();
  DbuFeatureClient(const DbuFeatureClient&) = delete;
  DbuFeatureClient& operator=(const DbuFeatureClient&) = delete;

protected:
  void UseFeature(const std::string& feature, const std::string& client);
  void StopUsingFeature(const std::string& feature, const std::string& client);

private:
  std::vector<std::pair<std::string, std::string>> records_;
};

// The instruction counter's feature: made on demand, it counts instructions
// from the full trace or from PC sampling, whichever is there.
class DbuInstrCountFeatureManager : public DbuFeatureClient, public DbuFeatureManager {
public:
  DbuInstrCountFeatureManager();
  ~DbuInstrCountFeatureManager() override;
};

// The logs' features, one manager each, made at load.
class DbuInterruptLogFeatureManager : public DbuFeatureManager {
public:
  DbuInterruptLogFeatureManager() : DbuFeatureManager("INTERRUPT_LOGS", "Interrupt Logs") {}
};
class DbuPowerLogFeatureManager : public DbuFeatureManager {
public:
  DbuPowerLogFeatureManager() : DbuFeatureManager("POWER_LOGS", "Power Logs") {}
};
class DbuEventLogFeatureManager : public DbuFeatureManager {
public:
  DbuEventLogFeatureManager() : DbuFeatureManager("EVENT_LOGS", "Event Logs") {}
};
class DbuDataLogFeatureManager : public DbuFeatureManager {
public:
  DbuDataLogFeatureManager() : DbuFeatureManager("DATA_LOGS", "Data Logs") {}
};
class DbuDataSampleFeatureManager : public DbuFeatureManager {
public:
  DbuDataSampleFeatureManager() : DbuFeatureManager("DATA_SAMPLES", "Data Samples") {}
};

// Answers exactly one variable with "TRUE" or "FALSE".
class FeatureExpander : public IfArgVarExpander {
public:
  FeatureExpander(std::string variable, bool supported) : variable_(std::move(variable)), supported_(supported) {}
  bool Expand(std::string& text) override;

private:
  std::string variable_;
  bool supported_;
};
