// The "Function Profiler" window as the IDE shows it: the list view with a tool strip
// above it (enable, clear, save, graph, progress and, for drivers with PC samples, the
// time-interval button and the interval's text). Everything the strip does goes through
// the model's commands; the controls' states follow the model at each idle moment.
#pragma once

#include "platform/mfc/CDialogBar.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>
#include <string>

class CDC;
class DbuProfilerCommands;

class DbuProfilingDialogBar final : public CDialogBar {
public:
  static constexpr UINT kBarId = 11634;
  static constexpr UINT kEnable = 11634;
  static constexpr UINT kClear = 11637;
  static constexpr UINT kSave = 11638;
  static constexpr UINT kGraph = 11639;
  static constexpr UINT kProgress = 11635;
  static constexpr UINT kInterval = 11653;
  static constexpr UINT kIntervalText = 11654;

  // The interval's text, on yellow while the interval is shown, else grey on the button face.
  class SnapStatus final : public CWnd {
  public:
    explicit SnapStatus(DbuProfilingDialogBar& bar) : bar_(bar) {}
    void Paint(CDC& dc);
    const AFX_MSGMAP* GetMessageMap() const override;

  private:
    void OnPaint();
    DbuProfilingDialogBar& bar_;
  };

  DbuProfilingDialogBar() : status(*this) {}
  ~DbuProfilingDialogBar() override;

  // What the interval's text showed at the strip's last update; a new strip's first update
  // always repaints.
  struct ShownInterval {
    int mode = -1;
    std::string text;
  };

  SnapStatus status;
  DbuProfilerCommands* commands = nullptr;
  ShownInterval lastShown;
};

class DbuProfilingMfcWindow final : public IfListWindow2, public IfIdleChore {
public:
  DbuProfilingMfcWindow(std::string name, IfListModel2* model, std::wstring title);
  ~DbuProfilingMfcWindow() override;
  void OnInitialUpdate() override;
  const AFX_MSGMAP* GetMessageMap() const override;
  // MFC's idle update of the strip's controls.
  bool OnIdleChore() override;
  DbuProfilingDialogBar& DialogBar() { return *dialogBar_; }

private:
  void OnEnable();
  void OnClear();
  void OnSave();
  void OnGraph();
  void OnInterval();
  void OnUpdateEnable(void* state);
  void OnUpdateWhileEnabled(void* state);
  void OnUpdateGraph(void* state);
  void OnUpdateProgress(void* state);
  void OnUpdateInterval(void* state);
  void OnUpdateIntervalText(void* state);

  DbuProfilerCommands* commands_;
  std::unique_ptr<DbuProfilingDialogBar> dialogBar_;
};
