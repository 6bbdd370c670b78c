// The IDE framework's list models: what a list window shows (a flat list or a
// tree of rows with text cells), its context menu and the cell styles, and the
// factory by which a window makes its model. Windows are headless here; a
// model is read through these faces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IfContentStorage;
class IfListWindow2;
struct ListCell;

class IfFlatListModel {
public:
  virtual ~IfFlatListModel() = default;
  virtual int GetColumnCount() = 0;
  virtual int GetRowCount() = 0;
  virtual std::wstring GetCellText(int row, int column) = 0;
  virtual void DoubleClick(int64_t, int) {}
};

// Rows are numbered per parent; the parent -1 is the root.
class IfTreeListModel {
public:
  virtual ~IfTreeListModel() = default;
  virtual int GetColumnCount() = 0;
  virtual int GetChildCount(int64_t parent) = 0;
  virtual int64_t GetChild(int64_t parent, int index) = 0;
  virtual std::wstring GetCellText(int64_t row, int column) = 0;
};

class IfListModel2 {
public:
  // 0x00BBGGRR.
  using Color = uint32_t;

  // An empty text is a separator; a text beginning with ">" opens a submenu that
  // runs up to the item whose text is "<".
  struct MenuItem {
    std::wstring text;
    int32_t id = 0;
    bool enabled = false;
    bool checked = false;
    bool radio = false;
    bool bold = false;

    bool operator==(const MenuItem&) const = default;
  };

  // How a list window looks as a whole: four switches of the framework's and the
  // background colour.
  struct ListSpec {
    bool flags[4] = {false, false, false, false};
    Color background = 0;
  };

  virtual ~IfListModel2() = default;
  // The model a wrapper holds; the model itself when it wraps none.
  virtual IfListModel2* RealModel() { return this; }
  // Null when the model has no face of that kind.
  virtual IfFlatListModel* GetFlatListModel() { return nullptr; }
  virtual IfTreeListModel* GetTreeListModel() { return nullptr; }
  // The topic of the window's help; false when it has none.
  virtual bool GetHelpTag(std::string&) { return false; }
  // One header cell per column; the count.
  virtual int32_t GetColumns(std::vector<ListCell>&) { return 0; }
  // The cells of a row with their styles; false when the model gives texts only.
  virtual bool GetRowCells(int64_t, std::vector<ListCell>&) { return false; }
  // What the model keeps of the window's state between sessions, in the framework's window
  // state storage; true when done (a model that keeps nothing does nothing).
  virtual bool SaveContent(IfContentStorage&) { return true; }
  virtual bool RestoreContent(IfContentStorage&) { return true; }

  // The window that shows the model, set by the window; null while none does. A model that
  // wraps another hands the window on.
  IfListWindow2* GetWindow() const { return window_; }
  virtual void SetWindow(IfListWindow2* window) { window_ = window; }

private:
  IfListWindow2* window_ = nullptr;
};

class IfListModelFactory {
public:
  virtual ~IfListModelFactory() = default;
  // The name by which windows and services know the list.
  virtual std::string GetWindowName() = 0;
  // The caption.
  virtual std::wstring GetDisplayName() = 0;
  // A new model, owned by the caller.
  virtual IfListModel2* CreateModel() = 0;
};

// The display attributes of one cell.
struct ListCellStyle {
  uint32_t format1 = 0;
  uint32_t format2 = 0;
  uint32_t format3 = 0;
  std::vector<uint32_t> marks;
  IfListModel2::Color color1 = 0;
  IfListModel2::Color color2 = 0;
  IfListModel2::Color background = 0;
  IfListModel2::Color background2 = 0;
  // Named images the cell shows, in order.
  std::vector<std::string> strings;

  bool operator==(const ListCellStyle&) const = default;
};

// One cell as a model hands it over; in a column header, word0 is the column's
// width in pixels.
struct ListCell {
  std::wstring text;
  int32_t word0 = 0;
  int32_t word1 = 0;
  ListCellStyle style;

  bool operator==(const ListCell&) const = default;
};

// A window's model side: it answers the context menu by appending items.
class IfListWindowProvider : public IfListModel2 {
public:
  // "Whatever the window would use by itself."
  static constexpr IfListModel2::Color kDefaultColor = 0xFF000000;

  virtual void GetContextMenu(std::vector<MenuItem>& items) = 0;
  // Runs the context-menu item with that command.
  virtual void HandleContextMenu(int) {}
  virtual void GetListSpec(ListSpec&) {}
  // The user clicked the header of that column.
  virtual void ColumnClick(int32_t) {}
  // A navigation key the framework numbers (its operation and three words of its own); a
  // flat list's provider moves the selection as the framework does.
  virtual void KeyNavigate(int, int, int, int) {}
  // The window is shown or hidden.
  virtual void ShowWindow(bool) {}
  // The window closes; the provider may delete itself here.
  virtual void Detach() {}
};

// The header cells' count, and a cell's text of a row the model gives cells of (empty when
// it gives none).
int IfColumnCountOf(IfListModel2& model);
std::wstring IfCellTextOf(IfListModel2& model, int64_t row, int column);

// Owns a provider made with new, and hands the framework its faces.
template <class T>
class IfUniversalWrapper final : public IfListModel2 {
public:
  explicit IfUniversalWrapper(T* provider) : provider_(provider) {}
  ~IfUniversalWrapper() override { provider_->Detach(); }
  IfUniversalWrapper(const IfUniversalWrapper&) = delete;
  IfUniversalWrapper& operator=(const IfUniversalWrapper&) = delete;

  IfListModel2* RealModel() override { return provider_; }
  IfFlatListModel* GetFlatListModel() override { return provider_->GetFlatListModel(); }
  IfTreeListModel* GetTreeListModel() override { return provider_->GetTreeListModel(); }
  bool GetHelpTag(std::string& tag) override { return provider_->GetHelpTag(tag); }
  int32_t GetColumns(std::vector<ListCell>& cells) override { return provider_->GetColumns(cells); }
  bool GetRowCells(int64_t row, std::vector<ListCell>& cells) override { return provider_->GetRowCells(row, cells); }
  bool SaveContent(IfContentStorage& storage) override { return provider_->SaveContent(storage); }
  bool RestoreContent(IfContentStorage& storage) override { return provider_->RestoreContent(storage); }
  // The window the wrapper is shown in shows the provider.
  void SetWindow(IfListWindow2* window) override {
    IfListModel2::SetWindow(window);
    provider_->SetWindow(window);
  }

private:
  T* provider_;
};

// The family background colours of the windows, and the stripe drawn on every
// other row.
namespace IfColor {
extern const IfListModel2::Color kTraceFamilyBg;
extern const IfListModel2::Color kProfilerFamilyBg;
extern const IfListModel2::Color kInterruptFamilyBg;
extern const IfListModel2::Color kPowerLogFamilyBg;
extern const IfListModel2::Color kEventLogFamilyBg;
extern const IfListModel2::Color kDataLogFamilyBg;
extern const IfListModel2::Color kBreakpointFamilyBg;

IfListModel2::Color AltStripe(IfListModel2::Color background);
}  // namespace IfColor
