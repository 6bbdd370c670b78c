// The Breakpoints window's model: every user breakpoint of the hardware family's categories,
// one entry each with its descriptor and whether it caused the current stop, and the watch
// that tells the model's handlers when a description or the current stop's breakpoints
// change, at event 9 or, without any event, within about a second.
#pragma once

#include "driver/hardware/bpwindow/DbuNotify.h"
#include "driver/hardware/bpwindow/GeSubjectEvent.h"
#include "platform/orvikcore/IfIdleChore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BfUserBreakCategoryProvider;
class BfUserBreakpointDescr;

struct DbuBpAbstractViewEvent {};

class DbuBpAbstractView final : public DbuNotifySubscriber, public IfIdleChore {
public:
  struct Entry {
    std::unique_ptr<BfUserBreakpointDescr> descriptor;
    BfUserBreakCategoryProvider* category = nullptr;
    bool current = false;
  };
  using Handler = GeSubjectEvent<DbuBpAbstractViewEvent>::Handler;
  // Whole seconds; the wall clock unless a test gives its own.
  using Clock = std::function<int64_t()>;

  explicit DbuBpAbstractView(Clock clock = {});
  ~DbuBpAbstractView() override;

  void Listen(Handler* handler);
  void Unlisten(Handler* handler);

  void Rebuild();
  void CheckForChanges();
  const std::vector<Entry>& Entries() const { return entries_; }

  // Indices into the entries of the last rebuild.
  void SetEnabled(const std::vector<std::size_t>& indices, bool enabled);
  void SetAllEnabled(bool enabled);
  void Delete(const std::vector<std::size_t>& indices);

  void OnKernelEvent(uint8_t code) override;
  bool OnIdleChore() override;

private:
  void NotifyHandlers();

  Clock clock_;
  std::vector<Entry> entries_;
  std::vector<std::string> texts_;
  std::vector<int32_t> currentIds_;
  int64_t lastCheck_;
};
