// The Breakpoint Usage window as a tree list of the IDE framework: one top-level line per
// physical breakpoint the target has, with the user breakpoint requests that use it under
// it. The tree is rebuilt from the low-level registry when the window confirms an update
// while the target is stopped; while it runs the lines stay as they were, drawn grey.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class PhysBpItem final : public IfListWindowTreeItem<PhysBpItem>, public IfTreeItemModel {
public:
  PhysBpItem(PhysBpItem* parent, std::string key, int lineKind, std::string text, std::vector<std::string> requests);

  bool HasChildren() override { return !requests_.empty(); }
  void GetCells(std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles, int32_t (&words)[2],
                bool& checked) override;
  size_t CreateChildren() override;
  const std::vector<std::string>& Requests() const { return requests_; }

private:
  std::string text_;
  std::vector<std::string> requests_;
};

// Kernel events and registry changes may come on another thread: they only mark an update
// wanted, which the window asks for at the GUI's next idle moment.
class DbuPhysicalBreakpointsWindow final : public IfTreeListWindowProvider<PhysBpItem>,
                                           public DkNotifySubscriber,
                                           public IfIdleChore,
                                           public DbpUsageWindowListener {
public:
  DbuPhysicalBreakpointsWindow();
  ~DbuPhysicalBreakpointsWindow() override;

  int GetItemToolTip(PhysBpItem& item, std::wstring& text) override;
  void Detach() override { delete this; }
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void AcknowledgeUpdate(uint64_t update) override;
  void GetContextMenu(std::vector<MenuItem>&) override {}
  void Notify(uint8_t code) override;
  void PhysicalBreakpointsChanged() override;
  bool OnIdleChore() override;

private:
  void Rebuild();

  std::atomic<bool> updateWanted_ = false;
};

// When the provider's window is shown: the next update number, with which the window is told
// to re-read its lines and the argument; the window's answer, 0 without a window or when hidden.
int RequestTreeUpdate(IfTreeListWindowProviderBase& provider, int64_t argument);
