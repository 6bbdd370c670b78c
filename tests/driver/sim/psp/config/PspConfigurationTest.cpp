// The peripheral system of a session set up from real plug-in libraries: unit descriptions
// found in the toolkit's simulation folder and its subfolders, units created by policy,
// requirement, exclusion and register check, numbered and configured, configured connections
// made or reported and dropped, debugger accesses through unit intercepts, the configuration
// written back, the plug-ins unloaded with their units at the session's end, and mangled
// files read without harm.
#include "tests/driver/sim/psp/config/PspSession.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/sim/psp/StimuliLog.h"
#include "driver/sim/psp/unit/DpSimplePspUnit.h"
#include "platform/mfc/CDialog.h"
#include "platform/orvikxml/PxXmlFileLoader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One entry for each outcome. Watchdog is required with private data, Ghost is required but has no
// library, and the third unit has no name. Of the four connects the first is valid, the second
// names unknown units, the third unknown ports, and the last has no input. Only the first connect
// survives the set up.
const char kSystemConfig[] = R"(<?xml version="1.0"?>
<psp_config>
  <excluded_units><unit>Spare</unit></excluded_units>
  <required_units>
    <unit><name>Watchdog</name><private><rate>8</rate></private></unit>
    <unit><name>Ghost</name></unit>
    <unit><private/></unit>
  </required_units>
  <stimuli>
    <connect><from_unit>Timer</from_unit><what_output>out</what_output><to_unit>Pins</to_unit><what_input>in</what_input></connect>
    <connect><from_unit>Ghost</from_unit><what_output>out</what_output><to_unit>Nowhere</to_unit><what_input>in</what_input></connect>
    <connect><from_unit>Timer</from_unit><what_output>nope</what_output><to_unit>Pins</to_unit><what_input>gone</what_input></connect>
    <connect><from_unit>Timer</from_unit><what_output>out</what_output><to_unit>Pins</to_unit></connect>
  </stimuli>
</psp_config>
)";

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

using PspConfigurationTest = PspSessionTest;

TEST_F(PspConfigurationTest, ASessionCreatesConfiguresAndConnectsTheUnitsItsPluginsDescribe) {
  // Adc exists only when the program knows both of its registers. Without these symbols it would
  // be left out and the ids below would shift.
  AddSymbols({"ADC_CR1", "ADC_DR"});
  const std::string path = WriteProjectFile("system.psp.config", kSystemConfig);
  ASSERT_EQ(0, Start(path));

  EXPECT_THAT(UnitNames(), ElementsAre("Adc", "Pins", "Timer", "Watchdog"))
      << "Spare is excluded, Ghost has no library, Headless no entry, Silent no provider";
  // Ids follow the order of the names, from Adc with 0 to Watchdog with 3.
  EXPECT_EQ(3, psp->FindUnit("Watchdog")->GetId());
  EXPECT_EQ(0, psp->FindUnit("Adc")->GetId());
  EXPECT_THAT(psp->LoadedPlugins(), testing::SizeIs(2)) << "one load per library, timers.psp and io/pins.psp";
  // A library that cannot be loaded or lacks its entry point adds to this text but does not fail
  // the start, which has returned 0.
  EXPECT_THAT(startErrors, HasSubstr("ghost.psp.dll\": The specified module could not be found."));
  EXPECT_THAT(startErrors, HasSubstr("\"PluginApi_3\" was not found"));
  std::string silent = std::string(PSP_TOOLKIT) + "/plugins/simulation/silent.psp.dll";
  std::replace(silent.begin(), silent.end(), '/', '\\');
  EXPECT_FALSE(IsKernelPluginLoaded(silent.c_str())) << "a library that gave no provider does not stay loaded";
  // The list is exact, so it also shows that bad libraries and dropped connects do not bring up
  // the closing message about errors that a refused configuration causes.
  EXPECT_THAT(simulator->services.messages,
              ElementsAre("Loading peripheral configuration from the selected file: " + path,
                          "Adc unit: configured by default", "Pins unit: configured by default",
                          "Timer unit: configured by default", "Watchdog unit: configured from private with rate 8"));

  // Both ends of a connect are checked even when the first one fails, so the second and third
  // connects give two lines each. Ghost is named by a required unit as well as by a connect, yet
  // appears here once.
  EXPECT_THAT(DebugLog("error"),
              ElementsAre("Error in psp configuration file. Configuration file includes the unit \"Ghost\" but no such "
                          "unit exist",
                          "Error in psp configuration file. Configuration file includes the unit \"Nowhere\" but no "
                          "such unit exist",
                          "Error in psp configuration file. Output \"nope\" for unit \"Timer\" has not been registered.",
                          "Error in psp configuration file. Input \"gone\" for unit \"Pins\" has not been registered."));
  std::vector<PspConnectionRecord> connections;
  ASSERT_EQ(1u, psp->GetConnections(connections)) << "the connect without an input is dropped when read";
  EXPECT_EQ("Timer", connections[0].fromUnitName);
  // Dropping the bad connects makes the configuration differ from its file, which is what the save
  // at the end of the session acts on.
  EXPECT_TRUE(psp->ConfigurationRepaired());

  // The configured connection carries a value from Timer's output to Pins' input.
  simulator->services.messages.clear();
  simulator->UnitHost().SetOutput(psp->FindUnit("Timer"), 0, 7);
  simulator->Executor().Stimuli().DeliverInputs(0);
  EXPECT_THAT(simulator->services.messages, ElementsAre("Pins unit: input 0 = 7"));

  // Timer's register reads through its intercept (mask 0xF0); other bytes are memory's.
  simulator->services.messages.clear();
  const uint8_t written[] = {0x33, 0x44};
  ASSERT_EQ(0, simulator->WriteMemory({kTdMemoryZone, 0x5340}, 2, written, nullptr));
  // Two bytes are written but Timer's intercept covers only the first, so the unit hears of 51
  // (0x33) with size 1 at 21312 (0x5340). The second byte goes to memory.
  EXPECT_THAT(simulator->services.messages, ElementsAre("Timer unit: debugger wrote 51 at 21312/1"));
  uint8_t read[2] = {};
  ASSERT_EQ(0, simulator->ReadMemory({kTdMemoryZone, 0x5340}, 2, read, nullptr));
  // The first byte does not return the 0x33 just written, because Timer supplies the bits under
  // its mask. The second returns the 0x44 that memory took.
  EXPECT_EQ(0xA0, read[0]);
  EXPECT_EQ(0x44, read[1]);

  // "Save" writes the repaired configuration back to the file it came from.
  platform::mfc::ScriptDialog({platform::mfc::PressButton(IDOK)});
  ASSERT_EQ(0, simulator->StopSimulation());
  PxXmlFileLoader saved;
  ASSERT_TRUE(saved.Load(ProjectFolder() + "/system.psp.config"));
  const std::string text = ReadFile(ProjectFolder() + "/system.psp.config");
  // The writer uses its own order of sections: the file that was read had them the other way
  // round.
  EXPECT_LT(text.find("<stimuli>"), text.find("<required_units>"));
  EXPECT_LT(text.find("<required_units>"), text.find("<excluded_units>"));
  std::vector<std::string> excluded;
  saved.RootElement().GetChild("excluded_units").GetMultiValue("unit", excluded);
  EXPECT_THAT(excluded, ElementsAre("Spare"));
  std::vector<std::string> inputs;
  saved.RootElement().GetChild("stimuli").GetChild("connect").GetMultiValue("what_input", inputs);
  EXPECT_THAT(inputs, ElementsAre("in"));
  // The three bad connects are gone from the file, so the one that is left has no sibling.
  EXPECT_FALSE(saved.RootElement().GetChild("stimuli").GetChild("connect").NextSibling("connect"));
  // Ghost now comes before Watchdog, the reverse of the file that was read, and the unit without a
  // name is gone. Ghost is kept although it could not be created, so a requirement is not lost
  // just because its library is absent.
  const PxXmlNode ghost = saved.RootElement().GetChild("required_units").FirstChild("unit");
  const PxXmlNode watchdog = ghost.NextSibling("unit");
  std::string name, rate;
  ASSERT_TRUE(ghost.GetValue("name", name));
  EXPECT_EQ("Ghost", name);
  EXPECT_FALSE(ghost.GetChild("private"));
  ASSERT_TRUE(watchdog.GetChild("private").GetValue("rate", rate)) << "private data outlives the file's tree";
  EXPECT_EQ("8", rate);

  // The plug-ins are gone, and their units unregistered themselves as they were deleted.
  EXPECT_THAT(psp->LoadedPlugins(), IsEmpty());
  EXPECT_THAT(UnitNames(), IsEmpty());
  EXPECT_EQ(nullptr, simulator->UnitHost().FindUnit("Timer"));
  // Once the session has ended the repaired mark is cleared as well.
  EXPECT_FALSE(psp->ConfigurationRepaired());
}

TEST_F(PspConfigurationTest, KernelEventZeroLetsGoOfTheStimuliLogFileTheNextLineOpensAgain) {
  ASSERT_EQ(0, Start(WriteProjectFile("system.psp.config", kSystemConfig)));
  const std::string log = ProjectFolder() + "/stimuli.log";
  simulator->LogPeripheralSimulation(log);
  DpPspUnitApi* timer = psp->FindUnit("Timer");
  simulator->UnitHost().SetOutput(timer, 0, 7);
  simulator->Executor().Stimuli().DeliverInputs(5);

  // The event closes the file but leaves logging on. If the file stayed open, the rename could
  // fail on Windows, and elsewhere the later lines would follow the renamed file.
  simulator->OnEvent0();
  std::filesystem::rename(log, log + ".old");
  // The value has to differ from the 7 before it, since a connection passes only changes.
  simulator->UnitHost().SetOutput(timer, 0, 9);
  simulator->Executor().Stimuli().DeliverInputs(6);

  // The OUTPUT line carries the simulator's own cycle, still 0 here, while the INPUT line carries
  // the cycle given to the delivery.
  EXPECT_EQ("Logging ON\n0\tOUTPUT\tTimer\tout\t7\n5\tINPUT\tPins\tin\t7\n", ReadFile(log + ".old"));
  // The new file has no Logging ON line, because logging was not switched off and on again.
  EXPECT_EQ("0\tOUTPUT\tTimer\tout\t9\n6\tINPUT\tPins\tin\t9\n", ReadFile(log)) << "a line after the event goes to a file opened anew";
}

TEST_F(PspConfigurationTest, PolicyRequirementExclusionAndRegistersDecideWhichUnitsExist) {
  // Watchdog shows up only where it is required, and Adc only where its registers are known. The
  // last two rows, a file with the wrong root element and one cut off in the middle, give the same
  // units as no file at all.
  const struct {
    const char* config;  // nullptr: no configuration file
    bool adcRegisters;
    std::vector<std::string> units;
  } cases[] = {
      {nullptr, false, {"Pins", "Spare", "Timer"}},
      {nullptr, true, {"Adc", "Pins", "Spare", "Timer"}},
      // Required beats excluded; an excluded unit of policy unless_excluded stays out.
      {"<psp_config><excluded_units><unit>Timer</unit><unit>Spare</unit><unit>Pins</unit></excluded_units>"
       "<required_units><unit><name>Timer</name></unit><unit><name>Watchdog</name></unit></required_units>"
       "</psp_config>",
       false,
       {"Timer", "Watchdog"}},
      {"<psp_plugin_config><unit><name>Watchdog</name></unit></psp_plugin_config>", false, {"Pins", "Spare", "Timer"}},
      {"<psp_config><required_units><unit><name>Watchdog</name>", false, {"Pins", "Spare", "Timer"}},
  };
  for (const auto& c : cases) {
    NewSession();
    // The program's symbols outlast a session, so they are cleared to keep the Adc registers of
    // one case from deciding the next.
    kernel.Program().Clear();
    if (c.adcRegisters)
      AddSymbols({"ADC_CR1", "ADC_DR"});
    const std::string path = c.config ? WriteProjectFile("case.psp.config", c.config) : "";
    EXPECT_EQ(0, Start(path)) << (c.config ? c.config : "none");
    EXPECT_EQ(UnitNames(), c.units) << (c.config ? c.config : "none");
  }
  // The last case left the program without symbols, so from here only ADC_CR1 is known.
  AddSymbols({"ADC_CR1"});
  // A unit passes when every register it lists is known, so an empty list passes and one unknown
  // name is enough to fail.
  EXPECT_TRUE(PspConfiguration::CheckSfrs({}));
  EXPECT_TRUE(PspConfiguration::CheckSfrs({"ADC_CR1"}));
  EXPECT_FALSE(PspConfiguration::CheckSfrs({"ADC_CR1", "ADC_DR"}));
}

TEST_F(PspConfigurationTest, AnUnexpandablePathOrARefusedConfigurationFailsTheSetUp) {
  // Start returns 0 here too. The failure shows only in the error text, the absent units and the
  // closing message.
  ASSERT_EQ(0, Start("$NOPE_DIR$\\units.psp.config"));
  EXPECT_EQ("Warning: Failed to expand $NOPE_DIR$ in the selected peripheral simulation configuration file:\n"
            "$NOPE_DIR$\\units.psp.config.\n",
            startErrors);
  // Not even the units that exist by default are created, unlike the start without a configuration
  // file or with an unreadable one.
  EXPECT_THAT(UnitNames(), IsEmpty());
  EXPECT_EQ("Finished loading peripheral configuration. There were errors.", simulator->services.messages.back());

  NewSession();
  // The fail element in the private data makes Pins refuse its configuration.
  const std::string path = WriteProjectFile(
      "refused.psp.config",
      "<psp_config><required_units><unit><name>Pins</name><private><fail/></private></unit></required_units>"
      "</psp_config>");
  ASSERT_EQ(0, Start(path));
  EXPECT_THAT(UnitNames(), ElementsAre("Pins", "Spare", "Timer")) << "a refusing unit stays registered";
  EXPECT_EQ("Finished loading peripheral configuration. There were errors.", simulator->services.messages.back());
}

TEST_F(PspConfigurationTest, UnitsRegisteredTwiceOrNeverAreNotedInTheDebugLog) {
  DpSimplePspUnit first("Gate", 1);
  DpSimplePspUnit second("Gate", 1);
  DpSimplePspUnit stranger("Stranger", 1);
  DpSimulatorApi& host = simulator->UnitHost();
  host.RegisterUnit(&first);
  host.RegisterUnit(&second);
  EXPECT_EQ(&second, psp->FindUnit("Gate")) << "the later definition wins";
  host.UnregisterUnit(&stranger);
  // Units are held by name, and the second Gate took the place of the first. Removing it leaves no
  // Gate at all, so the call for the first one finds nothing and causes the last of the three
  // messages.
  host.UnregisterUnit(&second);
  host.UnregisterUnit(&first);
  EXPECT_THAT(DebugLog("message"),
              ElementsAre("The peripheral simulation unit 'Gate' is already registered, using latest definition.",
                          "The peripheral simulation unit 'Stranger' is not registered and thus cannot be "
                          "unregistered, ignoring the attempt.",
                          "The peripheral simulation unit 'Gate' is not registered and thus cannot be unregistered, "
                          "ignoring the attempt."));
  EXPECT_EQ(nullptr, simulator->UnitHost().FindUnit("Gate"));
}

TEST_F(PspConfigurationTest, TheSheetEditsRequiredExcludedUnitsAndConnectionsKeepingUnitMadeOnes) {
  ASSERT_EQ(0, Start(""));
  ASSERT_THAT(UnitNames(), ElementsAre("Pins", "Spare", "Timer"));
  std::vector<std::string> names{"kept"};
  // The eight include units that cannot be created, such as Ghost, Headless and Silent, because
  // the names come from the descriptions and not from the units that exist.
  EXPECT_EQ(8u, psp->GetAvailableUnitNames(names)) << "emptied first, then every described unit";
  EXPECT_FALSE(psp->RequiredChanged());

  // Requiring Watchdog creates it from the plug-in that is loaded already.
  psp->SetRequiredUnits({"Watchdog", "Pins"});
  EXPECT_TRUE(psp->RequiredChanged());
  EXPECT_THAT(UnitNames(), ElementsAre("Pins", "Spare", "Timer", "Watchdog"));
  // The list still held eight names, so this call empties it first as well. The names come back
  // sorted, not in the order they were set.
  EXPECT_EQ(2u, psp->GetRequiredUnitNames(names));
  EXPECT_THAT(names, ElementsAre("Pins", "Watchdog"));
  psp->SetRequiredUnits({"Pins"});
  EXPECT_THAT(UnitNames(), ElementsAre("Pins", "Spare", "Timer", "Watchdog")) << "no longer required, still there";
  // A name that no plug-in describes gives null, so a caller has to check the result.
  EXPECT_EQ(nullptr, psp->GetOrCreateUnit("Nobody"));

  psp->SetExcludedUnits({"Spare", "Timer"});
  // The second list replaces the first, so Timer is no longer excluded. Excluding Spare does not
  // remove the unit that already exists, and it is used further down.
  psp->SetExcludedUnits({"Spare"});
  EXPECT_TRUE(psp->ExcludedChanged());
  names = {"kept"};
  // Unlike the two calls above, this one appends: the old entry stays and is counted in the 2
  // returned.
  EXPECT_EQ(2u, psp->GetExcludedUnitNames(names));
  EXPECT_THAT(names, ElementsAre("kept", "Spare"));

  // A connection a unit made survives the sheet's new list; a record naming nothing is kept
  // in the configuration without being made.
  StimuliLog& stimuli = simulator->Executor().Stimuli();
  DpPspUnitApi* spare = psp->FindUnit("Spare");
  auto* watchdog = dynamic_cast<DpPspInputConsumer*>(psp->FindUnit("Watchdog"));
  // Made through the unit host, so it counts as the unit's own connection and not as part of the
  // configuration.
  simulator->UnitHost().Connect(spare, 0, watchdog, 0, 0x0F);
  PspConnectionRecord configured;
  configured.fromUnitName = "Timer";
  configured.outputName = "out";
  configured.toUnitName = "Pins";
  configured.inputName = "in";
  PspConnectionRecord dangling = configured;
  dangling.fromUnitName = "Nobody";
  // Replaces the configured connections only. The dangling record differs from the good one just
  // in its source unit, so that unknown name alone keeps it from being made.
  psp->SetConnections({configured, dangling});
  EXPECT_TRUE(stimuli.ConnectionsChanged());
  std::vector<PspConnectionRecord> unitMade;
  ASSERT_EQ(1u, stimuli.GetUnitConnections(unitMade));
  EXPECT_EQ(spare, unitMade[0].fromUnit);
  EXPECT_EQ(0x0Fu, unitMade[0].mask);
  std::vector<PspConnectionRecord> records;
  // The count covers both records of the configuration but not the connection the unit made.
  EXPECT_EQ(2u, psp->GetConnections(records));
  simulator->services.messages.clear();
  simulator->UnitHost().SetOutput(psp->FindUnit("Timer"), 0, 3);
  // The mask 0x0F cuts 0x35 down to 5, which shows that the unit's connection kept its mask
  // through the new list.
  simulator->UnitHost().SetOutput(spare, 0, 0x35);
  stimuli.DeliverInputs(0);
  EXPECT_THAT(simulator->services.messages, ElementsAre("Pins unit: input 0 = 3", "Watchdog unit: input 0 = 5"));
  EXPECT_THAT(DebugLog("error"), IsEmpty()) << "the sheet's records fail silently";
}

TEST_F(PspConfigurationTest, AnEmptyConfigurationIsWrittenWithItsThreeSections) {
  const std::string path = ProjectFolder() + "/empty.psp.config";
  // No session has been started here, so the configuration is still empty. Its sections are
  // written all the same, and the file can be read again.
  EXPECT_TRUE(psp->WriteSystemConfig(path));
  const std::string text = ReadFile(path);
  EXPECT_THAT(text, HasSubstr("<psp_config>\n  <stimuli/>\n  <required_units/>\n  <excluded_units/>\n</psp_config>"));
  PspConfiguration reread;
  EXPECT_TRUE(reread.ReadSystemConfig(path));
  // A file that is not there makes the read return false, whereas the failed write below still
  // returns true.
  EXPECT_FALSE(reread.ReadSystemConfig(path + ".missing"));
  EXPECT_TRUE(psp->WriteSystemConfig("")) << "a file that cannot be written is not reported";
}

TEST_F(PspConfigurationTest, MangledFilesAreReadWithoutHarmAndWhatIsReadIsWrittenBackReadable) {
  // Bytes of a valid configuration and description flipped, dropped and cut, over a fixed seed.
  std::mt19937 random(48);
  const std::string sources[] = {kSystemConfig, ReadFile(std::string(PSP_TOOLKIT) + "/plugins/simulation/timers.psp.config")};
  const std::string path = ProjectFolder() + "/mangled.psp.config";
  const std::string written = ProjectFolder() + "/written.psp.config";
  for (int round = 0; round < 500; ++round) {
    // Even rounds mangle the system configuration and odd rounds the unit description, 250 rounds
    // each.
    std::string text = sources[round % 2];
    const int edits = 1 + static_cast<int>(random() % 8);
    // A cut at position 0 empties the text, and the modulo by its size would then divide by zero,
    // so the edits stop there.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          // Erasing past the end is allowed: the count is limited to the characters that are left.
          text.erase(at, 1 + random() % 16);
          break;
        case 2:
          text.resize(at);
          break;
      }
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    PspConfiguration configuration;
    // The results are ignored on purpose, since many of these files are refused. What counts is
    // that reading returns and leaves a configuration that can still be written.
    configuration.ReadSystemConfig(path);
    // Both readers get the same bytes whichever source they came from, so each one also meets
    // files of the other kind.
    configuration.ReadPluginConfig(path);
    configuration.WriteSystemConfig(written);
    PspConfiguration reread;
    // Holds even when both reads failed, because whatever the configuration then contains must be
    // written as a well-formed file.
    ASSERT_TRUE(reread.ReadSystemConfig(written)) << text;
    std::vector<std::string> before, after;
    configuration.GetRequiredUnitNames(before);
    reread.GetRequiredUnitNames(after);
    // Names damaged by the edits must survive the round trip unchanged, including characters that
    // XML has to escape. The mangled text is printed on failure so the case can be rebuilt.
    EXPECT_EQ(before, after) << text;
  }
}

}  // namespace
