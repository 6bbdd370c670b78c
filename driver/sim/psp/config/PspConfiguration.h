// The peripheral system of a debug session: which units the plug-ins in the toolkit's
// simulation folder describe, which units the project's system configuration requires or
// excludes and how their ports are connected; the loading of the plug-ins the units need,
// the creation, numbering and configuration of the units and the connections made between
// them; the registry of the units that exist; and the configuration written back to its file.
// One instance lives as long as the driver module (ThePspConfiguration); the configuration
// sheet edits it during a session.
#pragma once

#include "driver/sim/psp/PspConnectionRecord.h"
#include "platform/orvikxml/PxXmlTree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DbuPspMainCmdHandler;
class DpPspUnitApi;
class DpPspUnitProvider;
class DpSimulatorApi;
class IfMenuPart;
class PxXmlFileLoader;
class StimuliLog;

enum PspCreatePolicy : int32_t {
  OnlyIfRequired = 0,
  UnlessExcluded = 1,
};

struct PspUnitDescription {
  std::string dllPath;
  PspCreatePolicy policy = UnlessExcluded;
  std::vector<std::string> sfrNames;
};

struct PspRequiredUnit {
  bool hasPrivateData = false;
  // A copy of the unit's "private" element in a tree of its own, so that it outlives the
  // configuration file's tree: units are configured from it and the save writes it back.
  std::shared_ptr<PxXmlTree> privateElement;
};

class PspConfiguration {
public:
  PspConfiguration();
  ~PspConfiguration();
  PspConfiguration(const PspConfiguration&) = delete;
  PspConfiguration& operator=(const PspConfiguration&) = delete;

  // Session set-up: reads the system configuration and the unit descriptions, creates,
  // numbers and configures the units, and makes the configured connections. -1 when the
  // configuration path cannot be expanded or a unit refused its configuration.
  int Setup(DpSimulatorApi* simulator, const std::string& path, StimuliLog* stimuli);
  // The plug-in being loaded hands over its unit provider.
  int16_t SetHost(DpPspUnitProvider* provider);

  bool ReadSystemConfig(const std::string& path);
  bool WriteSystemConfig(const std::string& path);
  bool ReadPluginConfig(const std::string& path);

  // The units' registration with the simulator.
  void RegisterUnit(DpPspUnitApi* unit, DpSimulatorApi* simulator);
  int UnregisterUnit(DpPspUnitApi* unit);
  DpPspUnitApi* FindUnit(const std::string& name) const;
  // The described unit, created on request (no policy or register check); null when it is not
  // described or its plug-in gives no such unit.
  DpPspUnitApi* GetOrCreateUnit(const std::string& name);
  bool IsExcluded(const std::string& name) const { return excluded_.count(name) != 0; }
  // True when every name is a symbol or register of the debug session.
  static bool CheckSfrs(const std::vector<std::string>& names);

  // For the configuration sheet.
  size_t GetUnits(std::vector<DpPspUnitApi*>& units) const;
  size_t GetAvailableUnitNames(std::vector<std::string>& names) const;
  size_t GetRequiredUnitNames(std::vector<std::string>& names) const;
  size_t GetExcludedUnitNames(std::vector<std::string>& names) const;
  size_t GetConnections(std::vector<PspConnectionRecord>& records) const;
  void SetRequiredUnits(const std::vector<std::string>& names);
  void SetExcludedUnits(const std::vector<std::string>& names);
  void SetConnections(const std::vector<PspConnectionRecord>& records);

  // The peripheral menu, its commands and the end of the session.
  void Init(int32_t firstCommandId);
  uint32_t AllocCommandId(const std::string& name);
  void BuildMenu();
  void ConfirmSaveConfig();
  void Shutdown();

  const std::string& ConfigurationPath() const { return configurationPath_; }
  bool ConfigurationRepaired() const { return configurationRepaired_; }
  bool RequiredChanged() const { return requiredChanged_; }
  bool ExcludedChanged() const { return excludedChanged_; }
  const std::map<std::string, DpPspUnitProvider*>& LoadedPlugins() const { return loadedPlugins_; }
  const IfMenuPart* MenuPart() const { return menuPart_.get(); }
  const DbuPspMainCmdHandler* MainCmdHandler() const { return mainCmdHandler_.get(); }

private:
  // Loads the plug-in of the DLL unless it is loaded, attaching its provider; null when the
  // plug-in does not load or hands over no provider.
  DpPspUnitProvider* ProviderFor(const std::string& dllPath);
  void CreateWantedUnits();
  bool ConfigureUnits();
  void MakeConfiguredConnections();
  // Connects one configured connection when both ends and both ports exist.
  bool ConnectRecord(const PspConnectionRecord& record, bool reportFailures);

  StimuliLog* stimuli_ = nullptr;
  DpSimulatorApi* simulator_ = nullptr;
  DpPspUnitProvider* registeredProvider_ = nullptr;
  std::string configurationPath_;
  std::unique_ptr<PxXmlFileLoader> configurationTree_;
  std::map<std::string, PspUnitDescription> availableUnits_;
  std::map<std::string, DpPspUnitApi*> registeredUnits_;
  std::map<std::string, DpPspUnitProvider*> loadedPlugins_;
  std::map<std::string, PspRequiredUnit> requiredUnits_;
  std::set<std::string> excluded_;
  std::vector<PspConnectionRecord> connections_;
  bool requiredChanged_ = false;
  bool excludedChanged_ = false;
  bool configurationRepaired_ = false;

  int32_t firstCommandId_ = 0;
  int32_t nextCommandId_ = 0;
  std::map<std::string, int32_t> commandIds_;
  std::unique_ptr<DbuPspMainCmdHandler> mainCmdHandler_;
  std::unique_ptr<IfMenuPart> menuPart_;
};

// The driver module's one peripheral configuration.
PspConfiguration& ThePspConfiguration();

// Expands every argument variable ("$NAME$") of the text; on failure `failed` names the
// first variable that no expander knows and the text is unchanged.
bool ExpandPathVariables(std::string& text, std::string& failed);
