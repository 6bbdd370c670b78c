// The interrupt setup dialog's list, its commands and what OK hands to the handler.
#include "driver/sim/driver/TduIrqSetupDialog.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuResources.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "driver/sim/driver/TduIrqSettingsDialog.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <algorithm>

namespace {

constexpr unsigned kRemovedTwice = 26684;
constexpr unsigned kRemovedWhenFinished = 26685;
constexpr unsigned kOneExecutingRemoved = 26686;
constexpr unsigned kSomeExecutingRemoved = 26687;
constexpr unsigned kRemovedCannotChange = 26688;
constexpr unsigned kExecutingCannotChange = 26689;
constexpr unsigned kForcedCannotChange = 26690;
constexpr unsigned kRemovedCannotDisable = 26691;

bool SameTiming(const TduInterruptTiming& a, const TduInterruptTiming& b) {
  return a.enabled == b.enabled && a.infiniteHold == b.infiniteHold && a.firstActivation == b.firstActivation &&
         a.repeatInterval == b.repeatInterval && a.holdTime == b.holdTime && a.probability == b.probability &&
         a.variance == b.variance;
}

}  // namespace

TduIrqSetupDialog::TduIrqSetupDialog(TduInterruptApi& handler) : CDialog("IDD_IRQ_DIALOG"), handler_(handler) {}

BOOL TduIrqSetupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  BindList(kList, list);
  list.InsertColumn(0, LoadResourceString(26660), 120);
  list.InsertColumn(1, LoadResourceString(26663), 40);
  list.InsertColumn(2, LoadResourceString(26666), 100);
  list.InsertColumn(3, LoadResourceString(26668), 100);
  CheckDlgButton(kEnable, handler_.IsEnabled() ? 1 : 0);
  const bool any = Fill(true);
  EnableControl(kNew, true);
  EnableButtons(false, false, any);
  return TRUE;
}

void TduIrqSetupDialog::EnableButtons(bool edit, bool remove, bool removeAll) {
  EnableControl(kEdit, edit);
  EnableControl(kDelete, remove);
  EnableControl(kDeleteAll, removeAll);
}

void TduIrqSetupDialog::TakeChecks() {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    TduInterruptEntry* entry = Find(static_cast<int32_t>(list.GetItemData(row)));
    if (!entry || list.GetCheck(row) == entry->timing.enabled)
      continue;
    entry->timing.enabled = list.GetCheck(row);
    entry->status = TduInterruptEntryStatus::Modified;
    modified_ = true;
  }
}

bool TduIrqSetupDialog::Fill(bool reload) {
  if (reload) {
    working_.clear();
    removed_.clear();
    handler_.GetSetup(working_);
  } else {
    TakeChecks();
  }
  list.DeleteAllItems();
  for (const TduInterruptEntry& entry : working_) {
    if (entry.deleted)
      continue;
    const bool forced = entry.kind == TduInterruptEntryKind::Forced;
    const int row = list.InsertItem(list.GetItemCount(), entry.source ? entry.source->GetName() : std::string());
    list.SetItemText(row, 1, forced ? "--" : std::to_string(entry.id));
    const unsigned type = entry.Repeats() ? 26670 : forced ? 26672 : 26669;
    list.SetItemText(row, 2,
                     LoadResourceString(type) +
                         (entry.kind == TduInterruptEntryKind::Macro ? LoadResourceString(26673) : std::string()));
    list.SetItemText(row, 3, entry.TimingText());
    list.SetCheck(row, entry.timing.enabled);
    list.SetItemData(row, entry.id);
  }
  return !working_.empty();
}

TduInterruptEntry* TduIrqSetupDialog::Find(int32_t id) {
  const auto found = std::find_if(working_.begin(), working_.end(), [id](const auto& e) { return e.id == id; });
  return found == working_.end() ? nullptr : &*found;
}

int32_t TduIrqSetupDialog::SelectedId() const {
  const int row = list.GetSelection();
  return row < 0 ? -1 : static_cast<int32_t>(list.GetItemData(row));
}

void TduIrqSetupDialog::OnListItemChanged(int, int) {
  const bool selected = list.GetSelection() >= 0;
  EnableControl(kEdit, selected);
  EnableControl(kDelete, selected);
  if (selected) {
    const int row = list.GetSelection();
    TduInterruptEntry* entry = Find(SelectedId());
    // A forced interrupt's check box is put back below, with its warning.
    if (entry && entry->kind != TduInterruptEntryKind::Forced) {
      if (list.GetCheck(row)) {
        entry->timing.enabled = true;
      } else {
        entry->timing.enabled = false;
        if (handler_.IsExecuting(entry->id))
          ReportWarningF("%s", "This interrupt is currently executing.\nIt will be disabled when all instances have "
                               "finished.");
        else if (entry->deleted)
          ReportResourceWarning(kRemovedCannotDisable);
      }
      list.SetCheck(row, entry->timing.enabled);
    }
  }
  // Forced interrupts keep their check state.
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const TduInterruptEntry* entry = Find(static_cast<int32_t>(list.GetItemData(row)));
    if (entry && entry->kind == TduInterruptEntryKind::Forced && list.GetCheck(row) != entry->timing.enabled) {
      list.SetCheck(row, entry->timing.enabled);
      ReportResourceWarning(kForcedCannotChange);
    }
  }
}

bool TduIrqSetupDialog::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Tdu_IrqDialog");
  return true;
}

bool TduIrqSetupDialog::OnCommand(int id) {
  switch (id) {
    case kEnable:
      return true;
    case kOk:
      OnOK();
      return true;
    case kCancel:
      OnCancel();
      return true;
    case kNew:
      OnNew();
      return true;
    case kEdit:
      OnEdit();
      return true;
    case kDelete:
      OnDelete();
      return true;
    case kDeleteAll:
      OnDeleteAll();
      return true;
  }
  return false;
}

void TduIrqSetupDialog::OnNew() {
  TduIrqSettingsDialog settings(handler_);
  if (settings.DoModal() != IDOK)
    return;
  modified_ = true;
  std::shared_ptr<TduInterrupt> source(handler_.GetFactory()->Create(settings.Name() + " " + settings.Parameters()));
  working_.emplace_back(handler_.NextSetupId(), std::move(source), TduInterruptEntryKind::Setup,
                        TduInterruptEntryStatus::New, settings.Timing());
  Fill(false);
  EnableButtons(list.GetSelection() >= 0, list.GetSelection() >= 0, true);
}

void TduIrqSetupDialog::OnEdit() {
  TduInterruptEntry* entry = Find(SelectedId());
  if (!entry)
    return;
  if (entry->kind == TduInterruptEntryKind::Forced) {
    ReportResourceWarning(kForcedCannotChange);
    return;
  }
  if (entry->deleted) {
    ReportResourceWarning(kRemovedCannotChange);
    return;
  }
  if (handler_.IsExecuting(entry->id)) {
    ReportResourceWarning(kExecutingCannotChange);
    return;
  }
  const std::string name = entry->source ? entry->source->GetName() : std::string();
  std::string parameters = entry->source ? InterruptParameters(entry->source->GetDefinition()) : std::string();
  const std::string error =
      handler_.GetFactory()->CheckDefinition(parameters.empty() ? name : name + " " + parameters);
  if (!error.empty()) {
    ReportWarning(error);
    return;
  }
  if (parameters.empty()) {
    // A source made from a bare name takes its parameters from the device's definitions.
    TduInterruptList definitions;
    handler_.GetInterruptTypes(definitions);
    for (size_t i = 0; i < definitions.Count(); ++i)
      if (definitions.GetName(i) == name) {
        parameters = InterruptParameters(definitions.GetText(i));
        break;
      }
  }
  TduIrqSettingsDialog settings(handler_, entry->timing, name, parameters);
  if (settings.DoModal() != IDOK)
    return;
  entry = Find(SelectedId());
  if (!SameTiming(settings.Timing(), entry->timing)) {
    entry->timing = settings.Timing();
    entry->status = TduInterruptEntryStatus::Modified;
    modified_ = true;
  }
  Fill(false);
  EnableButtons(false, false, IsControlEnabled(kDeleteAll));
}

void TduIrqSetupDialog::OnDelete() {
  const int32_t id = SelectedId();
  if (id < 0 && list.GetSelection() < 0)
    return;
  for (auto it = working_.begin(); it != working_.end();) {
    if (it->id != id) {
      ++it;
      continue;
    }
    if (it->deleted) {
      ReportResourceWarning(kRemovedTwice);
      ++it;
    } else if (handler_.IsExecuting(id)) {
      ReportResourceWarning(kRemovedWhenFinished);
      it->deleted = true;
      modified_ = true;
      ++it;
    } else {
      it->deleted = true;
      removed_.push_back(*it);
      it = working_.erase(it);
      modified_ = true;
    }
  }
  const bool any = Fill(false);
  EnableButtons(false, false, any);
}

void TduIrqSetupDialog::OnDeleteAll() {
  modified_ = !working_.empty();
  int executing = 0;
  std::vector<TduInterruptEntry> staying;
  for (TduInterruptEntry& entry : working_) {
    entry.deleted = true;
    if (handler_.IsExecuting(entry.id)) {
      ++executing;
      staying.push_back(entry);
    } else {
      removed_.push_back(entry);
    }
  }
  working_ = std::move(staying);
  if (executing > 0)
    ReportResourceWarning(executing == 1 ? kOneExecutingRemoved : kSomeExecutingRemoved);
  Fill(false);
  EnableButtons(false, false, !working_.empty());
}

void TduIrqSetupDialog::OnOK() {
  IsDlgButtonChecked(kEnable) ? handler_.Enable() : handler_.Disable();
  TakeChecks();
  if (modified_) {
    std::vector<TduInterruptEntry> setup = working_;
    setup.insert(setup.end(), removed_.begin(), removed_.end());
    handler_.ApplySetup(setup);
  }
  EndDialog(IDOK);
}
