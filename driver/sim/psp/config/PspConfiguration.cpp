// Session set-up of the peripheral system, the registry of its units, and the operations
// through which the configuration sheet edits required units, excluded units and connections.
#include "driver/sim/psp/config/PspConfiguration.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/IfMenuPart.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/util/GeFiles.h"
#include "driver/sim/psp/StimuliLog.h"
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"
#include "driver/sim/psp/unit/DpPspUnitProvider.h"
#include "platform/orvikxml/PxXmlFileLoader.h"

#include <algorithm>

namespace {

// Builds the simulated peripheral system of a session and lets it be edited afterwards. Setup
// reads the project file, then the plug-in descriptions, and from these creates, configures and
// connects the units, each step relying on the maps filled before it. Providers and units arrive
// by callback: loading a plug-in leads to SetHost and creating a unit leads to RegisterUnit, so
// the code looks at a member after the call instead of at a return value. The setters work on the
// same maps, and the change flags they raise help decide whether saving is offered.
constexpr int32_t kDebugLogMessage = 1;
constexpr int32_t kDebugLogError = 3;
constexpr uint32_t kAllBits = 0xFFFFFFFF;
const char kPluginFolder[] = "$TOOLKIT_DIR$\\plugins\\simulation";
const char kDescriptionFiles[] = "*.psp.config";

std::string UnknownUnitText(const std::string& name) {
  return "Error in psp configuration file. Configuration file includes the unit \"" + name +
         "\" but no such unit exist";
}

}  // namespace

// Both are defined here because the header only forward-declares the classes held by unique_ptr,
// and destroying those members needs the complete types.
PspConfiguration::PspConfiguration() = default;
PspConfiguration::~PspConfiguration() = default;

PspConfiguration& ThePspConfiguration() {
  static PspConfiguration configuration;
  return configuration;
}

// Called back during the load in ProviderFor, which reads the stored pointer as soon as the load
// returns.
int16_t PspConfiguration::SetHost(DpPspUnitProvider* provider) {
  registeredProvider_ = provider;
  return 0;
}

// An empty path skips the project file, so nothing new is required, excluded or connected and the
// descriptions' policies decide alone. A project file that fails to load does not stop the set-up
// either, since the result of the read is not looked at.
int PspConfiguration::Setup(DpSimulatorApi* simulator, const std::string& path, StimuliLog* stimuli) {
  stimuli_ = stimuli;
  simulator_ = simulator;
  if (!path.empty()) {
    std::string expanded = path;
    std::string failed;
    if (!ExpandPathVariables(expanded, failed)) {
      ReportWarning(MessageFormat("Failed to expand %1% in the selected peripheral simulation configuration file:\n%2%.")
                        .FeedString(failed)
                        .FeedString(path)
                        .Str());
      return -1;
    }
    ReadSystemConfig(expanded);
  }
  std::string folder = kPluginFolder;
  std::string failed;
  if (!ExpandPathVariables(folder, failed))
    return -1;
  std::vector<std::string> descriptions;
  GeFindFiles(kDescriptionFiles, folder, descriptions, true);
  for (const std::string& description : descriptions)
    ReadPluginConfig(description);
  // Needs both kinds of file read first: the descriptions say what can be created, the project
  // file what is required or excluded. Configuring and connecting then work on the units
  // registered here.
  CreateWantedUnits();
  // The result is kept until the end, so a unit that refuses its configuration does not keep the
  // connections from being made.
  const bool configured = ConfigureUnits();
  MakeConfiguredConnections();
  // The tree can go now because the private elements were copied out of it while reading.
  configurationTree_.reset();
  return configured ? 0 : -1;
}

// Plug-ins are keyed by DLL path, so several units described beside one DLL share a single load
// and a single provider.
DpPspUnitProvider* PspConfiguration::ProviderFor(const std::string& dllPath) {
  const auto loaded = loadedPlugins_.find(dllPath);
  if (loaded != loadedPlugins_.end())
    return loaded->second;
  // The plug-in hands its provider over while it initialises, inside the load.
  registeredProvider_ = nullptr;
  if (LoadKernelPlugin(dllPath.c_str()) != 0)
    return nullptr;
  if (registeredProvider_ == nullptr) {
    // Nothing would ever unload a library that gave no provider: it goes at once.
    UnloadKernelPlugin(dllPath.c_str());
    return nullptr;
  }
  DpPspUnitProvider* provider = registeredProvider_;
  // The provider gets the simulator before any caller can ask it for a unit.
  provider->Attach(simulator_);
  loadedPlugins_[dllPath] = provider;
  return provider;
}

void PspConfiguration::CreateWantedUnits() {
  for (const auto& [name, description] : availableUnits_) {
    // A requirement beats an exclusion: a unit named in both lists is wanted. With OnlyIfRequired,
    // a unit that is not in the required list is passed over whether excluded or not.
    const bool wanted =
        requiredUnits_.count(name) != 0 || (description.policy == UnlessExcluded && !IsExcluded(name));
    if (!wanted || !CheckSfrs(description.sfrNames))
      continue;
    // The plug-in registers the unit through the simulator while it creates it.
    if (DpPspUnitProvider* provider = ProviderFor(description.dllPath))
      provider->CreateUnit(name);
  }
}

// Ids follow the map's name order, starting at 0: with "adc" and "uart" registered, "adc" gets 0
// and "uart" 1. Each unit is configured before its result is merged, so one refusal does not skip
// the units after it.
bool PspConfiguration::ConfigureUnits() {
  bool configured = true;
  int32_t id = 0;
  for (const auto& [name, unit] : registeredUnits_) {
    unit->SetId(id++);
    const auto required = requiredUnits_.find(name);
    const bool ok = required != requiredUnits_.end() && required->second.hasPrivateData
                        ? unit->Configure(required->second.privateElement->RootElement())
                        : unit->ConfigureDefault();
    configured = configured && ok;
  }
  return configured;
}

// Ends are resolved by name at the time of the call, so the units must already be registered. The
// source is looked up in the registry here, the target among the input owners that the stimuli log
// knows.
bool PspConfiguration::ConnectRecord(const PspConnectionRecord& record, bool reportFailures) {
  const auto from = registeredUnits_.find(record.fromUnitName);
  DpPspUnitApi* fromUnit = from == registeredUnits_.end() ? nullptr : from->second;
  DpPspInputConsumer* to = stimuli_ ? stimuli_->FindInputOwner(record.toUnitName) : nullptr;
  if (!fromUnit || !to) {
    if (reportFailures) {
      if (!fromUnit)
        PostToDebugLog(kDebugLogError, UnknownUnitText(record.fromUnitName));
      if (!to)
        PostToDebugLog(kDebugLogError, UnknownUnitText(record.toUnitName));
    }
    return false;
  }
  int32_t outputIndex = 0;
  int32_t inputIndex = 0;
  // Both ports are looked up before either result is tested, so a record with two wrong port names
  // gets both messages. stimuli_ cannot be null here, as the target was found through it.
  const bool hasOutput = stimuli_->FindOutput(fromUnit, record.outputName, outputIndex) != nullptr;
  const bool hasInput = stimuli_->FindInput(to, record.inputName, inputIndex) != nullptr;
  if (hasOutput && hasInput) {
    // The last argument is true for connections from the configuration; SetConnections passes
    // false when it puts back those made by units.
    stimuli_->Connect(fromUnit, outputIndex, to, inputIndex, kAllBits, true);
    return true;
  }
  if (reportFailures && !hasOutput)
    PostToDebugLog(kDebugLogError, "Error in psp configuration file. Output \"" + record.outputName +
                                       "\" for unit \"" + record.fromUnitName + "\" has not been registered.");
  if (reportFailures && !hasInput)
    PostToDebugLog(kDebugLogError, "Error in psp configuration file. Input \"" + record.inputName +
                                       "\" for unit \"" + record.toUnitName + "\" has not been registered.");
  return false;
}

// A connection that cannot be made leaves the configuration, which then counts as repaired
// and is offered for saving at the end of the session.
void PspConfiguration::MakeConfiguredConnections() {
  // The predicate does the connecting itself, and remove_if calls it exactly once per record. If
  // the second of three records fails, the first and third are connected and stay in their order.
  const auto failed = std::remove_if(connections_.begin(), connections_.end(),
                                     [this](const PspConnectionRecord& record) { return !ConnectRecord(record, true); });
  if (failed != connections_.end()) {
    connections_.erase(failed, connections_.end());
    configurationRepaired_ = true;
  }
}

// The name is the key, so a second unit of the same name replaces the first in the registry. Only
// the pointer is stored; nothing here deletes a unit.
void PspConfiguration::RegisterUnit(DpPspUnitApi* unit, DpSimulatorApi* simulator) {
  const std::string name = unit->GetName();
  if (registeredUnits_.count(name))
    PostToDebugLog(kDebugLogMessage, MessageFormat("The peripheral simulation unit '%1%' is already registered, using latest definition.")
                        .FeedString(name)
                        .Str());
  registeredUnits_[name] = unit;
  unit->Attach(simulator);
}

int PspConfiguration::UnregisterUnit(DpPspUnitApi* unit) {
  const std::string name = unit->GetName();
  const auto found = registeredUnits_.find(name);
  if (found == registeredUnits_.end()) {
    PostToDebugLog(kDebugLogMessage, MessageFormat("The peripheral simulation unit '%1%' is not registered and thus cannot be "
                                  "unregistered, ignoring the attempt.")
                        .FeedString(name)
                        .Str());
    return 0;
  }
  registeredUnits_.erase(found);
  return 0;
}

DpPspUnitApi* PspConfiguration::FindUnit(const std::string& name) const {
  const auto found = registeredUnits_.find(name);
  return found == registeredUnits_.end() ? nullptr : found->second;
}

// Only described units are given out: a name without a description yields null before the registry
// is consulted. The last lookup is what reveals whether the plug-in really registered the unit.
DpPspUnitApi* PspConfiguration::GetOrCreateUnit(const std::string& name) {
  const auto description = availableUnits_.find(name);
  if (description == availableUnits_.end())
    return nullptr;
  if (DpPspUnitApi* unit = FindUnit(name))
    return unit;
  DpPspUnitProvider* provider = ProviderFor(description->second.dllPath);
  if (!provider)
    return nullptr;
  provider->CreateUnit(name);
  return FindUnit(name);
}

bool PspConfiguration::CheckSfrs(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    DkLocationInfo info;
    // Only the low 16 bits tell failure: a result of 0x10000 counts as found, 0x10001 does not. An
    // empty list passes without any lookup.
    if ((LookupLocationInfo(name, info, 1) & 0xFFFF) != 0)
      return false;
  }
  return true;
}

size_t PspConfiguration::GetUnits(std::vector<DpPspUnitApi*>& units) const {
  units.clear();
  for (const auto& [name, unit] : registeredUnits_)
    units.push_back(unit);
  return units.size();
}

size_t PspConfiguration::GetAvailableUnitNames(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& [name, description] : availableUnits_)
    names.push_back(name);
  return names.size();
}

size_t PspConfiguration::GetRequiredUnitNames(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& [name, required] : requiredUnits_)
    names.push_back(name);
  return names.size();
}

size_t PspConfiguration::GetExcludedUnitNames(std::vector<std::string>& names) const {
  // Appends to the caller's vector without clearing it, so the returned size also counts what was
  // there before; GetConnections does the same.
  names.insert(names.end(), excluded_.begin(), excluded_.end());
  return names.size();
}

size_t PspConfiguration::GetConnections(std::vector<PspConnectionRecord>& records) const {
  records.insert(records.end(), connections_.begin(), connections_.end());
  return records.size();
}

void PspConfiguration::SetRequiredUnits(const std::vector<std::string>& names) {
  // Works by difference, so that units staying required keep their private data. Going from {a, b}
  // to {b, c} drops a, leaves b's entry untouched and adds c without private data; passing the
  // present names again raises no flag.
  const std::set<std::string> wanted(names.begin(), names.end());
  // Units that stop being required stay registered; only the requirement goes.
  for (auto it = requiredUnits_.begin(); it != requiredUnits_.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    it = requiredUnits_.erase(it);
    requiredChanged_ = true;
  }
  for (const std::string& name : names) {
    if (requiredUnits_.count(name))
      continue;
    requiredChanged_ = true;
    if (!FindUnit(name))
      GetOrCreateUnit(name);
    // The name is recorded even if no unit could be created for it. Recording it at once also
    // makes a repeated name in the list fall out at the count test.
    requiredUnits_[name] = PspRequiredUnit{};
  }
}

void PspConfiguration::SetExcludedUnits(const std::vector<std::string>& names) {
  excluded_ = std::set<std::string>(names.begin(), names.end());
  // Set without comparing old and new names, and units that are already registered are not
  // touched.
  excludedChanged_ = true;
}

void PspConfiguration::SetConnections(const std::vector<PspConnectionRecord>& records) {
  std::vector<PspConnectionRecord> unitMade;
  if (stimuli_) {
    // The connections made by units must be fetched before the clearing, which would otherwise
    // lose them; they are put back last.
    stimuli_->GetUnitConnections(unitMade);
    stimuli_->ClearConnections();
  }
  connections_ = records;
  // The result is ignored: a record that cannot be connected stays in the configuration and is
  // saved with it, whereas the session set-up removes such records.
  for (const PspConnectionRecord& record : connections_)
    ConnectRecord(record, false);
  if (!stimuli_)
    return;
  for (const PspConnectionRecord& record : unitMade)
    if (record.fromUnit && record.toConsumer)
      stimuli_->Connect(record.fromUnit, record.outputIndex, record.toConsumer, record.inputIndex, record.mask,
                        false);
}
