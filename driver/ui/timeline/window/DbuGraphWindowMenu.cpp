// The timeline view's context menu: navigation, auto scroll, the axis's zoom and unit entries,
// the menu of the stripe under the pointer and the kinds shown, and the commands it runs.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DfShortcuts.h"
#include "platform/orvikcore/IfText.h"
#include "platform/win32/Win32Menu.h"

namespace {

// Menu ids fall into three bands, so one popup can carry the commands of three owners: below 9000
// the view's own, from 9000 the axis's, from 10000 those of the stripe under the pointer.
// BuildContextMenu writes one flat list in which a text starting with ">" opens a submenu, "<"
// closes it and an empty text is a separator. FillPopup turns that list into nested menus, and
// OnContextMenu shows them, waits for the chosen id and takes the band off again before handing it
// to its owner. Ids start at 1 because 0 is the answer for a menu closed without a choice.
enum : int32_t {
  kZoomToSelection = 1,
  kAutoScroll = 2,
  kNext = 3,
  kPrevious = 4,
  kFirst = 5,
  kLast = 6,
  kEnd = 7,
  kFirstKind = 100,
  kLastKind = 120,
  kAxisBand = 9000,
  kStripeBand = 10000,
};

// The menu's texts, the key names in the layout of the moment they are first needed.
struct MenuTexts {
  std::wstring navigate, next, previous, first, last, end, autoScroll, zoom, zoomToSelection, selectGraphs, unit;
};

const MenuTexts& Texts() {
  static const MenuTexts texts = [] {
    // The tab makes Windows set the key name in a column of its own. It is display text and binds
    // no key.
    auto withKey = [](unsigned id, unsigned modifiers, unsigned key) {
      return LoadResourceStringW(id) + L"\t" + IfM2U(GetShortcutText(modifiers, key));
    };
    // The braces fill MenuTexts by position, so this order has to follow its fields: navigate is
    // 25836, zoom is 25786 and unit is 25873. A field added in the middle of the struct would
    // shift the texts after it.
    return MenuTexts{LoadResourceStringW(25836),         withKey(25837, 0, VK_RIGHT), withKey(25838, 0, VK_LEFT),
                     withKey(25839, 0, VK_HOME),         withKey(25840, 0, VK_END),
                     withKey(25841, kShortcutControl, VK_END), LoadResourceStringW(25842), LoadResourceStringW(25786),
                     withKey(25785, 0, VK_RETURN),       LoadResourceStringW(25835), LoadResourceStringW(25873)};
  }();
  return texts;
}

// Moves the owner's ids into its band, so that id 3 of the axis becomes 9003. Submenu marks and
// separators are shifted too, which does no harm because FillPopup ignores their ids.
void AppendShifted(std::vector<MenuEntry>& to, std::vector<MenuEntry> from, int32_t band) {
  for (MenuEntry& entry : from) {
    entry.id += band;
    to.push_back(std::move(entry));
  }
}

// Entries up to the closing "<" of the submenu go into `menu`; answers the index after it.
size_t FillPopup(HMENU menu, const std::vector<MenuEntry>& entries, size_t from) {
  for (size_t i = from; i < entries.size(); ++i) {
    const MenuEntry& entry = entries[i];
    const std::string text = IfU2M(entry.text);
    if (text.empty()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (text.front() == '<') {
      // A "<" met at the top level would end the whole menu here, so each one needs its opening
      // ">".
      return i + 1;
    } else if (text.front() == '>') {
      HMENU sub = CreatePopupMenu();
      // The inner call answers the index after the "<", and the loop's own increment follows,
      // hence the minus one. With ">" at 0 and "<" at 6 it answers 7, i becomes 6 and the next
      // entry read is 7.
      i = FillPopup(sub, entries, i + 1) - 1;
      // Once attached, the submenu belongs to its parent, and destroying the top menu destroys it
      // as well.
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<uintptr_t>(sub), text.substr(1).c_str());
    } else {
      AppendMenuA(menu, MF_STRING | (entry.enabled ? 0 : MF_GRAYED) | (entry.checked ? MF_CHECKED : 0),
                  static_cast<uintptr_t>(entry.id), text.c_str());
    }
  }
  return entries.size();
}

}  // namespace

std::vector<MenuEntry> DbuGraphWindow::BuildContextMenu(POINT client, MenuTarget& target) {
  const MenuTexts& texts = Texts();
  std::vector<MenuEntry> entries;
  entries.push_back({L">" + texts.navigate, 0, true, false});
  entries.push_back({texts.next, kNext, hasSelection_, false});
  entries.push_back({texts.previous, kPrevious, hasSelection_, false});
  entries.push_back({texts.first, kFirst, hasSelection_, false});
  entries.push_back({texts.last, kLast, hasSelection_, false});
  entries.push_back({texts.end, kEnd, true, false});
  entries.push_back({L"<", 0, true, false});
  entries.push_back({texts.autoScroll, kAutoScroll, true, autoScroll_});
  entries.push_back({L">" + texts.zoom, 0, true, false});
  entries.push_back({texts.zoomToSelection, kZoomToSelection, hasSelection_ && isRange_, false});
  std::vector<MenuEntry> axisEntries;
  // The axis fills a list of its own so that its ids alone are shifted. The zoom to the selection,
  // already in the list, keeps the view's id although it stands in the same submenu.
  timeAxis_->FillZoomMenu(axisEntries);
  axisEntries.push_back({L"<", 0, true, false});
  AppendShifted(entries, std::move(axisEntries), kAxisBand);
  entries.push_back({L"", 0, true, false});
  GraphLayout layout;
  target = {};
  // Labels count as part of the stripe here, so a right click on a label also brings the stripe's
  // entries. The target stays at a negative index when no stripe is hit.
  target.stripe = StripeIndexAt(client.x, client.y, false, &layout);
  if (target.stripe >= 0) {
    const RECT& band = layout.stripeRects[static_cast<size_t>(target.stripe)];
    // The point is measured from the stripe's full rectangle, not its visible part. For a stripe
    // scrolled to top -30, a click at y 10 is 40 pixels down the stripe.
    target.x = client.x - band.left;
    target.y = client.y - band.top;
    std::vector<MenuEntry> stripeEntries;
    stripes_[static_cast<size_t>(target.stripe)]->AppendMenuItems(target.x, target.y, stripeEntries);
    AppendShifted(entries, std::move(stripeEntries), kStripeBand);
    entries.push_back({L"", 0, true, false});
  }
  entries.push_back({L">" + texts.selectGraphs, 0, true, false});
  const auto& registry = Registry();
  for (size_t i = 0; i < registry.size(); ++i) {
    const std::string id = registry[i]->GetId();
    const auto entry = std::find_if(visibility_.begin(), visibility_.end(), [&](const auto& v) { return v.id == id; });
    // The id holds the kind's index in the registry, which ExecuteCommand uses to find the kind
    // again; 100 to 120 leaves room for indexes 0 to 20. A kind with no visibility entry is shown
    // unchecked.
    entries.push_back({registry[i]->GetTitle(), kFirstKind + static_cast<int32_t>(i), true,
                       entry != visibility_.end() && entry->visible});
  }
  entries.push_back({L"<", 0, true, false});
  std::vector<MenuEntry> units;
  timeAxis_->FillUnitMenu(units);
  // A single unit leaves nothing to choose, so the submenu is left out.
  if (units.size() > 1) {
    entries.push_back({L">" + texts.unit, 0, true, false});
    units.push_back({L"<", 0, true, false});
    AppendShifted(entries, std::move(units), kAxisBand);
  }
  return entries;
}

void DbuGraphWindow::OnContextMenu(UINT, POINT screen) {
  POINT client = screen;
  ScreenToClient(&client);
  MenuTarget target;
  const std::vector<MenuEntry> entries = BuildContextMenu(client, target);
  HMENU menu = CreatePopupMenu();
  FillPopup(menu, entries, 0);
  // TPM_RETURNCMD makes the call wait and answer the chosen id instead of sending a command
  // message, so the result can be routed by band below.
  const auto chosen =
      static_cast<int32_t>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_CENTERALIGN, screen.x, screen.y, 0, m_hWnd, nullptr));
  DestroyMenu(menu);
  if (chosen <= 0)
    return;
  // Bands are tested from the lowest up, so axis ids must stay below 1000 before shifting. The
  // stripe index is checked again because messages are still handled while the menu is open and
  // the stack may have changed.
  if (chosen < kAxisBand)
    ExecuteCommand(chosen);
  else if (chosen < kStripeBand)
    timeAxis_->OnMenuCommand(0, 0, chosen - kAxisBand);
  else if (target.stripe >= 0 && static_cast<size_t>(target.stripe) < stripes_.size())
    stripes_[static_cast<size_t>(target.stripe)]->ExecuteMenuCommand(target.x, target.y, chosen - kStripeBand);
}

// Cases that leave the switch with break have put a time into `time`, which then becomes a point
// selection and is shown. Cases that return have done their work or found nothing to go to.
void DbuGraphWindow::ExecuteCommand(int32_t id) {
  Stripe* selected = GetSelectedStripe();
  TimePoint time;
  switch (id) {
  case kZoomToSelection: ZoomToSelection(); return;
  case kAutoScroll: autoScroll_ = !autoScroll_; return;
  case kNext:
  case kPrevious:
  case kFirst:
  case kLast: {
    if (!hasSelection_ || !selected)
      return;
    // The search starts from the end that faces its direction: with 100 to 200 selected, next
    // looks from 200 and previous from 100. First and last use the stripe alone, not these bounds.
    const auto [lo, hi] = SelectionBounds();
    if (id == kNext && !selected->FindNext(hi, time))
      return;
    if (id == kPrevious && !selected->FindPrevious(lo, time))
      return;
    if (id == kFirst)
      selected->GetFirstTime(time);
    if (id == kLast)
      selected->GetLastTime(time);
    break;
  }
  case kEnd: {
    TimePoint first;
    // The end command needs neither a selection nor a selected stripe; it takes the last time of
    // the data and drops the first.
    if (!GetDataRange(first, time))
      return;
    break;
  }
  default: {
    const int32_t kind = id - kFirstKind;
    const auto& registry = Registry();
    // Ids between the navigation commands and the kinds, and indexes past the registry, are
    // ignored.
    if (id < kFirstKind || id > kLastKind || static_cast<size_t>(kind) >= registry.size())
      return;
    const std::string kindId = registry[static_cast<size_t>(kind)]->GetId();
    const auto entry =
        std::find_if(visibility_.begin(), visibility_.end(), [&](const auto& v) { return v.id == kindId; });
    if (entry == visibility_.end())
      return;
    entry->visible = !entry->visible;
    // The stack is not rebuilt here; the change is only flagged.
    visibilityChanged_ = true;
    return;
  }
  }
  SetPointSelection(time);
  ShowTimes(anchor_, std::nullopt, true, false);
  Invalidate(FALSE);
}
