// The interrupt log's stripe.
#include "driver/ui/timeline/stripes/DbuInterruptStripe.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/logs/DbuInterruptLogWindow.h"
#include "platform/orvikcore/IfListModel.h"

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned kInterruptsText = 25845;
constexpr unsigned kInterruptEnableText = 26300;
constexpr unsigned kInterruptSourceText = 26315;
constexpr unsigned kInterruptRunText = 25856;
constexpr unsigned kInterruptExitText = 25857;
constexpr unsigned kInterruptRunningText = 25858;
const char kInterruptSection[] = "InterruptStripe";
constexpr COLORREF kInterruptGreen = RGB(155, 205, 155);

uint8_t InterruptKind(const DbuInterruptLog& record) { return record.flag & kInterruptStatusMask; }
bool IsExactTime(const DbuInterruptLog& record) { return (record.flag & kInterruptExactTime) != 0; }

// Times that are not exact are shown with a leading "~".
std::string ApproxMark(bool exact) { return exact ? "" : "~"; }

}  // namespace

std::wstring DbuInterruptStripe::Title() {
  static const std::wstring title = LoadResourceStringW(kInterruptsText);
  return title;
}

DbuInterruptStripe::DbuInterruptStripe(DbuStripeOwner* window, TimeInfoI* timeInfo)
    : DbuStripe(window, timeInfo),
      familyColour_(IfColor::kInterruptFamilyBg & 0xFFFFFF),
      alternateColour_(IfColor::AltStripe(IfColor::kInterruptFamilyBg) & 0xFFFFFF) {
  titleResourceId_ = kInterruptsText;
  markColour_ = RGB(255, 0, 0);
  labelFrameColour_ = RGB(70, 130, 180);
  labelBackColour_ = kInterruptGreen;
  labelTextColour_ = familyColour_;
  valueBackColour_ = familyColour_;
  valueTextColour_ = kInterruptGreen;
  LoadSettings(kInterruptSection);
  SetKeeper(GetInterruptLogKeeper());
}

// Writes the settings back to the section the constructor loaded them from.
DbuInterruptStripe::~DbuInterruptStripe() { SaveSettings(kInterruptSection); }

void DbuInterruptStripe::GetRowColours(bool even, StripeGraphColours& colours) {
  colours = StripeGraphColours{};
  colours.highlightColour = RGB(255, 0, 0);
  // Even and odd rows differ in this colour alone.
  colours.valueBackColour = even ? familyColour_ : alternateColour_;
  colours.labelBackColour = kInterruptGreen;
  colours.labelFrameColour = kInterruptGreen;
  colours.labelTextColour = labelTextColour_;
  colours.valueTextColour = labelTextColour_;
  colours.lineColour = RGB(0, 0, 0);
  colours.fillColour = kInterruptGreen;
}

void DbuInterruptStripe::GetDefaultRowSetup(RowSetup& setup) {
  setup = RowSetup{};
  setup.style = 3;
  setup.size = 1;
  setup.limitMode = 3;
  setup.showValues = true;
  setup.low = 0;
  setup.high = 0;
  // One bit per style number, here styles 3 and 15. The default style above has to be one of them.
  setup.allowedStyles = (1 << 3) | (1 << 15);
  setup.hexAvailable = false;
}

// Keeps interrupts_ parallel to rows_, one element per row in the same order, because FindItemAt
// and GetTooltip index it by row number.
void DbuInterruptStripe::OnRowsRebuilt() {
  interrupts_.clear();
  for (const StripeRow& row : rows_)
    interrupts_.push_back({row.entry, IdText{row.entry, row.info.data, row.info.text}});
}

int32_t DbuInterruptStripe::AppendMenuItems(int32_t, int32_t, std::vector<MenuEntry>& items) {
  if (!attached_)
    return 0;
  static const std::wstring enable = LoadResourceStringW(kInterruptEnableText);
  static const std::wstring goToSource = LoadResourceStringW(kInterruptSourceText);
  items.push_back({Title(), 0, false, false});
  // The ids 1 and 2 are the ones ExecuteMenuCommand acts on. The source item is offered only while
  // the graph is on and has rows.
  items.push_back({enable, 1, true, graphEnabled_});
  if (graphEnabled_ && !rows_.empty())
    items.push_back({goToSource, 2, true, false});
  return 0;
}

void DbuInterruptStripe::ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) {
  if (!attached_)
    return;
  // Without rows, any id toggles the graph.
  if (rows_.empty() || id == 1) {
    ToggleGraph();
    return;
  }
  if (id == 2) {
    TimePoint time;
    TimeAtPixel(time, x);
    GoToSource(time, x, y);
  }
  changed_ = false;
}

// Finds the execution of the row's interrupt that runs at the given time: first its enter record,
// searching backwards, then its leave, searching forwards. The enter's position goes to item and
// the span in pixels to rect. The position of the leave stays in lastExitIndex_ for GetTooltip.
bool DbuInterruptStripe::FindItemAt(TimePoint, TimePoint dataEnd, int32_t row, TimePoint time, RECT& rect,
                                    int32_t& item) {
  DbuLogKeeper::KeeperLock hold(*Keeper());
  const auto entry = static_cast<uint32_t>(interrupts_[static_cast<size_t>(row)].entry);
  size_t position = 0;
  const DbuInterruptLog* record = nullptr;
  if (!Keeper()->FindEntryRecordByTime(entry, 1, time.time, position, record))
    return false;
  // Back to the enter of the execution that runs at the time, across the nested ones that
  // returned before it.
  if (InterruptKind(*record) != kInterruptEnter) {
    // After a record at level 1 that is not an enter, no outer execution is left that could still
    // be running.
    if (record->level <= 1)
      return false;
    // The record found closes a nested execution, so the one running is a level further out. With
    // enter 1 at 10, enter 2 at 20 and leave 2 at 30, time 35 finds the leave of level 2. Going
    // back, enter 2 is skipped for its level and enter 1 is the result.
    uint8_t target = record->level - 1;
    for (;;) {
      if (position == 0)
        return false;
      --position;
      if (!Keeper()->GetEntryRecord(entry, position, record))
        return false;
      if (record->level != target)
        continue;
      if (InterruptKind(*record) == kInterruptEnter)
        break;
      // A record at the wanted level that is no enter means that this execution was over too, so
      // the search goes on one level further out. Stopping at 1 also keeps target from reaching 0.
      if (target == 1)
        return false;
      --target;
    }
  }
  // Copied because the loop below reuses record.
  const DbuInterruptLog enter = *record;
  item = static_cast<int32_t>(position);
  rect.left = timeInfo_->TimeToPixel({0, enter.timeStamp}).x;
  // Without a leave record the execution counts as running to the end of the data, and
  // lastExitIndex_ stays -1.
  uint64_t end = dataEnd.time;
  lastExitIndex_ = -1;
  const size_t count = Keeper()->GetEntryQueueSize(entry);
  for (size_t i = position + 1; i < count; ++i) {
    // The level must match, or the leave of a nested execution would end this one too early.
    if (Keeper()->GetEntryRecord(entry, i, record) && InterruptKind(*record) == kInterruptLeave && record->level == enter.level) {
      lastExitIndex_ = static_cast<int32_t>(i);
      end = std::min(record->timeStamp, dataEnd.time);
      break;
    }
  }
  rect.right = timeInfo_->TimeToPixel({0, end}).x;
  return true;
}

// Describes the item of the last hit from lastHitEntry_, lastHitItem_ and lastExitIndex_, so
// FindItemAt must have run before. When there is no such record, text is left as it was.
void DbuInterruptStripe::GetTooltip(int32_t, int32_t y, std::string& text) {
  if (!attached_ || interrupts_.empty())
    return;
  DbuInterruptLog enter;
  std::optional<DbuInterruptLog> exit;
  {
    // Both records are copied out under the lock, and the text is formatted after it is released.
    // They are looked up again by position, which can fail, hence the checks.
    DbuLogKeeper::KeeperLock hold(*Keeper());
    const DbuInterruptLog* record = nullptr;
    if (lastHitEntry_ < 0 || lastHitItem_ < 0 ||
        !Keeper()->GetEntryRecord(static_cast<uint32_t>(lastHitEntry_), static_cast<size_t>(lastHitItem_), record))
      return;
    enter = *record;
    if (lastExitIndex_ != -1 &&
        Keeper()->GetEntryRecord(static_cast<uint32_t>(lastHitEntry_), static_cast<size_t>(lastExitIndex_), record))
      exit = *record;
  }
  const std::string& name = interrupts_[static_cast<size_t>(RowAtPosition(y))].name.text;
  const std::string approx = ApproxMark(IsExactTime(enter));
  text = (MessageFormat(kInterruptRunText) % name % std::to_string(enter.level) %
          (approx + FormatCyclesAsTime(enter.timeStamp, false)) % (approx + std::to_string(enter.timeStamp)))
             .Str();
  // An execution without a leave record gets the running text in place of an exit and a duration.
  if (!exit) {
    text += LoadResourceString(kInterruptRunningText);
    return;
  }
  const std::string exitApprox = ApproxMark(IsExactTime(*exit));
  // The duration is exact only if both ends are: an approximate enter at 100 and an exact leave at
  // 160 show as ~100, 160 and ~60 cycles.
  const std::string spanApprox = ApproxMark(IsExactTime(enter) && IsExactTime(*exit));
  const uint64_t duration = exit->timeStamp - enter.timeStamp;
  text += (MessageFormat(kInterruptExitText) % (exitApprox + FormatCyclesAsTime(exit->timeStamp, false)) %
           (exitApprox + std::to_string(exit->timeStamp)) % (spanApprox + FormatCyclesAsTime(duration, false)) %
           (spanApprox + std::to_string(duration)))
              .Str();
}

// Shows the record found for the time in the timeline, in the log window if there is one, and at
// its address. The search takes no entry, so the row under the pointer plays no part.
void DbuInterruptStripe::GoToSource(TimePoint time, int32_t, int32_t) {
  if (rows_.empty())
    return;
  std::optional<DbuInterruptLog> found;
  uint64_t visible = 0;
  {
    DbuLogKeeper::KeeperLock hold(*Keeper());
    const DbuInterruptLog* record = nullptr;
    // The position found in visible is what the log window is later told to select.
    if (Keeper()->FindRecordByTime(1, time.time, visible, record))
      found = *record;
  }
  // The window and the log are told without the keeper lock held.
  if (found) {
    // Used only for ShowTime, which adds the stripe's id. GetDC is not called, so no device
    // context is taken.
    StripeDcScope scope(*this);
    scope.ShowTime({0, found->timeStamp});
    if (DbuInterruptLogWindowProvider* log = GetInterruptLogWindow())
      log->SetSelection(static_cast<int64_t>(visible));
    if (found->flag & kInterruptAddressValid) {
      Keeper()->NavigateToAddress(found->address);
      return;
    }
  }
  // Reached when no record was found or the one found has no valid address.
  Keeper()->UnshowNavigation();
}
