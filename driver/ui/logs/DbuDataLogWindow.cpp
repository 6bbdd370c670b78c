// The data log window's rows, menu, selection, factories and registration.
#include "driver/ui/logs/DbuDataLogWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/logs/DbuTimelineJump.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// Both names serve the factories, the factory specs and the family list below, so one constant
// keeps the three in step.
constexpr char kDataLogWindow[] = "DRIVER_DATA_LOG";
constexpr char kDataSumWindow[] = "DRIVER_DATA_STAT";
// The hexadecimal switch of the first four variables: commands 6 to 9.
constexpr int32_t kFirstHexCommand = 6;
// Entry n takes command 6 + n, so the range 6 to 9 must stay clear of commands 0 to 5, which the
// rest of the menu uses.
constexpr uint32_t kHexSwitches = 4;

// Set by the provider's constructor, so with two providers alive it names the one made last.
DbuDataLogWindowProvider* openDataLogWindow = nullptr;

ListCellStyle DataCellTemplate(uint32_t word1, uint32_t word2) {
  ListCellStyle style;
  style.format1 = word1;
  style.format2 = word2;
  style.format3 = 1;
  style.color1 = style.color2 = kTemplateTextColor;
  style.background = IfColor::kDataLogFamilyBg;
  style.background2 = IfColor::AltStripe(IfColor::kDataLogFamilyBg);
  return style;
}

// The three templates are built at static initialisation with the background of that moment;
// GetColumns has RefreshDataCellColours bring them up to date before it copies them.
ListCellStyle timeTemplate = DataCellTemplate(1, 0);
ListCellStyle variableTemplate = DataCellTemplate(0, 0);
ListCellStyle emptyTemplate = DataCellTemplate(0, 4);

void RefreshDataCellColours() {
  for (ListCellStyle* style : {&timeTemplate, &variableTemplate, &emptyTemplate}) {
    style->background = IfColor::kDataLogFamilyBg;
    style->background2 = IfColor::AltStripe(IfColor::kDataLogFamilyBg);
  }
}

// The format must hold exactly one conversion for a 32-bit unsigned value. A longer result would
// be cut at 31 characters; the address texts with eight digits stay well below that.
std::wstring Printed(const char* format, uint32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return Widened(text);
}

// The English texts are defaults: the first context menu replaces the whole structure with the
// resource strings and sets loaded, so later menus reuse them.
struct DataLogMenuTexts {
  bool loaded = false;
  std::wstring enable = L"Enable", clear = L"Clear", hex = L"Hexadecimal (for %1%)", save = L"Save to Log File...",
               showTime = L"Show Time", showCycles = L"Show Cycles";
};

DataLogMenuTexts dataLogMenu;

class DbuDataLogFactory final : public IfListModelFactory {
public:
  std::string GetWindowName() override { return kDataLogWindow; }
  std::wstring GetDisplayName() override { return LoadResourceStringW(25790); }
  IfListModel2* CreateModel() override {
    return new IfUniversalFlatWrapper<DbuDataLogWindowProvider>(new DbuDataLogWindowProvider);
  }
};

class DbuDataSumFactory final : public IfListModelFactory {
public:
  std::string GetWindowName() override { return kDataSumWindow; }
  std::wstring GetDisplayName() override { return LoadResourceStringW(25791); }
  // The window's rows, columns and menu are not built: opening it stops here.
  IfListModel2* CreateModel() override { throw std::logic_error("DbuDataSumWindowProvider: not built yet"); }
};

}  // namespace

// The keeper's switches are copied, not read anew at each row. Afterwards HandleContextMenu
// changes the copy and the keeper together. Without a keeper the window starts with the log off
// and times shown.
DbuDataLogWindowProvider::DbuDataLogWindowProvider() {
  if (DbuDataLogKeeper* keeper = GetDataLogKeeper()) {
    logEnabled_ = keeper->IsLogEnabled();
    showTime_ = keeper->ShowTimeLog();
  }
  RefreshEntryList();
  openDataLogWindow = this;
}

DbuDataLogWindowProvider::~DbuDataLogWindowProvider() {
  if (openDataLogWindow == this)
    openDataLogWindow = nullptr;
}

// Read whole each time: an entry removed and another added leave the count as it was.
void DbuDataLogWindowProvider::RefreshEntryList() {
  // Without a keeper the former list stays. The lock spans the whole loop so that the table size
  // and the descriptors belong to the same state.
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!keeper)
    return;
  DbuLogKeeper::KeeperLock lock(*keeper);
  entries_.clear();
  for (uint32_t entry = 0; entry < keeper->GetEntryTableSize(); ++entry) {
    DataLogInfo info;
    // Slots without a descriptor are skipped, so a position in the list is not an entry index:
    // with entries 0 and 2 in use they sit at positions 0 and 1. That is why the index is stored
    // beside the info.
    if (!keeper->GetEntryDescriptor(entry, info))
      continue;
    // The first listed entry restarts the maximum, otherwise a wide program counter of a removed
    // entry would linger. Sizes 2 and then 4 give 2, then 4. An empty table leaves the last width
    // in place.
    maxPcSize_ = entries_.empty() ? info.pcSizeInBytes : std::max(maxPcSize_, info.pcSizeInBytes);
    entries_.push_back({entry, info});
  }
}

// With the log off, the single row is the message that GetRowTexts puts in the first cell.
int DbuDataLogWindowProvider::GetRowCount() {
  if (!logEnabled_)
    return 1;
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  return keeper ? static_cast<int>(keeper->GetRecordCount()) : 0;
}

bool DbuDataLogWindowProvider::GetRowTexts(int64_t row, std::vector<std::wstring>& texts,
                                           std::vector<ListCellStyle>& styles) {
  // Time, program counter and a pair per variable: three variables make 8 columns. The count and
  // order must match GetColumns, and both work from entries_.
  const size_t columns = 2 + 2 * entries_.size();
  texts.assign(columns, L"");
  styles.assign(columns, emptyTemplate);
  if (!logEnabled_) {
    texts[0] = L"     " + LoadResourceStringW(25809);
    return true;
  }
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!keeper)
    return true;
  // The record is copied under the lock: the worker may drop its fragment at any time.
  DbuDataLog record;
  {
    DbuLogKeeper::KeeperLock lock(*keeper);
    const DbuDataLog* found = nullptr;
    // The sign is tested before the cast, as -1 would turn into a huge row number. A row that no
    // longer has a record keeps its blank cells and still counts as answered.
    if (row < 0 || !keeper->GetRecordAt(static_cast<uint64_t>(row), found))
      return true;
    record = *found;
  }
  // In an overflow record only the time stamp counts, so its write bit must not choose the
  // background and its other fields must not be shown.
  const bool overflow = (record.flag & kDataOverflow) != 0;
  const IfListModel2::Color background = (record.flag & kDataWrite) && !overflow
                                             ? IfColor::AltStripe(IfColor::kDataLogFamilyBg)
                                             : IfColor::kDataLogFamilyBg;
  const IfListModel2::Color textColor = overflow ? kOverflowTextColor : IfListWindowProvider::kDefaultColor;
  texts[0] = CyclesCell(record.timeStamp, showTime_);
  styles[0] = Painted(timeTemplate, textColor, background);
  if (!(record.flag & kDataExactTime))
    styles[0].format2 = 2;
  if (overflow) {
    texts[1] = LoadResourceStringW(25767);
  } else if (record.flag & kDataPcValid) {
    char pc[16];
    // One width serves all rows, the widest among the listed variables. With size 2 the mask is
    // 0xFFFF and the precision 4, so 0x1F0 appears as 0x01F0. Size 4 needs 11 characters with the
    // terminator, which fits.
    std::snprintf(pc, sizeof pc, "0x%.*X", 2 * maxPcSize_, record.pc & DataBytesMask(maxPcSize_));
    texts[1] = Widened(pc);
  } else {
    texts[1] = L"---";
  }
  styles[1] = Painted(variableTemplate, textColor, background);
  for (size_t column = 2; column < columns; ++column)
    styles[column] = Painted(variableTemplate, background);
  // The id of an overflow record means nothing; looking it up could fill the columns of an
  // unrelated variable.
  if (!overflow)
    VariableCells(record, texts);
  return true;
}

// Expects texts already sized to two cells plus a pair per listed variable, and a keeper to exist:
// GetRowTexts has returned before this call when there is none. A record whose id matches no
// listed entry leaves all pairs blank.
void DbuDataLogWindowProvider::VariableCells(const DbuDataLog& record, std::vector<std::wstring>& texts) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Listed& listed = entries_[i];
    if (record.id != listed.entry)
      continue;
    std::wstring& value = texts[2 + 2 * i];
    // Without this flag neither the access kind nor the size code counts, so a dash stands for
    // both.
    if (record.flag & kDataAccessValid) {
      std::string formatted;
      // Size bits 0x40 are code 2, hence 2 bytes and mask 0xFFFF: a raw value of 0x12345678 is
      // formatted as 0x5678. Code 0 gives 0 bytes, for which the mask keeps all 32 bits.
      keeper->FormatValue(formatted, record.id, record.value & DataBytesMask(static_cast<int32_t>(DataRecordBytes(record.flag))));
      value = ((record.flag & kDataWrite) ? L"W " : L"R ") + Widened(formatted);
    } else {
      value = L"-";
    }
    const DataLogInfo& info = listed.info;
    // The offset counts from the masked base: base 0x20000011 with mask 0xFFFFFFFC and offset 2
    // gives 0x20000012. With no valid offset the base is shown unmasked, followed by "+?".
    texts[3 + 2 * i] = (record.flag & kDataOffsetValid)
                           ? Printed("@ 0x%.X ", (info.baseAddress & info.baseAddressMask) + record.addrOffset)
                           : Printed("@ 0x%.X+?", info.baseAddress);
  }
}

int32_t DbuDataLogWindowProvider::GetColumns(std::vector<ListCell>& columns) {
  // Comes first because the columns below take copies of the templates; colours refreshed later
  // would not reach them.
  RefreshDataCellColours();
  columns = {
      {LoadResourceStringW(showTime_ ? 25747 : 25748), 180, 0, timeTemplate},
      {LoadResourceStringW(25749), 130, 0, variableTemplate},
  };
  for (const Listed& listed : entries_) {
    columns.push_back({Widened(listed.info.desc), 120, 0, variableTemplate});
    columns.push_back({LoadResourceStringW(25750), 130, 0, variableTemplate});
  }
  columnCount_ = static_cast<int32_t>(columns.size());
  return columnCount_;
}

// The command numbers given here are the cases of HandleContextMenu, so the two must change
// together. Without a keeper the menu is still built, without hexadecimal switches, and picking a
// command then does nothing.
void DbuDataLogWindowProvider::GetContextMenu(std::vector<MenuItem>& items) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!dataLogMenu.loaded) {
    dataLogMenu = {true,
                   LoadResourceStringW(25779),
                   LoadResourceStringW(25782),
                   LoadResourceStringW(26009),
                   LoadResourceStringW(25783),
                   LoadResourceStringW(25780),
                   LoadResourceStringW(25781)};
  }
  const bool running = keeper && keeper->IsRunning();
  const bool timeShown = keeper && keeper->ShowTimeLog();
  items.push_back({dataLogMenu.enable, 0, !running, logEnabled_});
  items.push_back({dataLogMenu.clear, 1, logEnabled_, false});
  // Counts table slots, not listed variables: with entries 0, 2 and 5 in use the menu offers
  // commands 6 and 8, and entry 5 has no switch.
  for (uint32_t entry = 0; keeper && entry < kHexSwitches; ++entry) {
    std::string desc;
    if (!keeper->IsEntryValid(entry) || !keeper->GetEntryDescription(entry, desc))
      continue;
    // The resource text is wide while the formatter and the description are narrow, so the text is
    // converted down, its %1% filled in, and the result widened again.
    const std::wstring text = Widened((MessageFormat(IfU2M(dataLogMenu.hex)) % desc).Str());
    items.push_back({text, kFirstHexCommand + static_cast<int32_t>(entry), logEnabled_, keeper->IsEntryHexFormat(entry)});
  }
  items.push_back({dataLogMenu.save, 2, logEnabled_, false});
  items.push_back({L"", 3, false, false});
  items.push_back({dataLogMenu.showTime, 4, logEnabled_, timeShown});
  items.push_back({dataLogMenu.showCycles, 5, logEnabled_, !timeShown});
}

void DbuDataLogWindowProvider::HandleContextMenu(int32_t command) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!keeper)
    return;
  switch (command) {
  case 0: {
    logEnabled_ = !logEnabled_;
    keeper->SetLogEnabled(logEnabled_);
    // The update names the last row: 499 for 500 records, -1 for an empty log, and 0 with the log
    // off, where the message is the sole row.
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
    keeper->SetShowTimeLog(on);
    // The first column's heading changes along with its cells, so a full update is needed, but not
    // when the mode stays the same.
    if (showTime_ != on) {
      showTime_ = on;
      FullUpdate(-1);
    }
    return;
  }
  default:
    // Command 8 toggles entry 2. The blank item's command 3 also arrives here and falls outside
    // the range, so it does nothing.
    if (command >= kFirstHexCommand && command < kFirstHexCommand + static_cast<int32_t>(kHexSwitches)) {
      const auto entry = static_cast<uint32_t>(command - kFirstHexCommand);
      keeper->SetEntryHexFormat(entry, !keeper->IsEntryHexFormat(entry));
    }
    return;
  }
}

bool DbuDataLogWindowProvider::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_DATA_LOG";
  return true;
}

void DbuDataLogWindowProvider::GetListSpec(ListSpec& spec) {
  spec.flags[0] = false;
  spec.flags[1] = false;
  spec.flags[2] = true;
  spec.background = IfColor::kDataLogFamilyBg;
}

int64_t DbuDataLogWindowProvider::GetSelection() {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  // The selection stands for a record rather than a fixed row. Rows shift when old records are
  // dropped, so the dropped count is needed to find its present row.
  return keeper ? selection_.Current(keeper->GetDroppedCount()) : -1;
}

void DbuDataLogWindowProvider::SetSelection(int64_t row) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  selection_.Select(row, keeper ? keeper->GetDroppedCount() : 0, keeper ? keeper->GetRecordCount() : 0);
  SelectionUpdate(row);
}

void DbuDataLogWindowProvider::UpdateRows() {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  NormalUpdate(keeper ? selection_.UpdateRow(keeper->GetDroppedCount(), keeper->GetRecordCount())
                      : selection_.UpdateRow(0, 0));
}

// The time and program counter are copied out because the record pointer holds only under the
// lock. An overflow record gives a time but no program counter, so the timeline moves while the
// navigation mark is withdrawn. A row without a record gives neither.
void DbuDataLogWindowProvider::DoubleClick(int64_t row, int) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!keeper)
    return;
  std::optional<uint32_t> pc;
  std::optional<uint64_t> time;
  {
    DbuLogKeeper::KeeperLock lock(*keeper);
    const DbuDataLog* record = nullptr;
    if (row >= 0 && keeper->GetRecordAt(static_cast<uint64_t>(row), record)) {
      time = record->timeStamp;
      if ((record->flag & kDataPcValid) && !(record->flag & kDataOverflow))
        pc = record->pc;
    }
  }
  // The timeline is asked without the keeper lock: it reads the keeper itself.
  if (time)
    ShowTimeInTimeline(*time, "Data");
  if (pc)
    keeper->NavigateToAddress(*pc);
  else
    keeper->UnshowNavigation();
}

void DbuDataLogWindowProvider::Detach() {
  openDataLogWindow = nullptr;
  delete this;
}

void DbuDataLogWindowProvider::AcknowledgeUpdate(uint32_t id) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  // An acknowledgement of an older update is ignored, since a newer one is still on its way.
  if (!keeper || id != LatestIssuedUpdate())
    return;
  // The pending reset goes first, so the entry list is read from the table as the reset leaves it.
  keeper->ApplyPendingReset();
  RefreshEntryList();
}

DbuDataLogWindowProvider* GetDataLogWindow() { return openDataLogWindow; }

// The factories, specs and family list are function statics: a repeated call makes no new ones,
// but registers the same factories again. They are never freed.
void RegisterDataLogWindows() {
  static auto* logFactory = new DbuDataLogFactory;
  static auto* sumFactory = new DbuDataSumFactory;
  // The factory records bind the menu commands to the windows for the rest of the process.
  [[maybe_unused]] static const IfListWinFactorySpec* const logSpec =
      new IfListWinFactorySpec(kDataLogWindow, 37435, "", GetResourceInstance(), 3);
  [[maybe_unused]] static const IfListWinFactorySpec* const sumSpec =
      new IfListWinFactorySpec(kDataSumWindow, 37436, "", GetResourceInstance(), 3);
  static const auto* family = new std::vector<std::string>{kDataLogWindow, kDataSumWindow, "DRIVER_POWER_LOG"};
  RegisterListWindow(logFactory, family);
  // The front end's kernel makes the model of every registered window each time a
  // service provider is announced, and the summary's model is not built: offered there,
  // it would abort the session at the next announcement instead of when opened.
  if (!IfUsingModeIsEclipse())
    RegisterListWindow(sumFactory, family);
}
