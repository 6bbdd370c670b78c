// The trace and function-trace lists as the IDE shows them: the list view with a tool
// strip above it (on/off, clear, embed source, browse, find, save, settings, columns and
// the filing progress). Every button calls the model's trace commands; the states follow
// the model at each idle moment, and a model without the commands leaves the strip alone.
#pragma once

#include "platform/mfc/CDialogBar.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>
#include <string>

class DbuTraceCommands;

class TraceDialogBar final : public CDialogBar {
public:
  static constexpr UINT kBarId = 1;
  static constexpr UINT kOnOff = 11659;
  static constexpr UINT kClear = 11660;
  static constexpr UINT kMixedMode = 11661;
  static constexpr UINT kBrowse = 11662;
  static constexpr UINT kFind = 11663;
  static constexpr UINT kSave = 11664;
  static constexpr UINT kSettings = 11665;
  static constexpr UINT kColumns = 11666;
  static constexpr UINT kProgress = 11635;
  // The standard Edit-Find command goes where the find button goes.
  static constexpr UINT kEditFind = 57636;
};

class DbuTraceMfcWindow final : public IfListWindow2, public IfIdleChore {
public:
  DbuTraceMfcWindow(std::string name, IfListModel2* model, std::wstring title);
  ~DbuTraceMfcWindow() override;
  void OnInitialUpdate() override;
  const AFX_MSGMAP* GetMessageMap() const override;
  bool OnIdleChore() override;
  TraceDialogBar& DialogBar() { return *bar_; }

private:
  void OnOnOff();
  void OnClear();
  void OnMixedMode();
  void OnBrowse();
  void OnFind();
  void OnSave();
  void OnSettings();
  void OnColumns();
  void OnUpdateOnOff(void* state);
  void OnUpdateClear(void* state);
  void OnUpdateMixedMode(void* state);
  void OnUpdateBrowse(void* state);
  void OnUpdateFind(void* state);
  void OnUpdateSave(void* state);
  void OnUpdateSettings(void* state);
  void OnUpdateColumns(void* state);
  void OnUpdateProgress(void* state);
  void FocusBackFromBar();

  DbuTraceCommands* commands_;
  std::unique_ptr<TraceDialogBar> bar_;
};
