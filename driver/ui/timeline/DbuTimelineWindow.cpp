// The timeline window's registration and its dockable factory.
#include "driver/ui/timeline/DbuTimelineWindow.h"

#include "driver/ui/timeline/stripes/DbuInterruptStripe.h"
#include "driver/ui/timeline/stripes/DbuStripeFactory.h"
#include "driver/ui/timeline/window/DbuTimelineGraphWindow.h"

#include "platform/orvikcore/IfDockWindows.h"

#include <algorithm>
#include <memory>

namespace {

// Keeps the last set of stripe switches and turns it into registered stripe kinds plus one
// dockable window factory. RegisterTimelineStripes stores the switches, empties the kind list and
// refills it. The two query functions only read the state it left.
const char kTimelineWindowKind[] = "TIMELINE";
const char kTimelineCaption[] = "Timeline";
constexpr int kFactoryBaseValue = 1;

class DbuTimelineWindowFactory final : public IfPersistentDockWndFactory {
public:
  DbuTimelineWindowFactory() : IfPersistentDockWndFactory(kTimelineWindowKind, kTimelineCaption, kFactoryBaseValue) {}

  bool Query() const override { return true; }
  std::unique_ptr<IfDockableFrame> CreateFrame(HWND dockingWindow) override {
    return IfMakeDockedFrame(dockingWindow, DbuTimelineGraphWindow::kRuntimeClass);
  }
  // The window's saved view comes with its interaction.
  bool SaveState(CView&, IfPersistentStorage*) override { return false; }
  bool RestoreState(CView&, IfPersistentStorage*) override { return false; }
};

DbuTimelineStripes registered{};

std::unique_ptr<DbuTimelineWindowFactory>& Factory() {
  static std::unique_ptr<DbuTimelineWindowFactory> factory;
  return factory;
}

// Handed over by address, so it has static storage and outlives the call that adds it.
StripeFactory<DbuInterruptStripe> interruptKind;

}  // namespace

void RegisterTimelineStripes(const DbuTimelineStripes& stripes) {
  registered = stripes;
  ClearTimelineStripeFactories();
  // By now the switches are stored and the old kinds cleared, so an all-off call takes effect but
  // leaves an existing factory in place.
  if (std::none_of(stripes.begin(), stripes.end(), [](bool on) { return on; }))
    return;
  // In the order of the switches: data, interrupts, call stack, power, events.
  if (stripes[1])
    AddTimelineStripeFactory(&interruptKind);
  // Power alone switched on adds no kind here, yet still makes the factory.
  if (!Factory())
    Factory() = std::make_unique<DbuTimelineWindowFactory>();
}

bool HasTimelineWindowFactory() { return Factory() != nullptr; }

DbuTimelineStripes RegisteredTimelineStripes() { return registered; }
