// The "Timeline" window's view: the graph view over target cycles, refreshed when the GUI is
// idle.
#pragma once

#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include "platform/orvikcore/IfIdleChore.h"

class DbuTimelineGraphWindow final : public DbuGraphWindow {
public:
  DbuTimelineGraphWindow();
  ~DbuTimelineGraphWindow() override;

  static const CRuntimeClass kRuntimeClass;
  void OnInitialUpdate() override;

private:
  class RefreshChore final : public IfIdleChore {
  public:
    explicit RefreshChore(DbuGraphWindow& window) : IfIdleChore(false), window_(window) {}
    bool OnIdleChore() override { return window_.Refresh(); }

  private:
    DbuGraphWindow& window_;
  };

  RefreshChore chore_{*this};
};
