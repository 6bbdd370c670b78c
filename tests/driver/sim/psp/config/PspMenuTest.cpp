// The peripheral menu and its commands, and the prompt at the end of a session whose
// configuration changed: when it appears, what "Save", "Save As..." and "Don't save" write,
// and that the plug-ins are unloaded whatever the answer.
#include "tests/driver/sim/psp/config/PspSession.h"

#include "driver/framework/IfMenuPart.h"
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"
#include "driver/sim/psp/config/DbuPspSysConfigChangedDlg.h"
#include "platform/mfc/CDialog.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikxml/PxXmlFileLoader.h"
#include "platform/win32/Win32Menu.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using platform::mfc::PressButton;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Item {
  uintptr_t id;
  std::string text;
  bool operator==(const Item&) const = default;
};

std::vector<Item> PopupItems(const PspConfiguration& psp) {
  HMENU bar = psp.MenuPart()->Menu();
  std::vector<Item> items;
  EXPECT_EQ(1, GetMenuItemCount(bar));
  EXPECT_EQ("Peripherals", platform::win32::MenuItems(bar)[0].text);
  for (const auto& item : platform::win32::MenuItems(GetSubMenu(bar, 0)))
    items.push_back({item.flags & MF_SEPARATOR ? 0 : item.id, item.text});
  return items;
}

using PspMenuTest = PspSessionTest;

TEST_F(PspMenuTest, UnitCommandsFollowTheSeparatorInNameOrder) {
  psp->Init(0xD500);
  EXPECT_EQ(54529u, psp->AllocCommandId("T"));
  EXPECT_EQ(54530u, psp->AllocCommandId("A"));
  psp->BuildMenu();
  EXPECT_TRUE(psp->MenuPart());
  EXPECT_THAT(PopupItems(*psp), ElementsAre(Item{37432, "System Configuration..."},
                                            Item{54528, "Simulator Configuration"}, Item{0, ""}, Item{54530, "A"},
                                            Item{54529, "T"}));

  // A new session starts the ids again but keeps the names, and a name given again takes
  // its new id.
  psp->Init(0xD500);
  EXPECT_EQ(54529u, psp->AllocCommandId("A"));
  psp->BuildMenu();
  EXPECT_THAT(PopupItems(*psp), ElementsAre(Item{37432, "System Configuration..."},
                                            Item{54528, "Simulator Configuration"}, Item{0, ""}, Item{54529, "A"},
                                            Item{54529, "T"}));

  const int menus = platform::win32::LiveMenuCount();
  psp->Shutdown();
  EXPECT_EQ(menus - 2, platform::win32::LiveMenuCount()) << "the menu part takes its bar and popup with it";
  EXPECT_FALSE(psp->MenuPart());
  EXPECT_FALSE(psp->MainCmdHandler());
  psp->Shutdown();
}

TEST_F(PspMenuTest, WithoutUnitCommandsThePopupEndsWithTheSeparator) {
  psp->Init(100);
  psp->BuildMenu();
  EXPECT_THAT(PopupItems(*psp),
              ElementsAre(Item{37432, "System Configuration..."}, Item{100, "Simulator Configuration"}, Item{0, ""}));
}

TEST_F(PspMenuTest, SessionUnitsPutTheirCommandsInTheGuiMenuAfterADownload) {
  ASSERT_EQ(0, Start(""));
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Gui);
  simulator->OnEvent7();
  EXPECT_THAT(PopupItems(*psp), ElementsAre(Item{37432, "System Configuration..."},
                                            Item{54528, "Simulator Configuration"}, Item{0, ""},
                                            Item{54529, "Pins Settings"}, Item{54530, "Spare Settings"},
                                            Item{54531, "Timer Settings"}));
  bool enabled = false;
  EXPECT_TRUE(IfUpdateGlobalCommand(37432, enabled));
  EXPECT_TRUE(enabled);
  enabled = false;
  EXPECT_TRUE(IfUpdateGlobalCommand(54528, enabled));
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(IfUpdateGlobalCommand(54529, enabled)) << "a unit's command is the unit's affair";

  simulator->OnEvent11();
  EXPECT_FALSE(psp->MenuPart());
  EXPECT_FALSE(IfUpdateGlobalCommand(37432, enabled)) << "the command handler ends with the session";
  EXPECT_FALSE(IfUpdateGlobalCommand(54528, enabled));
}

TEST_F(PspMenuTest, WithNothingChangedNoPromptAppearsAndThePluginsAreUnloaded) {
  ASSERT_EQ(0, Start(""));
  ASSERT_THAT(psp->LoadedPlugins(), testing::SizeIs(2));
  simulator->StopSimulation();
  EXPECT_THAT(platform::mfc::DialogHistory(), IsEmpty());
  EXPECT_THAT(psp->LoadedPlugins(), IsEmpty());
  EXPECT_THAT(UnitNames(), IsEmpty());
}

TEST_F(PspMenuTest, ThePromptShowsTheFileNameAndSavesWhereTheUserSays) {
  const std::string path = WriteProjectFile("board.psp.config", "<psp_config/>");
  const std::string elsewhere = ProjectFolder() + "/elsewhere.psp.config";
  const struct {
    std::vector<platform::mfc::DialogAction> prompt;
    std::optional<std::string> fileDialog;
    bool savedInPlace;
    bool savedElsewhere;
    size_t actionsPlayed;
  } cases[] = {
      {{PressButton(IDCANCEL)}, std::nullopt, false, false, 1},
      {{PressButton(IDOK)}, std::nullopt, true, false, 1},
      // A cancelled file dialog leaves the prompt open.
      {{PressButton(DbuPspSysConfigChangedDlg::kSaveAsButton), PressButton(IDCANCEL)}, std::nullopt, false, false, 2},
      {{PressButton(DbuPspSysConfigChangedDlg::kSaveAsButton), PressButton(IDCANCEL)}, elsewhere, false, true, 1},
  };
  for (const auto& c : cases) {
    NewSession();
    std::filesystem::remove(ProjectFolder() + "/board.psp.config");
    std::filesystem::remove(elsewhere);
    std::ofstream(ProjectFolder() + "/board.psp.config") << "<psp_config/>";
    ASSERT_EQ(0, Start(path));
    psp->SetExcludedUnits({"Spare"});
    IfFileDialog::ClearHistory();
    if (c.prompt.front().id == DbuPspSysConfigChangedDlg::kSaveAsButton)
      IfFileDialog::ScriptAnswer(c.fileDialog);
    platform::mfc::ClearDialogs();
    platform::mfc::ScriptDialog(c.prompt);
    simulator->StopSimulation();

    const auto& shown = platform::mfc::DialogHistory();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("IDD_PSP_CONFIG_CHANGED", shown[0].templateName);
    EXPECT_EQ("board.psp.config", shown[0].texts.at(DbuPspSysConfigChangedDlg::kFileNameText));
    EXPECT_EQ(c.actionsPlayed, shown[0].actionsPlayed);
    PxXmlFileLoader inPlace;
    ASSERT_TRUE(inPlace.Load(ProjectFolder() + "/board.psp.config"));
    EXPECT_EQ(c.savedInPlace, static_cast<bool>(inPlace.RootElement().GetChild("excluded_units")));
    EXPECT_EQ(c.savedElsewhere, std::filesystem::exists(elsewhere));
    EXPECT_THAT(psp->LoadedPlugins(), IsEmpty());
    EXPECT_FALSE(psp->ExcludedChanged());
  }
  const auto& fileDialogs = IfFileDialog::History();  // the last case's
  ASSERT_EQ(1u, fileDialogs.size());
  EXPECT_FALSE(fileDialogs[0].open);
  EXPECT_EQ(".psp.config", fileDialogs[0].defaultExtension);
  EXPECT_EQ(ProjectFolder() + "\\board.psp.config", fileDialogs[0].defaultName);
  EXPECT_EQ(0x8806u, fileDialogs[0].flags);
  EXPECT_EQ("Simulated system config (*.psp.config)|*.psp.config|All Files (*.*)|*.*||", fileDialogs[0].filter);
}

TEST_F(PspMenuTest, ThePromptOfAnUnnamedConfigurationShowsNoFileName) {
  DbuPspSysConfigChangedDlg prompt("");
  platform::mfc::ScriptDialog({PressButton(IDOK)});
  EXPECT_EQ(IDOK, prompt.DoModal());
  EXPECT_EQ("", platform::mfc::DialogHistory().back().texts.at(DbuPspSysConfigChangedDlg::kFileNameText));
  DbuPspSysConfigChangedDlg drive("C:\\work\\boards\\main.psp.config");
  platform::mfc::ScriptDialog({PressButton(IDOK)});
  drive.DoModal();
  EXPECT_EQ("main.psp.config", platform::mfc::DialogHistory().back().texts.at(DbuPspSysConfigChangedDlg::kFileNameText));
}

}  // namespace
