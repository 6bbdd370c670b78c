// The files of the peripheral system: unit descriptions ("psp_plugin_config") beside their
// plug-ins, and the project's system configuration ("psp_config") read and written back.
// Values are element texts; a file that does not load adds nothing.
#include "driver/sim/psp/config/PspConfiguration.h"

#include "driver/framework/util/GePaths.h"
#include "platform/orvikcore/IfArgVarExpander.h"
#include "platform/orvikxml/PxXmlFileLoader.h"

// Turns the XML files into the maps and lists of the configuration and writes the project's part
// back. Reading the project file fills the required units, exclusions and connections by name
// only; units and ports are resolved later, when connections are made. Incomplete entries are
// passed over without a message. Writing builds a new document from the same members, so elements
// of the old file that were not read are not carried over. Path variables are expanded by a
// separate helper, which set-up calls before it opens anything.
bool PspConfiguration::ReadSystemConfig(const std::string& path) {
  configurationTree_ = std::make_unique<PxXmlFileLoader>();
  // Stored before the load is tried, so the save prompt has a path to offer even if the file could
  // not be read.
  configurationPath_ = path;
  if (!configurationTree_->Load(path))
    return false;
  const PxXmlNode root = configurationTree_->RootElement();
  if (root.Name() != "psp_config")
    return true;
  for (PxXmlNode unit = root.GetChild("required_units").FirstChild("unit"); unit; unit = unit.NextSibling("unit")) {
    std::string name;
    if (!unit.GetValue("name", name))
      continue;
    PspRequiredUnit required;
    if (const PxXmlNode privateData = unit.GetChild("private")) {
      required.hasPrivateData = true;
      required.privateElement = std::make_shared<PxXmlTree>();
      required.privateElement->CopyRoot(privateData);
    }
    // A name that occurs twice keeps the later entry, including its private data or the lack of
    // it.
    requiredUnits_[name] = std::move(required);
  }
  std::vector<std::string> excluded;
  root.GetChild("excluded_units").GetMultiValue("unit", excluded);
  excluded_.insert(excluded.begin(), excluded.end());
  for (PxXmlNode connect = root.GetChild("stimuli").FirstChild("connect"); connect;
       connect = connect.NextSibling("connect")) {
    PspConnectionRecord record;
    // All four texts are needed; a connection lacking one of them is dropped here and so will be
    // missing from the next save.
    if (connect.GetValue("from_unit", record.fromUnitName) && connect.GetValue("what_output", record.outputName) &&
        connect.GetValue("to_unit", record.toUnitName) && connect.GetValue("what_input", record.inputName))
      connections_.push_back(record);
  }
  return true;
}

bool PspConfiguration::WriteSystemConfig(const std::string& path) {
  PxXmlTree tree;
  const PxXmlNode root = tree.CreateRoot("psp_config");
  const PxXmlNode stimuli = root.AddChild("stimuli");
  // Only records held in connections_ are written. Connections that units made themselves live in
  // the stimuli log and do not reach the file from here.
  for (const PspConnectionRecord& record : connections_) {
    const PxXmlNode connect = stimuli.AddChild("connect");
    connect.AddValue("from_unit", record.fromUnitName);
    connect.AddValue("what_output", record.outputName);
    connect.AddValue("to_unit", record.toUnitName);
    connect.AddValue("what_input", record.inputName);
  }
  const PxXmlNode required = root.AddChild("required_units");
  for (const auto& [name, unit] : requiredUnits_) {
    const PxXmlNode entry = required.AddChild("unit");
    entry.AddValue("name", name);
    if (unit.hasPrivateData)
      entry.AddCopy(unit.privateElement->RootElement());
  }
  const PxXmlNode excluded = root.AddChild("excluded_units");
  for (const std::string& name : excluded_)
    excluded.AddValue("unit", name);
  // A file that cannot be written is not reported: the configuration stays as it is.
  tree.Save(path);
  return true;
}

bool PspConfiguration::ReadPluginConfig(const std::string& path) {
  PxXmlFileLoader loader;
  if (!loader.Load(path))
    return false;
  // Only the last extension goes: "uart.psp.config" belongs to "uart.psp.dll".
  const std::string dllPath = GeChangeExtension(path, ".dll");
  const PxXmlNode root = loader.RootElement();
  // A document has one top-level element; a file of another kind describes nothing.
  if (root.Name() != "psp_plugin_config")
    return true;
  for (PxXmlNode unit = root.FirstChild("unit"); unit; unit = unit.NextSibling("unit")) {
    std::string name;
    if (!unit.GetValue("name", name))
      continue;
    PspUnitDescription description;
    description.dllPath = dllPath;
    std::string create;
    // Any other text, or no "create" element, leaves the default policy UnlessExcluded.
    if (unit.GetValue("create", create) && create == "only_if_required")
      description.policy = OnlyIfRequired;
    unit.GetMultiValue("sfr", description.sfrNames);
    // If two description files name the same unit, the one read last wins, and its DLL is the one
    // that gets loaded.
    availableUnits_[name] = std::move(description);
  }
  return true;
}

// Copies the text piece by piece and replaces each $...$ pair. For "$TOOLKIT_DIR$\plugins", open
// is 0 and close 12, the 13 characters go to the expander, and the search resumes at 13. Inserted
// text is not searched again, and a single "$" without a partner is kept as it is.
bool ExpandPathVariables(std::string& text, std::string& failed) {
  std::string result;
  size_t done = 0;
  for (;;) {
    const size_t open = text.find('$', done);
    const size_t close = open == std::string::npos ? open : text.find('$', open + 1);
    if (close == std::string::npos)
      break;
    std::string variable = text.substr(open, close - open + 1);
    // The expander works on variable in place, so the original spelling is saved for the failure
    // message.
    const std::string name = variable;
    if (!IfExpandSingleArgVars(variable)) {
      failed = name;
      return false;
    }
    result += text.substr(done, open - done) + variable;
    done = close + 1;
  }
  // The caller's text is assigned only here, after all variables were expanded, which keeps it
  // unchanged on failure.
  text = result + text.substr(done);
  return true;
}
