// The "Trace Expressions" window as the IDE shows it: the list view with a strip of two
// buttons above it that move the selected expression up or down. The buttons' states
// follow the model at each idle moment; after a move the keyboard goes back to the list.
#pragma once

#include "platform/mfc/CDialogBar.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>
#include <string>

class DbuTraceExprCommands;

class TraceExprDialogBar final : public CDialogBar {
public:
  static constexpr UINT kBarId = 1;
  static constexpr UINT kMoveUp = 37425;
  static constexpr UINT kMoveDown = 37426;
};

class DbuTraceExprMfcWindow final : public IfListWindow2, public IfIdleChore {
public:
  DbuTraceExprMfcWindow(std::string name, IfListModel2* model, std::wstring title);
  ~DbuTraceExprMfcWindow() override;
  void OnInitialUpdate() override;
  const AFX_MSGMAP* GetMessageMap() const override;
  // MFC's idle update of the strip's buttons.
  bool OnIdleChore() override;
  TraceExprDialogBar& DialogBar() { return *bar_; }

private:
  void OnMoveUp();
  void OnMoveDown();
  void OnUpdateMoveUp(void* state);
  void OnUpdateMoveDown(void* state);
  void Move(bool up);

  DbuTraceExprCommands* commands_;
  std::unique_ptr<TraceExprDialogBar> bar_;
};
