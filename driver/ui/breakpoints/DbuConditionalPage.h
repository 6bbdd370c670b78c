// The pages of the hardware family's code and data breakpoints share their location, size,
// action, condition and skip count; a page emptied of all three texts gives an existing
// breakpoint up.
#pragma once

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuWorkingCopyPage.h"

#include <string>
#include <vector>

struct DialogTemplate;
struct DialogTemplateControl;

namespace Dbu {

class ConditionalPage : public WorkingCopyPage {
public:
  // The controls of the same id on every such page.
  static constexpr int kAutoSize = Dbu::kAutoSize;
  static constexpr int kManualSize = Dbu::kManualSize;
  static constexpr int kCondition = 11528;
  static constexpr int kConditionTrue = 11552;
  static constexpr int kConditionChanged = 11553;
  static constexpr int kSkipCount = 11529;
  static constexpr int kTask = Dbu::kTask;
  // What differs between the kinds' pages.
  struct Layout {
    const char* templateName;
    int location;
    int sizeGroup;
    int size;
    int action;
    const char* helpKey;
    bool (*hasSize)();
  };

  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

  // The template of the layout's controls and then the kind's own.
  static DialogTemplate MakeTemplate(const Layout& layout, std::vector<DialogTemplateControl> own);

protected:
  explicit ConditionalPage(const Layout& layout);
  void DoDataExchange(CDataExchange* exchange) override;
  void Load(bool fromSource) override;
  bool IsEmpty() const override { return location_.empty() && action_.empty() && condition_.empty(); }

  // The kind's own settings: loaded after the shared ones (from the source, or the new
  // breakpoint's start), exchanged after them, and written into the copy.
  virtual void LoadOwn(bool fromSource) { (void)fromSource; }
  virtual void ExchangeOwn(CDataExchange* exchange) { (void)exchange; }
  virtual void SaveOwn() {}

private:
  void OnSizeMode(UINT id);
  void OnTask(UINT id);
  LRESULT OnHelp();

  const Layout& layout_;

  SizeChoice size_;
  std::string action_;
  std::string condition_;
  int conditionKind_ = 0;
  UINT skipCount_ = 0;
};

template <class Descr>
using ConditionalPageOf = PageOf<Descr, ConditionalPage>;

}  // namespace Dbu
