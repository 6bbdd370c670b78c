// The peripheral menu of a session (the configuration sheet, the simulator settings window
// and the commands units asked for), the save prompt for a changed configuration, and the
// unloading of the plug-ins at the end of the session.
#include "driver/sim/psp/config/PspConfiguration.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/IfMenuPart.h"
#include "driver/sim/psp/StimuliLog.h"
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"
#include "driver/sim/psp/config/DbuPspSysConfigChangedDlg.h"
#include "platform/win32/Win32Menu.h"

namespace {

constexpr unsigned kSystemConfigurationItemText = 25693;
constexpr unsigned kSimulatorConfigurationItemText = 25695;
constexpr unsigned kPeripheralsMenuText = 25698;

}  // namespace

void PspConfiguration::Init(int32_t firstCommandId) {
  firstCommandId_ = firstCommandId;
  nextCommandId_ = firstCommandId + 1;
  mainCmdHandler_ = std::make_unique<DbuPspMainCmdHandler>(*this);
}

// Handling the command is the unit's affair; the id only reserves the menu item.
uint32_t PspConfiguration::AllocCommandId(const std::string& name) {
  commandIds_[name] = nextCommandId_;
  return static_cast<uint32_t>(nextCommandId_++);
}

void PspConfiguration::BuildMenu() {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, DbuPspMainCmdHandler::kSystemConfigurationCommand,
              LoadResourceString(kSystemConfigurationItemText).c_str());
  AppendMenuA(popup, MF_STRING, static_cast<uintptr_t>(firstCommandId_),
              LoadResourceString(kSimulatorConfigurationItemText).c_str());
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  for (const auto& [name, id] : commandIds_)
    AppendMenuA(popup, MF_STRING, static_cast<uintptr_t>(id), name.c_str());
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<uintptr_t>(popup), LoadResourceString(kPeripheralsMenuText).c_str());
  // A download in the same session builds the menu anew; the part made before goes first.
  menuPart_.reset();
  menuPart_ = std::make_unique<IfMenuPart>("IP_MAIN", bar);
  menuPart_->Show();
}

void PspConfiguration::ConfirmSaveConfig() {
  const bool changed = configurationRepaired_ || (stimuli_ && stimuli_->ConnectionsChanged()) || excludedChanged_ ||
                       requiredChanged_;
  configurationRepaired_ = false;
  if (changed) {
    DbuPspSysConfigChangedDlg prompt(configurationPath_);
    if (prompt.DoModal() == IDOK)
      WriteSystemConfig(prompt.Path());
  }
  for (const auto& [path, provider] : loadedPlugins_)
    UnloadKernelPlugin(path.c_str());
  loadedPlugins_.clear();
  requiredChanged_ = false;
  excludedChanged_ = false;
}

void PspConfiguration::Shutdown() {
  menuPart_.reset();
  mainCmdHandler_.reset();
}
