// The editor of one manual memory range ("Edit Memory Access"): zone, start and end,
// access type, and by the memory model's level the cycle costs and bus width. It refuses
// a range that is malformed, overlaps another manual range of its zone by an end, names
// no zone or leaves its zone's bounds, and stays open with a message.
#pragma once

#include "driver/sim/driver/TduMemoryRange.h"
#include "platform/mfc/CDialog.h"

#include <string>
#include <vector>

class DbuMemoryRangeSettingsDlg : public CDialog {
public:
  enum Control {
    kZone = 11577,
    kStart = 11578,
    kEnd = 11579,
    kReadWrite = 11562,
    kReadOnly = 11563,
    kWriteOnly = 11564,
    kReadCost = 11568,
    kWriteCost = 11570,
    kBus8 = 11565,
    kBus16 = 11569,
    kBus32 = 11571,
    kSequentialRead = 11566,
    kSequentialWrite = 11567,
    kNonSequentialRead = 11573,
    kNonSequentialWrite = 11575,
  };

  // variant 0, 1 or 2: no costs, the cost pair, or the four costs and the bus width.
  DbuMemoryRangeSettingsDlg(int variant, const TduMemoryRange& range, std::string templateName,
                            std::vector<std::string> zoneNames);

  // The other manual ranges, which the edited one may not overlap; the caller fills them.
  std::vector<TduMemoryRange> otherRanges;
  const TduMemoryRange& Range() const { return range_; }
  const std::vector<std::string>& ZoneNames() const { return zoneNames_; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;

private:
  // Reads the controls into the range; false, with a message where one is due, when a
  // field does not hold a valid value.
  bool SaveValues();
  bool ReadAddress(int control, uint64_t& value);
  bool ReadCost(int control, uint32_t& value);
  // The reason the range cannot be taken; empty when it can.
  std::string Validate() const;

  int variant_;
  TduMemoryRange range_;
  std::vector<std::string> zoneNames_;
};

// A message box of the simulator's dialogs: the text with an exclamation mark and one button.
void ShowExclamationMessage(const std::string& text);
