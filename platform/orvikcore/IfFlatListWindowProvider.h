// The IDE framework's flat list window as its model side sees it, headless: the provider
// answers rows, columns, the context menu and its commands, and asks the framework to
// re-read rows (full or normal updates, each with an issued id) and to move the visible
// selection. The stand-in records every update it is asked for. IfUniversalFlatWrapper
// holds a provider for a window that owns its model, and detaches it when the window goes.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <cstdint>
#include <string>
#include <vector>

class IfFlatListWindowProvider : public IfListWindowProvider, public IfFlatListModel {
public:
  struct Column {
    std::wstring title;
    int32_t width = 0;
    int32_t word = 0;
    ListCellStyle style;
  };

  // One request to the framework, in the order made.
  struct Update {
    enum Kind { kFull, kNormal, kSelection };
    Kind kind = kFull;
    int64_t row = 0;
    uint32_t id = 0;

    bool operator==(const Update&) const = default;
  };

  IfFlatListModel* GetFlatListModel() override { return this; }
  int GetColumnCount() override;
  std::wstring GetCellText(int row, int column) override;

  // One text and one style per column.
  virtual bool GetRowTexts(int64_t row, std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles) = 0;
  // Answers the number of columns.
  virtual int GetColumns(std::vector<Column>& columns) = 0;
  void HandleContextMenu(int32_t) override {}
  bool GetHelpTag(std::string&) override { return false; }
  virtual void GetListSpec(ListSpec&) {}
  virtual int64_t GetSelection() { return -1; }
  virtual void SetSelection(int64_t) {}
  void DoubleClick(int64_t, int) override {}
  // The window closes; the provider may delete itself here.
  virtual void Detach() {}
  virtual void AcknowledgeUpdate(uint32_t) {}

  // Re-read the rows and position on the row (-1: none); each answers its issued id.
  uint32_t FullUpdate(int64_t row);
  uint32_t NormalUpdate(int64_t row);
  uint32_t LatestIssuedUpdate() const { return latestUpdate_; }
  void SelectionUpdate(int64_t row);
  const std::vector<Update>& Updates() const { return updates_; }

private:
  uint32_t Issue(Update::Kind kind, int64_t row);

  uint32_t latestUpdate_ = 0;
  std::vector<Update> updates_;
};

// Owns a provider made with new, and hands the framework its faces.
template <class T>
class IfUniversalFlatWrapper final : public IfListModel2 {
public:
  explicit IfUniversalFlatWrapper(T* provider) : provider_(provider) {}
  ~IfUniversalFlatWrapper() override { provider_->Detach(); }
  IfUniversalFlatWrapper(const IfUniversalFlatWrapper&) = delete;
  IfUniversalFlatWrapper& operator=(const IfUniversalFlatWrapper&) = delete;

  IfFlatListModel* GetFlatListModel() override { return provider_; }
  T* GetProvider() { return provider_; }

private:
  T* provider_;
};
