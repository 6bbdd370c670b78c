// The window records of the MFC stand-in, message dispatch through message maps, and the
// default processing of the control classes the drivers use.
#include "platform/mfc/CWnd.h"

#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>

// Keeps a heap record for each window and routes messages to the object attached to it.
// SendMessage finds that object by handle, WindowProc searches its message maps, and a message
// without an entry goes to DefWindowProc, which acts out buttons, edits and progress bars.
// PostMessage only queues; PumpMessages later sends the queue down the same path. Handlers may
// destroy windows in the middle of a dispatch, so Live looks a handle up in the shared set of live
// windows without reading its record.
struct HWND__ {
  std::string className;
  std::string text;
  DWORD style = 0;
  int id = 0;
  HWND parent = nullptr;
  std::vector<HWND> children;
  RECT rect;
  UINT check = BST_UNCHECKED;
  // A button's image and its type.
  LPARAM image = 0;
  WPARAM imageType = 0;
  CFont* font = nullptr;
  std::map<UINT_PTR, UINT> timers;
  std::vector<UINT> defaultProcessed;
  int invalidations = 0;
  // A progress bar's range and position.
  LPARAM rangeLow = 0;
  LPARAM rangeHigh = 100;
  WPARAM position = 0;
  // The object that receives the window's messages; the wrapper when none took it.
  CWnd* object = nullptr;
  // Made on demand by FromHandle and owned by the record, so a pointer to it ends with the window.
  std::unique_ptr<CWnd> wrapper;
};

// The state shared by all windows. Focus, capture and `current` are used without the guard, by
// code that relies on a single dispatching thread. The mutex is not recursive: nothing that calls
// IsLive, SetHandle or SendMessage may run while it is held.
struct WindowRecords {
  // Guards `live` and `posted`: any thread may post, as to a real window.
  std::mutex guard;
  std::set<HWND> live;
  HWND focus = nullptr;
  HWND capture = nullptr;
  bool timersFail = false;
  std::deque<MSG> posted;
  // The message each nested dispatch is handling, for Default().
  std::vector<MSG> current;

  static bool IsLive(HWND window) {
    std::lock_guard<std::mutex> held(Get().guard);
    return Get().live.count(window) != 0;
  }
  static WindowRecords& Get() {
    static WindowRecords records;
    return records;
  }
  static HWND Make(CWnd* object, const char* className, const char* text, DWORD style, const RECT& rect,
                   HWND parent, UINT id) {
    auto* window = new HWND__;
    window->className = className ? className : "";
    window->text = text ? text : "";
    window->style = style;
    window->rect = rect;
    window->parent = parent;
    window->id = static_cast<int>(id);
    window->object = object;
    {
      std::lock_guard<std::mutex> held(Get().guard);
      Get().live.insert(window);
    }
    // Appending keeps the children in creation order, from which GetNextDlgGroupItem works out the
    // groups.
    if (parent) parent->children.push_back(window);
    return window;
  }
  // PostMessage reads an object's handle on any thread.
  static void SetHandle(CWnd& object, HWND window) {
    std::lock_guard<std::mutex> held(Get().guard);
    object.m_hWnd = window;
  }
  // A window gets WM_DESTROY while its children still exist; then the children go the same way,
  // and its own record is freed after them. The liveness test also ends the call for a child that
  // an earlier sibling's handler has already destroyed.
  static void Destroy(HWND window) {
    if (!IsLive(window)) return;
    CWnd::FromHandle(window)->SendMessage(WM_DESTROY);
    // Works on a copy, because each child erases itself from the parent's list as it goes.
    for (HWND child : std::vector<HWND>(window->children)) Destroy(child);
    if (Get().focus == window) Get().focus = nullptr;
    if (Get().capture == window) Get().capture = nullptr;
    if (window->parent && IsLive(window->parent)) std::erase(window->parent->children, window);
    // Saved now, because the record is gone by the time PostNcDestroy is called.
    CWnd* object = window->object;
    {
      // Handle, live entry and queued messages go under one lock. A PostMessage on another thread
      // therefore runs wholly before this, and its message is purged, or wholly after, and it
      // returns FALSE.
      std::lock_guard<std::mutex> held(Get().guard);
      if (object) object->m_hWnd = nullptr;
      Get().live.erase(window);
      // A window made later may get this address: what was posted here must not reach it.
      std::erase_if(Get().posted, [window](const MSG& message) { return message.hwnd == window; });
    }
    // Must stay outside the lock: deleting the record deletes its wrapper, whose destructor takes
    // the guard again through UnsubclassWindow.
    delete window;
    // The object may delete itself here.
    if (object) object->PostNcDestroy();
  }
};

namespace {

HWND Live(HWND window) { return window && WindowRecords::IsLive(window) ? window : nullptr; }

bool IsButtonClass(HWND window) { return window->className == "Button"; }
bool IsProgressClass(HWND window) { return window->className == "msctls_progress32"; }

bool TakesFocusOnClick(HWND window) {
  return window->className == "Button" || window->className == "Edit" || window->className == "ComboBox";
}

// Packs the control's id in the low word and the code in the high word: id 5 with EN_CHANGE
// (0x0300) gives 0x03000005. A window without a live parent notifies nobody.
void Notify(HWND window, WORD code) {
  if (HWND parent = Live(window->parent))
    CWnd::FromHandle(parent)->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
                                          reinterpret_cast<LPARAM>(window));
}

// An automatic radio button checks itself and clears the others of its group.
void CheckRadioInGroup(HWND window) {
  CWnd* parent = CWnd::FromHandle(window->parent);
  CWnd* self = CWnd::FromHandle(window);
  // The group search wraps round, so meeting the button itself ends the walk. The others are
  // cleared directly in their records and send no BN_CLICKED.
  for (CWnd* other = parent->GetNextDlgGroupItem(self); other && other != self;
       other = parent->GetNextDlgGroupItem(other))
    if ((other->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) other->m_hWnd->check = BST_UNCHECKED;
  window->check = BST_CHECKED;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {}}};
  // The null base ends the walk in FindEntry.
  static const AFX_MSGMAP map{nullptr, entries};
  return &map;
}

// Walks from the most derived map to its bases and takes the first match, so a derived entry hides
// a base entry for the same message. Code and id count for WM_COMMAND only, where an entry with
// nID 10 and nLastID 20 takes id 15. Other messages match by number alone, as their wParam holds
// no id or code.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map; map = map->pBaseMap) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (entry->nMessage != message) continue;
      if (message != WM_COMMAND) return entry;
      if (entry->nCode == code && entry->nID <= id && id <= entry->nLastID) return entry;
    }
  }
  return nullptr;
}

// nSig alone decides which member of pfn is called and how wParam and lParam are unpacked, so it
// must agree with the handler stored in the entry. Handlers that return nothing answer 0.
LRESULT CCmdTarget::CallHandler(const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<AfxSig>(entry.nSig)) {
    case AfxSig_lv:
      return (this->*entry.pfn.lv)();
    case AfxSig_vv:
      (this->*entry.pfn.vv)();
      return 0;
    case AfxSig_is:
      return (this->*entry.pfn.is)(reinterpret_cast<void*>(lParam));
    case AfxSig_vwii:
      (this->*entry.pfn.vwii)(
          static_cast<UINT>(wParam), static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))),
          static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam))));
      return 0;
    case AfxSig_vw:
      (this->*entry.pfn.vw)(wParam);
      return 0;
    // Coordinates are widened through short to keep their sign: lParam 0x0005FFFF becomes x = -1,
    // y = 5, a point left of the window.
    case AfxSig_vwp:
      (this->*entry.pfn.vwp)(
          static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))),
                                           static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam)))});
      return 0;
    case AfxSigCmd_RANGE:
      (this->*entry.pfn.range)(LOWORD(wParam));
      return 0;
    case AfxSig_vww:
      (this->*entry.pfn.vww)(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case AfxSig_bwsp:
      return (this->*entry.pfn.bwsp)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                     POINT{static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))),
                                           static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam)))});
    case AfxSig_vp:
      (this->*entry.pfn.vp)(reinterpret_cast<void*>(lParam));
      return 0;
    case AfxSig_end:
      break;
  }
  platform::PlatformFatal("message map entry without a handler signature");
}

// created_ separates a window this object made, which is destroyed with it, from one it was
// attached to, which lives on. Virtual calls made from here resolve to CWnd's own versions, so a
// derived class's message map no longer sees this WM_DESTROY; a class that needs it must destroy
// its window earlier.
CWnd::~CWnd() {
  if (created_) {
    DestroyWindow();
    return;
  }
  UnsubclassWindow();
}

// Prefers the attached object; otherwise it makes the wrapper once and returns the same one on
// later calls. The wrapper leaves created_ unset, so deleting it does not destroy the window.
CWnd* CWnd::FromHandle(HWND window) {
  if (!Live(window)) return nullptr;
  if (window->object) return window->object;
  if (!window->wrapper) {
    window->wrapper = std::make_unique<CWnd>();
    window->wrapper->m_hWnd = window;
  }
  return window->wrapper.get();
}

bool CWnd::IsWindow(HWND window) { return Live(window) != nullptr; }

BOOL CWnd::Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd) return FALSE;
  // A null parent makes a top-level window, but a parent object without a live window is refused.
  HWND parentWindow = parent ? Live(parent->m_hWnd) : nullptr;
  if (parent && !parentWindow) return FALSE;
  WindowRecords::SetHandle(*this, WindowRecords::Make(this, className, text, style, rect, parentWindow, id));
  // Handle and flag are set before WM_CREATE, so its handler can already use the window and create
  // children in it. An answer of -1 takes the window down again.
  created_ = true;
  if (SendMessage(WM_CREATE) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // Width goes in the low word and height in the high word: 1024 by 768 gives 0x03000400.
  SendMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top)));
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  HWND window = Live(m_hWnd);
  if (!window) return FALSE;
  // Cleared first, so that an object deleting itself in PostNcDestroy does not come back here from
  // its destructor.
  created_ = false;
  // Nothing of the object is touched after this: it may have deleted itself.
  WindowRecords::Destroy(window);
  return TRUE;
}

// Attaches without setting created_, so the window outlives this object. One object can hold a
// window at a time; a mere wrapper does not count and is passed over from now on.
BOOL CWnd::SubclassWindow(HWND window) {
  if (m_hWnd || !Live(window) || (window->object && window->object != this)) return FALSE;
  window->object = this;
  WindowRecords::SetHandle(*this, window);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* control = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  return control && SubclassWindow(control->m_hWnd);
}

HWND CWnd::UnsubclassWindow() {
  HWND window = Live(m_hWnd);
  // A wrapper's destructor comes through here too and must not detach the object that has since
  // taken the window.
  if (window && window->object == this) window->object = nullptr;
  WindowRecords::SetHandle(*this, nullptr);
  return window;
}

// Sends to whichever object now holds the window, which need not be this one: a message sent
// through an old wrapper still reaches the subclassing object. A dead window answers 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Live(m_hWnd)) return 0;
  CWnd* target = FromHandle(m_hWnd);
  WindowRecords::Get().current.push_back({m_hWnd, message, wParam, lParam});
  LRESULT result = target->WindowProc(message, wParam, lParam);
  // Pairs with the push above, so Default() sees the outer message again after a nested send.
  // Neither this nor target is used here, as the handler may have deleted both.
  WindowRecords::Get().current.pop_back();
  return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecords& records = WindowRecords::Get();
  // Covers both the liveness test and the push; otherwise the window could be destroyed between
  // them and leave a message for a dead handle.
  std::lock_guard<std::mutex> held(records.guard);
  if (!m_hWnd || !records.live.count(m_hWnd)) return FALSE;
  records.posted.push_back({m_hWnd, message, wParam, lParam});
  return TRUE;
}

// A message with a map entry skips the default processing unless its handler calls Default().
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // For WM_COMMAND the high word of wParam is the notification code and the low word the control's
  // id.
  const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, HIWORD(wParam), LOWORD(wParam));
  if (!entry) return FALSE;
  LRESULT answer = CallHandler(*entry, wParam, lParam);
  if (result) *result = answer;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Live(m_hWnd);
  if (!window) return 0;
  // Recorded before any work, since a case below may destroy the window. DefaultProcessed returns
  // this list.
  window->defaultProcessed.push_back(message);
  switch (message) {
    case WM_SETTEXT:
      window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      // As Windows does, also when the text is the same; the parent may destroy the edit.
      if (window->className == "Edit")
        Notify(window, EN_CHANGE);
      return TRUE;
    case BM_SETCHECK:
      if (IsButtonClass(window)) window->check = static_cast<UINT>(wParam);
      return 0;
    case BM_GETCHECK:
      return IsButtonClass(window) ? window->check : 0;
    case BM_SETIMAGE:
      if (!IsButtonClass(window)) return 0;
      // After the swap lParam holds the previous image, which is the answer.
      std::swap(window->image, lParam);
      window->imageType = wParam;
      return lParam;
    case BM_GETIMAGE:
      // Answers 0 when the stored image is of another type than the one asked for.
      return IsButtonClass(window) && window->imageType == wParam ? window->image : 0;
    case EM_SETREADONLY:
      window->style = wParam ? window->style | ES_READONLY : window->style & ~ES_READONLY;
      return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The parent may destroy the window on its notification: nothing of it is read after.
      if (window->className == "Edit")
        Notify(window, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      else if (window->className == "ComboBox")  // CBN_SETFOCUS and CBN_KILLFOCUS
        Notify(window, message == WM_SETFOCUS ? 3 : 4);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The press only moves the focus; check state and BN_CLICKED wait for the release.
      if (TakesFocusOnClick(window)) SetFocus();
      return 0;
    case WM_LBUTTONUP:
      if (!IsButtonClass(window)) return 0;
      // The state changes before BN_CLICKED goes out, so the parent's handler reads the new one.
      // Any nonzero check becomes 0, and 0 becomes 1.
      if ((window->style & BS_TYPEMASK) == BS_AUTOCHECKBOX) window->check = window->check ? 0 : 1;
      if ((window->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) CheckRadioInGroup(window);
      Notify(window, BN_CLICKED);
      return 0;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETFONT:
      window->font = reinterpret_cast<CFont*>(wParam);
      if (lParam) ++window->invalidations;
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(window->font);
    case PBM_SETRANGE32:
      if (!IsProgressClass(window)) return 0;
      window->rangeLow = static_cast<LPARAM>(wParam);
      window->rangeHigh = lParam;
      return 0;
    case PBM_GETRANGE:
      if (!IsProgressClass(window)) return 0;
      // A nonzero wParam asks for the low limit, zero for the high one.
      return wParam ? window->rangeLow : window->rangeHigh;
    case PBM_SETPOS:
      if (!IsProgressClass(window)) return 0;
      // The swap leaves the old position in wParam: setting 40 over 25 answers 25.
      std::swap(window->position, wParam);
      return static_cast<LRESULT>(wParam);
    case PBM_GETPOS:
      return IsProgressClass(window) ? static_cast<LRESULT>(window->position) : 0;
    default:
      return 0;
  }
}

// Lets a handler pass the message it is handling on to the default processing with the original
// parameters. Outside a dispatch, or when the innermost one belongs to another window, it does
// nothing and returns 0.
LRESULT CWnd::Default() {
  auto& current = WindowRecords::Get().current;
  if (current.empty() || current.back().hwnd != m_hWnd) return 0;
  // A copy, because sends nested in the default processing may reallocate the stack.
  const MSG message = current.back();
  return DefWindowProc(message.message, message.wParam, message.lParam);
}

int CWnd::GetDlgCtrlID() const { return Live(m_hWnd) ? m_hWnd->id : 0; }

// Looks at direct children only; of several with the same id, the one created first wins.
CWnd* CWnd::GetDlgItem(int id) const {
  if (!Live(m_hWnd)) return nullptr;
  for (HWND child : m_hWnd->children)
    if (child->id == id) return FromHandle(child);
  return nullptr;
}

CWnd* CWnd::GetParent() const { return Live(m_hWnd) ? FromHandle(m_hWnd->parent) : nullptr; }

CFrameWnd* CWnd::GetParentFrame() const {
  for (CWnd* window = GetParent(); window; window = window->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(window)) return frame;
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  CWnd* top = FromHandle(m_hWnd);
  while (top && top->GetParent()) top = top->GetParent();
  return top;
}

std::string CWnd::GetClassName() const { return Live(m_hWnd) ? m_hWnd->className : std::string(); }

// The pointer need only last for the call: SendMessage is synchronous, and the default processing
// copies the text.
void CWnd::SetWindowText(const std::string& text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }

std::string CWnd::GetWindowText() const { return Live(m_hWnd) ? m_hWnd->text : std::string(); }

DWORD CWnd::GetStyle() const { return Live(m_hWnd) ? m_hWnd->style : 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
  if (!Live(m_hWnd)) return FALSE;
  // Removal comes first, so a bit named in both arguments ends up set.
  m_hWnd->style = (m_hWnd->style & ~remove) | add;
  return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  // Read before the change: the result tells whether the window was disabled before, not whether
  // the call worked.
  const BOOL wasDisabled = !IsWindowEnabled();
  ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED);
  return wasDisabled;
}

void CWnd::GetClientRect(RECT* rect) const {
  *rect = {};
  // Client coordinates start at 0,0 and the full size counts as client area, with nothing taken
  // off for borders or scroll bars.
  if (Live(m_hWnd)) *rect = {0, 0, m_hWnd->rect.right - m_hWnd->rect.left, m_hWnd->rect.bottom - m_hWnd->rect.top};
}

void CWnd::GetWindowRect(RECT* rect) const { *rect = Live(m_hWnd) ? m_hWnd->rect : RECT{}; }

namespace {

// Sums the corners of the window and its ancestors, since each rectangle is relative to its
// parent: a child at 10,5 in a frame at 100,50 gives 110,55.
POINT ScreenOffset(HWND window) {
  POINT offset{0, 0};
  for (HWND at = window; at && Live(at); at = at->parent) {
    offset.x += at->rect.left;
    offset.y += at->rect.top;
  }
  return offset;
}

}  // namespace

void CWnd::ClientToScreen(POINT* point) const {
  const POINT offset = ScreenOffset(m_hWnd);
  point->x += offset.x;
  point->y += offset.y;
}

void CWnd::ScreenToClient(POINT* point) const {
  const POINT offset = ScreenOffset(m_hWnd);
  point->x -= offset.x;
  point->y -= offset.y;
}

namespace platform::mfc {

// Copies only the fields named in the mask, then brings page and position into range even if they
// were not named, so shrinking the range can move the position.
void ApplyScrollInfo(SCROLLINFO& state, const SCROLLINFO& change) {
  if (change.fMask & SIF_RANGE) {
    state.nMin = change.nMin;
    state.nMax = change.nMax;
  }
  if (change.fMask & SIF_PAGE) state.nPage = change.nPage;
  if (change.fMask & SIF_POS) state.nPos = change.nPos;
  if (change.fMask & SIF_TRACKPOS) state.nTrackPos = change.nTrackPos;
  // Computed in 64 bits, because a range spanning all of int would overflow.
  const long long span = static_cast<long long>(state.nMax) - state.nMin + 1;
  state.nPage = static_cast<UINT>(std::clamp<long long>(state.nPage, 0, std::max<long long>(span, 0)));
  // The last position still shows a full page: range 0 to 99 with page 10 stops at 90, so 95
  // becomes 90. A page of 0 counts as 1, which allows 99. The outer max keeps the upper bound from
  // falling below nMin, as std::clamp requires.
  const long long last =
      std::max<long long>(state.nMin, static_cast<long long>(state.nMax) - std::max<long long>(state.nPage, 1) + 1);
  state.nPos = static_cast<int>(std::clamp<long long>(state.nPos, state.nMin, last));
}

}  // namespace platform::mfc

BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO* info, BOOL) {
  // bar is used as an index into scroll_, so values other than these two are refused.
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  platform::mfc::ApplyScrollInfo(scroll_[bar], *info);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) {
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  // The size belongs to the caller's structure and survives the copy. The mask is only written
  // back; the other fields are filled whatever it says.
  const UINT size = info->cbSize;
  *info = scroll_[bar];
  info->cbSize = size;
  info->fMask = mask;
  return TRUE;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
  if (bar == SB_HORZ || bar == SB_BOTH) scrollShown_[SB_HORZ] = show != FALSE;
  if (bar == SB_VERT || bar == SB_BOTH) scrollShown_[SB_VERT] = show != FALSE;
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  if (!Live(m_hWnd)) return;
  // Stored before WM_SIZE, so a handler that asks for the client rectangle gets the new size. The
  // message is sent for a pure move as well.
  m_hWnd->rect = rect;
  SendMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top)));
  if (repaint) Invalidate();
}

void CWnd::SetFont(CFont* font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }

CFont* CWnd::GetFont() const { return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)); }

void CWnd::Invalidate(BOOL) {
  if (Live(m_hWnd)) ++m_hWnd->invalidations;
}

// Only notes the timer; WM_TIMER comes from FireTimer. Setting an id again replaces its interval,
// and id 0 is refused because 0 is the failure answer.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  if (!Live(m_hWnd) || WindowRecords::Get().timersFail || id == 0) return 0;
  m_hWnd->timers[id] = elapse;
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return Live(m_hWnd) && m_hWnd->timers.erase(id) != 0; }

CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  // Without a live window FromHandle gives null, which takes the focus from whoever had it.
  platform::mfc::Focus(FromHandle(m_hWnd));
  return previous;
}

CWnd* CWnd::GetFocus() { return FromHandle(WindowRecords::Get().focus); }

CWnd* CWnd::SetCapture() {
  CWnd* previous = GetCapture();
  WindowRecords::Get().capture = Live(m_hWnd);
  return previous;
}

CWnd* CWnd::GetCapture() { return FromHandle(Live(WindowRecords::Get().capture)); }

BOOL ReleaseCapture() {
  WindowRecords::Get().capture = nullptr;
  return TRUE;
}

// A group runs from the nearest WS_GROUP child at or before the control up to the next one, and
// the search wraps inside it. With WS_GROUP on children 1 and 4, the item after 3 is 1 and the one
// before 1 is 3. A control alone in its group gets itself.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  if (!Live(m_hWnd) || !control || !Live(control->m_hWnd) || control->m_hWnd->parent != m_hWnd) return nullptr;
  const std::vector<HWND>& children = m_hWnd->children;
  auto at = static_cast<size_t>(std::find(children.begin(), children.end(), control->m_hWnd) - children.begin());
  size_t first = at;
  while (first > 0 && !(children[first]->style & WS_GROUP)) --first;
  size_t end = at + 1;
  while (end < children.size() && !(children[end]->style & WS_GROUP)) ++end;
  size_t next = previous ? (at == first ? end - 1 : at - 1) : (at + 1 == end ? first : at + 1);
  return FromHandle(children[next]);
}

std::vector<CWnd*> CWnd::GetChildren() const {
  std::vector<CWnd*> children;
  if (Live(m_hWnd))
    for (HWND child : m_hWnd->children) children.push_back(FromHandle(child));
  return children;
}

CFrameWnd* AfxGetMainWnd() {
  // Made on first use; the same frame is returned from then on.
  static CFrameWnd* main = [] {
    auto* frame = new CFrameWnd;
    frame->Create("Frame", "Main", WS_VISIBLE, {0, 0, 1024, 768}, nullptr, 0);
    return frame;
  }();
  return main;
}

namespace platform::mfc {

void ButtonDown(CWnd& window) { window.SendMessage(WM_LBUTTONDOWN); }
void ButtonUp(CWnd& window) { window.SendMessage(WM_LBUTTONUP); }
void DoubleClick(CWnd& window) { window.SendMessage(WM_LBUTTONDBLCLK); }

void Click(CWnd& window) {
  ButtonDown(window);
  ButtonUp(window);
}

// A null or dead window clears the focus. Asking for the window that already has it sends nothing.
void Focus(CWnd* window) {
  HWND next = window ? Live(window->m_hWnd) : nullptr;
  HWND previous = Live(WindowRecords::Get().focus);
  if (next == previous) return;
  // Changed before either message, so a handler that calls GetFocus already sees the new window.
  WindowRecords::Get().focus = next;
  if (previous) CWnd::FromHandle(previous)->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next));
  if (next) window->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
}

// Replaces the whole text with one WM_SETTEXT, so an edit reports a single EN_CHANGE however long
// the text is.
void Type(CWnd& window, const std::string& text) {
  Focus(&window);
  window.SetWindowText(text);
}

void PressKey(UINT virtualKey) {
  CWnd* focused = CWnd::GetFocus();
  if (!focused) return;
  MSG message{focused->m_hWnd, WM_KEYDOWN, virtualKey, 0};
  // Offers the key to the focused window first and then to each ancestor, so a form view can take
  // Enter from a control inside it. The first TRUE ends the key's handling.
  for (CWnd* window = focused; window; window = window->GetParent())
    if (window->PreTranslateMessage(&message)) return;
  // Checked again, because a PreTranslateMessage may have destroyed the window and still returned
  // FALSE.
  if (CWnd::IsWindow(message.hwnd)) focused->SendMessage(WM_KEYDOWN, virtualKey, 0);
}

// A timer that was never set or has been killed does not fire. Firing leaves it set, so it can
// fire again.
void FireTimer(CWnd& window, UINT_PTR id) {
  if (Timers(window).count(id)) window.SendMessage(WM_TIMER, id);
}

void PumpMessages() {
  WindowRecords& records = WindowRecords::Get();
  for (;;) {
    MSG message;
    {
      // Held only while one message is taken out. Dispatch needs the same mutex for its liveness
      // checks, and a handler may post; such messages join the queue and are delivered in this
      // same call.
      std::lock_guard<std::mutex> held(records.guard);
      if (records.posted.empty()) return;
      message = records.posted.front();
      records.posted.pop_front();
    }
    if (CWnd* window = CWnd::FromHandle(message.hwnd)) window->SendMessage(message.message, message.wParam, message.lParam);
  }
}

void SetTimersFail(bool fail) { WindowRecords::Get().timersFail = fail; }

std::map<UINT_PTR, UINT> Timers(const CWnd& window) {
  return Live(window.m_hWnd) ? window.m_hWnd->timers : std::map<UINT_PTR, UINT>{};
}

std::vector<UINT> DefaultProcessed(const CWnd& window) {
  return Live(window.m_hWnd) ? window.m_hWnd->defaultProcessed : std::vector<UINT>{};
}

int InvalidateCount(const CWnd& window) { return Live(window.m_hWnd) ? window.m_hWnd->invalidations : 0; }

// Counts child windows too, and the main frame once AfxGetMainWnd has made it.
size_t LiveWindowCount() {
  std::lock_guard<std::mutex> held(WindowRecords::Get().guard);
  return WindowRecords::Get().live.size();
}

}  // namespace platform::mfc
