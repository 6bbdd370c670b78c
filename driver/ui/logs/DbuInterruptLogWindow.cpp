// The interrupt log window's rows, menu, selection, factories and registration.
#include "driver/ui/logs/DbuInterruptLogWindow.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "driver/ui/logs/DbuLogRows.h"
#include "driver/ui/logs/DbuTimelineJump.h"
#include "platform/orvikcore/IfListWindows.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Shows the kept interrupt records as a five-column list and carries out the commands of its menu.
// Rows are not stored here: each request reads the record from the keeper by visible row, under
// the keeper lock where a pointer into the records is used. The window holds its own copies of the
// log and time settings and changes them along with the keeper's. A file-level pointer names the
// open window, through which the keeper refreshes it, and registration makes the factory known to
// the framework.
constexpr char kInterruptLogWindow[] = "DRIVER_INTERRUPT_LOG";
constexpr char kInterruptSumWindow[] = "DRIVER_INTERRUPT_STAT";
constexpr size_t kInterruptLogColumns = 5;

DbuInterruptLogWindowProvider* openInterruptLogWindow = nullptr;

// The three words go unchanged into the style's format fields; the columns differ in these alone
// and share their colours.
ListCellStyle InterruptCellTemplate(uint32_t word1, uint32_t word2, uint32_t word3) {
  ListCellStyle style;
  style.format1 = word1;
  style.format2 = word2;
  style.format3 = word3;
  style.color1 = style.color2 = kTemplateTextColor;
  style.background = IfColor::kInterruptFamilyBg;
  style.background2 = IfColor::AltStripe(IfColor::kInterruptFamilyBg);
  return style;
}

// Not constant, because RefreshInterruptCellColours rewrites the backgrounds of all three in
// place.
ListCellStyle numericTemplate = InterruptCellTemplate(1, 0, 1);
ListCellStyle textTemplate = InterruptCellTemplate(0, 4, 1);
ListCellStyle addressTemplate = InterruptCellTemplate(0, 0, 1);

// The family colours may change while the process runs: they are read again with the columns.
void RefreshInterruptCellColours() {
  for (ListCellStyle* style : {&numericTemplate, &textTemplate, &addressTemplate}) {
    style->background = IfColor::kInterruptFamilyBg;
    style->background2 = IfColor::AltStripe(IfColor::kInterruptFamilyBg);
  }
}

// The item numbers are the commands HandleContextMenu switches on, and an empty text stands for a
// separator. The English texts stay in place until GetContextMenu loads the resource ones.
struct InterruptLogMenuTexts {
  bool loaded = false;
  std::vector<IfListModel2::MenuItem> items = {
      {L"Enable", 0}, {L"Clear", 1}, {L"Save to Log File...", 2}, {L"", 0}, {L"Show Time", 4}, {L"Show Cycles", 5},
  };
};

InterruptLogMenuTexts interruptLogMenu;

class DbuInterruptLogFactory final : public IfListModelFactory {
public:
  std::string GetWindowName() override { return kInterruptLogWindow; }
  std::wstring GetDisplayName() override { return LoadResourceStringW(25792); }
  IfListModel2* CreateModel() override {
    // The wrapper is given a fresh provider, whose constructor records it as the open window.
    return new IfUniversalFlatWrapper<DbuInterruptLogWindowProvider>(new DbuInterruptLogWindowProvider);
  }
};

}  // namespace

DbuInterruptLogWindowProvider::DbuInterruptLogWindowProvider() {
  // Without a keeper both settings stay at their initial values, and the window can still be made.
  if (DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper()) {
    showTime_ = keeper->ShowTimeLog();
    logEnabled_ = keeper->IsLogEnabled();
  }
  openInterruptLogWindow = this;
  // The position is the status value that GetRowTexts uses as index, so the order must follow
  // DbuInterruptStatus: 25798 at position 3 belongs to kInterruptEnter.
  static constexpr unsigned kStatusTexts[] = {25795, 25796, 25797, 25798, 25799, 25800};
  for (size_t i = 0; i < std::size(kStatusTexts); ++i)
    statusTexts_[i] = LoadResourceStringW(kStatusTexts[i]);
  overflowText_ = LoadResourceStringW(25767);
}

DbuInterruptLogWindowProvider::~DbuInterruptLogWindowProvider() {
  // Clears the pointer only if it still names this window and not one made later.
  if (openInterruptLogWindow == this)
    openInterruptLogWindow = nullptr;
}

int DbuInterruptLogWindowProvider::GetRowCount() {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  // With the log off there is one row, in which GetRowTexts puts a notice instead of a record.
  if (!logEnabled_)
    return 1;
  return keeper ? static_cast<int>(keeper->GetRecordCount()) : 0;
}

bool DbuInterruptLogWindowProvider::GetRowTexts(int64_t row, std::vector<std::wstring>& texts,
                                                std::vector<ListCellStyle>& styles) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  // All five cells get a text and a style before any return, so the short paths below still
  // deliver a whole row.
  texts.assign(kInterruptLogColumns, L"");
  styles.assign(kInterruptLogColumns, textTemplate);
  if (!logEnabled_) {
    texts[0] = L"     " + LoadResourceStringW(25809);
    return true;
  }
  if (!keeper)
    return true;
  // Held to the end: the worker may drop the fragment of the record, or of its leave's
  // enter, at any time.
  DbuLogKeeper::KeeperLock lock(*keeper);
  const DbuInterruptLog* found = nullptr;
  // The sign is tested before the cast to unsigned. A row that is no longer kept comes back blank,
  // not as a failure, since records may have been dropped after the row was asked for.
  if (row < 0 || !keeper->GetRecordAt(static_cast<uint64_t>(row), found))
    return true;
  const DbuInterruptLog record = *found;
  const uint32_t n = record.id & kInterruptNumberMask;
  const bool overflow = (record.flag & kInterruptOverflow) != 0;
  const uint8_t status = record.flag & kInterruptStatusMask;
  // Leave rows take the alternate stripe. An overflow record's status bits do not count, so it
  // keeps the plain background whatever they hold.
  const IfListModel2::Color background = status == kInterruptLeave && !overflow
                                             ? IfColor::AltStripe(IfColor::kInterruptFamilyBg)
                                             : IfColor::kInterruptFamilyBg;
  const IfListModel2::Color textColor = overflow ? kOverflowTextColor : IfListWindowProvider::kDefaultColor;
  texts[0] = CyclesCell(record.timeStamp, showTime_);
  styles[0] = Painted(numericTemplate, textColor, background);
  // A time that is not exact gets a different second format word; DurationCell marks its cell the
  // same way.
  if (!(record.flag & kInterruptExactTime))
    styles[0].format2 = 2;
  texts[1] = overflow ? overflowText_ : Widened(keeper->GetInterruptName(n));
  styles[1] = Painted(textTemplate, textColor, background);
  if (overflow) {
    // The remaining columns have no text but still need the row's background.
    for (size_t column = 2; column < kInterruptLogColumns; ++column)
      styles[column] = Painted(addressTemplate, background);
    return true;
  }
  // Two spaces per nesting level indent the status, so a record at level 3 starts after six.
  texts[2] = std::wstring(2 * size_t{record.level}, L' ') + statusTexts_[status];
  styles[2] = Painted(textTemplate, background);
  // The address is shown only for a defined interrupt, whereas LogText asks for the valid flag
  // alone.
  if (keeper->IsInterruptDefined(n) && (record.flag & kInterruptAddressValid)) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%X", record.address);
    texts[3] = Widened(address);
  } else {
    texts[3] = L"---";
  }
  styles[3] = Painted(addressTemplate, background);
  // A placeholder style: DurationCell replaces it once it finds the enter, and a leave without one
  // keeps an empty cell.
  styles[4] = Painted(addressTemplate, background);
  if (status == kInterruptLeave)
    DurationCell(row, record, texts[4], styles[4], textColor, background);
  return true;
}

// The leave's enter is the nearest record above it of the same interrupt, entered at the
// same level; none when it was dropped.
void DbuInterruptLogWindowProvider::DurationCell(int64_t row, const DbuInterruptLog& leave, std::wstring& text,
                                                 ListCellStyle& style, IfListModel2::Color textColor,
                                                 IfListModel2::Color background) {
  // Called by GetRowTexts, which has checked the keeper for null and holds its lock. That lock
  // keeps enter valid down to the last line.
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  const DbuInterruptLog* enter = nullptr;
  // Nothing lies above row 0, so no search is made for it. On this return text and style stay as
  // the caller set them.
  if (row == 0 || !keeper->FindEnterOfLeave(static_cast<uint32_t>(row), enter))
    return;
  // A leave at 400 whose enter was at 250 shows 150, as cycles or as time.
  text = CyclesCell(leave.timeStamp - enter->timeStamp, showTime_);
  style = Painted(numericTemplate, textColor, background);
  // The difference is exact only when both of its ends are.
  if (!(leave.flag & kInterruptExactTime) || !(enter->flag & kInterruptExactTime))
    style.format2 = 2;
}

int32_t DbuInterruptLogWindowProvider::GetColumns(std::vector<ListCell>& columns) {
  // Must come before the templates are copied into the columns, or these would carry the old
  // colours.
  RefreshInterruptCellColours();
  // The number of columns has to match kInterruptLogColumns, the number of cells GetRowTexts
  // fills. Two titles depend on showTime_, so switching it takes a full update.
  columns = {
      {LoadResourceStringW(showTime_ ? 25747 : 25748), 180, 0, numericTemplate},
      {LoadResourceStringW(25755), 300, 0, textTemplate},
      {LoadResourceStringW(25801), 120, 0, textTemplate},
      {LoadResourceStringW(25749), 100, 0, addressTemplate},
      {LoadResourceStringW(showTime_ ? 25757 : 25758), 180, 0, numericTemplate},
  };
  return static_cast<int32_t>(columns.size());
}

void DbuInterruptLogWindowProvider::GetContextMenu(std::vector<MenuItem>& items) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  if (!interruptLogMenu.loaded) {
    interruptLogMenu.loaded = true;
    // Matched to the menu items by position; the 0 leaves the separator's text empty.
    static constexpr unsigned kMenuTexts[] = {25779, 25782, 25783, 0, 25780, 25781};
    for (size_t i = 0; i < std::size(kMenuTexts); ++i) {
      if (kMenuTexts[i] != 0)
        interruptLogMenu.items[i].text = LoadResourceStringW(kMenuTexts[i]);
    }
  }
  const bool running = keeper && keeper->IsRunning();
  const bool timeShown = keeper && keeper->ShowTimeLog();
  // Copied by value, so the ticks and enabled states set below do not stick to the shared menu.
  for (MenuItem item : interruptLogMenu.items) {
    // The separator has number 0 like the Enable item, so it must be told by its empty text before
    // the switch.
    if (item.text.empty()) {
      items.push_back(item);
      continue;
    }
    switch (item.id) {
    case 0:
      // The log cannot be switched on or off from the menu while the keeper is running.
      item.enabled = !running;
      item.checked = logEnabled_;
      break;
    case 4:
      item.enabled = logEnabled_;
      item.checked = timeShown;
      break;
    case 5:
      item.enabled = logEnabled_;
      item.checked = !timeShown;
      break;
    default:
      item.enabled = logEnabled_;
      break;
    }
    items.push_back(item);
  }
}

void DbuInterruptLogWindowProvider::HandleContextMenu(int32_t command) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  if (!keeper)
    return;
  switch (command) {
  case 0: {
    logEnabled_ = !logEnabled_;
    keeper->SetLogEnabled(logEnabled_);
    // Counts the rows as GetRowCount does, so the update names the last one: row 199 for 200
    // records, row 0 for the notice, and -1 for an empty log.
    const int64_t rows = logEnabled_ ? keeper->GetRecordCount() : 1;
    NormalUpdate(rows - 1);
    return;
  }
  case 1:
    keeper->Clear();
    return;
  case 2:
    keeper->SaveLog();
    return;
  case 4:
  case 5: {
    const bool on = command == 4;
    // The keeper gets the setting in any case; the window is rebuilt only if its own copy differs,
    // because titles and cells change with it.
    keeper->SetShowTimeLog(on);
    if (showTime_ != on) {
      showTime_ = on;
      FullUpdate(-1);
    }
    return;
  }
  default:
    return;
  }
}

bool DbuInterruptLogWindowProvider::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_INTERRUPT_LOG";
  return true;
}

void DbuInterruptLogWindowProvider::GetListSpec(ListSpec& spec) {
  spec.flags[0] = false;
  spec.flags[1] = false;
  spec.flags[2] = true;
  spec.background = IfColor::kInterruptFamilyBg;
}

int64_t DbuInterruptLogWindowProvider::GetSelection() {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  // The dropped count is needed because visible rows move up as old fragments leave: after 50 more
  // dropped records, row 80 has become row 30.
  return keeper ? selection_.Current(keeper->GetDroppedCount()) : -1;
}

void DbuInterruptLogWindowProvider::SetSelection(int64_t row) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  // Without a keeper the selection is stored against empty counts, and the view is still told of
  // the row.
  selection_.Select(row, keeper ? keeper->GetDroppedCount() : 0, keeper ? keeper->GetRecordCount() : 0);
  SelectionUpdate(row);
}

void DbuInterruptLogWindowProvider::UpdateRows() {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  NormalUpdate(keeper ? selection_.UpdateRow(keeper->GetDroppedCount(), keeper->GetRecordCount())
                      : selection_.UpdateRow(0, 0));
}

void DbuInterruptLogWindowProvider::DoubleClick(int64_t row, int) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  if (!keeper)
    return;
  // Copied out under the lock and used after it, when the record may be gone. As optionals they
  // tell a missing value from a time or address of 0.
  std::optional<uint32_t> address;
  std::optional<uint64_t> time;
  {
    DbuLogKeeper::KeeperLock lock(*keeper);
    const DbuInterruptLog* record = nullptr;
    if (row >= 0 && keeper->GetRecordAt(static_cast<uint64_t>(row), record)) {
      time = record->timeStamp;
      if (record->flag & kInterruptAddressValid)
        address = record->address;
    }
  }
  // The timeline is asked without the keeper lock: it reads the keeper itself.
  if (time)
    ShowTimeInTimeline(*time, "Interrupt");
  if (address)
    keeper->NavigateToAddress(*address);
  else
    keeper->UnshowNavigation();
}

void DbuInterruptLogWindowProvider::Detach() {
  // Cleared before the object deletes itself, so GetInterruptLogWindow does not return it
  // afterwards. The provider must have been made with new and not be used again.
  openInterruptLogWindow = nullptr;
  delete this;
}

void DbuInterruptLogWindowProvider::AcknowledgeUpdate(uint32_t id) {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  // An acknowledgement of an earlier update is ignored; a pending reset is applied only when the
  // latest issued one is confirmed.
  if (keeper && id == LatestIssuedUpdate())
    keeper->ApplyPendingReset();
}

DbuInterruptLogWindowProvider* GetInterruptLogWindow() { return openInterruptLogWindow; }

// Null makes the keeper's RefreshWindows pass over the summary window.
IfFlatListWindowProvider* GetInterruptSumWindow() { return nullptr; }

// The summary window is not built: no factory is registered and nothing binds its command
// (37438) to a window, so its menu item stays greyed out.
void RegisterInterruptLogWindows() {
  // Static, so a further call reuses the same objects, and held by plain pointers, so they are not
  // destroyed at process exit.
  static auto* logFactory = new DbuInterruptLogFactory;
  // The factory record binds the menu command to the window for the rest of the process.
  [[maybe_unused]] static const IfListWinFactorySpec* const spec =
      new IfListWinFactorySpec(kInterruptLogWindow, 37437, "", GetResourceInstance(), 3);
  // A name may stand in the family without a factory here, as kInterruptSumWindow does.
  static const auto* family = new std::vector<std::string>{kInterruptLogWindow, kInterruptSumWindow,
                                                           "DRIVER_INTERRUPT_STATUS", "DRIVER_INTERRUPT_FORCED"};
  RegisterListWindow(logFactory, family);
}
