// The simulator's main menu in the IDE: the "Simulator" menu part with the commands of the
// simulator's windows and dialogs, shown while the library's GUI part runs. The windows and
// dialogs that own the commands handle them.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/IfMenuPart.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/win32/Win32Types.h"

#include <memory>

class TdSimMainCmdHandler final : public IfGlobalCmdTarget, public DkNotifySubscriber {
public:
  static constexpr UINT kMenuResource = 4001;

  TdSimMainCmdHandler();
  ~TdSimMainCmdHandler() override;

  void Notify(uint8_t code) override;
  HINSTANCE ResourceInstance() const;
  const IfMenuPart& MenuPart() const { return *menuPart_; }
  // Set by the kernel's notification 7 (a program was loaded).
  bool Loaded() const { return loaded_; }

private:
  std::unique_ptr<IfMenuPart> menuPart_;
  bool loaded_ = false;
};

// The library's GUI part: the handler with its menu, and the breakpoint windows' factories.
int StartGuiModule();
int ShutDownGuiModule();
