// The data summary window's pieces that exist.
#include "driver/ui/logs/DbuDataSumWindow.h"

#include <stdexcept>

namespace {

// Keeps track of the one live provider of the data summary window through a file-level pointer:
// the constructor sets it, the destructor and Detach clear it, and GetDataSumWindow hands it out.
// The help tag, the list spec and detaching work, while the calls for rows, columns and menu end
// in a std::logic_error from NotBuilt.
DbuDataSumWindowProvider* openDataSumWindow = nullptr;

[[noreturn]] void NotBuilt(const std::string& routine) {
  throw std::logic_error("DbuDataSumWindowProvider::" + routine + ": not built yet");
}

}  // namespace

DbuDataSumWindowProvider::DbuDataSumWindowProvider() : background_(IfColor::kDataLogFamilyBg) {
  openDataSumWindow = this;
}

DbuDataSumWindowProvider::~DbuDataSumWindowProvider() {
  // A provider made later may have replaced this one in the pointer; the comparison keeps that one
  // reachable.
  if (openDataSumWindow == this)
    openDataSumWindow = nullptr;
}

int DbuDataSumWindowProvider::GetRowCount() { NotBuilt("GetRowCount"); }

bool DbuDataSumWindowProvider::GetRowTexts(int64_t, std::vector<std::wstring>&, std::vector<ListCellStyle>&) {
  NotBuilt("GetRowTexts");
}

int32_t DbuDataSumWindowProvider::GetColumns(std::vector<ListCell>&) { NotBuilt("GetColumns"); }

void DbuDataSumWindowProvider::GetContextMenu(std::vector<MenuItem>&) { NotBuilt("GetContextMenu"); }

bool DbuDataSumWindowProvider::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_DATA_LOG_SUM";
  return true;
}

void DbuDataSumWindowProvider::GetListSpec(ListSpec& spec) {
  spec.flags[0] = false;
  spec.flags[1] = false;
  spec.flags[2] = true;
  spec.background = background_;
}

void DbuDataSumWindowProvider::Detach() {
  openDataSumWindow = nullptr;
  // The provider must have been made with new, and no member may be touched after this.
  delete this;
}

DbuDataSumWindowProvider* GetDataSumWindow() { return openDataSumWindow; }
