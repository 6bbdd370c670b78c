// The hardware family's category set, its kernel events, its hit ids and its saved
// breakpoints.
#include "driver/ui/breakpoints/DbuBreakFamily.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbpBreakpointTexts.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/win32/Win32MessageBox.h"

#include <array>
#include <memory>

namespace {

constexpr int32_t kDbuCategoryTypes = 7;
const char* const kDbuStorage = "Debug";
const char* const kDbuSection = "Breakpoints";

class DbuFamilySubscriber final : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override;
};

struct DbuFamilyState {
  std::array<std::unique_ptr<BfUserBreakCategoryProvider>, kDbuCategoryTypes> slots;
  std::unique_ptr<DbuFamilySubscriber> subscriber;
  bool sessionStarted = false;
  std::vector<int32_t> hitIds;
};

DbuFamilyState& Family() {
  static DbuFamilyState state;
  return state;
}

std::unique_ptr<BfUserBreakCategoryProvider> DbuNewCategory(int32_t type, bool a, bool b) {
  switch (type) {
  case 0: return std::make_unique<Dbu::CodeBpCategory>(a);
  case 1: return std::make_unique<Dbu::SimpleCodeBpCategory>();
  case 2: return std::make_unique<Dbu::DataBpCategory>(a, b);
  case 3: return std::make_unique<Dbu::ImmBpCategory>();
  case 4: return std::make_unique<Dbu::TraceBpCategory>(a);
  case 5: return std::make_unique<Dbu::TraceStartBpCategory>();
  default: return std::make_unique<Dbu::TraceStopBpCategory>();
  }
}

std::string DbuBreakpointKey(size_t index) { return "Bp" + std::to_string(index); }

void DbuFamilySubscriber::Notify(uint8_t code) {
  DbuFamilyState& state = Family();
  switch (code) {
  case kDkEventTargetStarted: state.hitIds.clear(); break;
  case kDkEventSessionStarted:
    state.sessionStarted = true;
    ReinstallDbuBreakpoints();
    break;
  case kDkEventSessionClosing:
    // A later session of the same load places nothing before its own event 7.
    state.sessionStarted = false;
    state.subscriber.reset();
    break;
  default: break;
  }
}

}  // namespace

void DbuDropBreakpoints(BfUserBreakCategoryProvider& category) {
  for (DkUserBreakpointBase* breakpoint : ListCategoryBreakpoints(&category)) {
    breakpoint->PrepareDelete();
    breakpoint->Remove();
    delete breakpoint;
  }
}

bool CreateDbuCategory(int32_t type, int32_t a, int32_t b) {
  DbuFamilyState& state = Family();
  if (!state.subscriber)
    state.subscriber = std::make_unique<DbuFamilySubscriber>();
  if (type < 0 || type >= kDbuCategoryTypes)
    return false;
  auto& slot = state.slots[static_cast<size_t>(type)];
  if (!slot)
    slot = DbuNewCategory(type, a == 1, b == 1);
  return true;
}

bool DestroyDbuCategory(int32_t type) {
  if (type < 0 || type >= kDbuCategoryTypes)
    return false;
  auto& slot = Family().slots[static_cast<size_t>(type)];
  if (!slot)
    return true;
  DbuDropBreakpoints(*slot);
  slot.reset();
  return true;
}

void DestroyAllDbuCategories() {
  auto& slots = Family().slots;
  for (auto& slot : slots)
    if (slot)
      DbuDropBreakpoints(*slot);
  for (auto& slot : slots)
    slot.reset();
}

bool DbuBreakpointsSave() {
  // Breakpoints a macro set are never saved.
  Dbp::ClearAllMacroBreakpoints();
  IfPersistentStorage* storage = IfPersistentStorage::Open(kDbuStorage);
  if (!storage)
    return false;
  storage->DeleteSection(kDbuSection);
  size_t written = 0;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints()) {
    auto* category = dynamic_cast<BfUserBreakCategoryProvider*>(breakpoint->GetCategory());
    if (!category)
      continue;
    IfPerOStream stream;
    stream << category->GetName();
    category->SaveBreakpoint(stream, breakpoint);
    storage->WriteStream(kDbuSection, DbuBreakpointKey(written++), stream);
  }
  storage->WriteNumber(kDbuSection, "Count", static_cast<int64_t>(written));
  return true;
}

bool DbuBreakpointsLoad() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open(kDbuStorage);
  int64_t count = 0;
  if (!storage || !storage->ReadNumber(kDbuSection, "Count", count))
    return false;
  for (int64_t index = 0; index < count; ++index) {
    IfPerIStream stream;
    if (!storage->ReadStream(kDbuSection, DbuBreakpointKey(static_cast<size_t>(index)), stream))
      break;
    std::string name;
    stream >> name;
    BfUserBreakCategoryProvider* category = nullptr;
    for (DkUserBreakCategoryProvider* candidate : ListBreakCategories())
      if (candidate->GetName() == name) {
        category = dynamic_cast<BfUserBreakCategoryProvider*>(candidate);
        break;
      }
    if (category)
      category->LoadBreakpoint(stream);
    else
      KernelWarning((MessageFormat(25681u) % name).Str());
  }
  KernelOption9();
  return true;
}

bool IsSessionStarted() { return Family().sessionStarted; }

void RecordDbuHitId(int32_t id) { Family().hitIds.push_back(id); }

void CopyDbuHitIds(std::vector<int32_t>& ids) { ids = Family().hitIds; }

void ReinstallDbuBreakpoints() {
  bool allPlaced = true;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints()) {
    auto* common = dynamic_cast<Dbu::CommonBreakpoint*>(breakpoint);
    if (common && common->IsEnabled() && !common->Rearm(true))
      allPlaced = false;
  }
  if (allPlaced)
    return;
  MessageBoxA(nullptr, MessageFormat(25617u).Str().c_str(), GetMessageCaption().c_str(), MB_ICONINFORMATION | MB_OK);
  KernelOption9();
}

std::string LocationDisplayText(const DkUle& location) { return Dbp::LocationText(location); }

std::string LocationDisplayText(const std::string& text) {
  const DkUle location = MakeUle(text, false, 0);
  if (location.GetHandle() == 0)
    return text;
  return LocationDisplayText(location);
}
