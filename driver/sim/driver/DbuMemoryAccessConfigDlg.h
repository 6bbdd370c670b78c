// "Memory Access Setup": whether the memory map takes its ranges from the device
// description or the debug file, the list of manual ranges with its editor, and what the
// access checks report. It works on copies; OK writes them to the memory map and applies
// it, and when the map refuses them (overlapping ranges) the dialog stays open.
#pragma once

#include "driver/sim/driver/DbuMemoryMapApi.h"
#include "platform/mfc/CDialog.h"

#include <map>
#include <string>
#include <vector>

class DbuMemoryAccessConfigDlg : public CDialog {
public:
  enum Control {
    kUseAutomatic = 11610,
    kDeviceSource = 11611,
    kSegmentSource = 11612,
    kAutomaticList = 11609,
    kUseManual = 11583,
    kManualList = 11576,
    kNew = 11584,
    kEdit = 11585,
    kDelete = 11586,
    kDeleteAll = 11587,
    kCheckingGroup = 11580,
    kCheckForLabel = 11581,
    kCheckTypeViolation = 11560,
    kCheckUnspecified = 11561,
    kActionLabel = 11582,
    kLogOnly = 11572,
    kLogAndStop = 11574,
  };

  // level: the memory model's level (0, 1 or 2), which chooses the columns and the editor.
  DbuMemoryAccessConfigDlg(int level, DbuMemoryMapApi& memoryMap);

  CListCtrl automaticList;
  CListCtrl manualList;
  const std::vector<TduMemoryRange>& ManualRanges() const { return manualRanges_; }

protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;
  void OnListItemChanged(int list, int row) override;
  bool OnListDoubleClick(int list, int row) override;
  void OnOK() override;

private:
  void AddColumns(CListCtrl& list) const;
  void FillList(CListCtrl& list, const std::vector<TduMemoryRange>& ranges) const;
  void FillAutomaticList();
  void EnableControls();
  void NameZones(std::vector<TduMemoryRange>& ranges) const;
  void EditRange(TduMemoryRange& range, const std::vector<TduMemoryRange>& others, bool& accepted);
  void OnNew();
  void OnEdit();
  void OnDelete();

  int level_;
  DbuMemoryMapApi& memoryMap_;
  std::vector<TduMemoryRange> manualRanges_;
  std::vector<TduMemoryRange> deviceRanges_;
  std::vector<TduMemoryRange> segmentRanges_;
  std::vector<std::string> zoneNames_;
  std::map<uint32_t, std::string> zoneNameOf_;
};
