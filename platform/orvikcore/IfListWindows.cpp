// The headless desktop of the framework stand-in.
#include "platform/orvikcore/IfListWindows.h"

#include "platform/orvikcore/IfDockWindows.h"
#include "platform/orvikcore/IfTreeListWindowProvider.h"
#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <utility>

namespace {

// A list's provider hears when its window is shown or hidden.
void TellShown(CView* view, bool shown) {
  // The provider is reached through RealModel, since the window may hold a wrapper that is not
  // itself an IfListWindowProvider. Other views and models are passed over.
  auto* list = dynamic_cast<IfListWindow2*>(view);
  IfListModel2* model = list ? list->GetModel() : nullptr;
  if (auto* provider = model ? dynamic_cast<IfListWindowProvider*>(model->RealModel()) : nullptr)
    provider->ShowWindow(shown);
}

}  // namespace

IfListWindow2::IfListWindow2(std::string name, IfListModel2* model, std::wstring title)
    : name_(std::move(name)), title_(std::move(title)), model_(model) {
  if (model_)
    model_->SetWindow(this);
}

IfListWindow2::~IfListWindow2() {
  // This body runs before the members are destroyed, so the model is still alive to have its
  // window cleared. A provider whose Detach runs when model_ is then deleted finds GetWindow null.
  if (model_)
    model_->SetWindow(nullptr);
}

uint32_t IfListWindow2::NormalUpdate(int64_t line) {
  updates_.push_back("normal " + std::to_string(line));
  BringIntoView(line);
  // Both kinds of re-read share this counter. The first id is 1, which keeps 0 free for a
  // provider's answer without a window.
  return ++latestUpdate_;
}

uint32_t IfListWindow2::FullUpdate(int64_t line) {
  updates_.push_back(line < 0 ? std::string("full") : "full " + std::to_string(line));
  BringIntoView(line);
  return ++latestUpdate_;
}

void IfListWindow2::BringIntoView(int64_t line) {
  if (line >= 0 && (line < firstVisible_ || line >= firstVisible_ + kPageLines))
    firstVisible_ = std::max<int64_t>(0, line - kPageLines + 1);
}

void IfListWindow2::SelectionUpdate(int64_t line) {
  updates_.push_back("selection " + std::to_string(line));
  if (line >= 0 && (line < firstVisible_ || line >= firstVisible_ + kPageLines))
    firstVisible_ = std::max<int64_t>(0, line - kPageLines / 2);
}

int IfListWindow2::TreeUpdate(int, uint64_t number, int64_t) {
  updates_.push_back("tree " + std::to_string(number));
  // Only the newest number is kept; two notifications before a Draw lead to one acknowledgement,
  // of the second.
  unconfirmedTreeUpdate_ = number;
  return 1;
}

void IfListWindow2::Draw() {
  // The pending number is cleared before the provider is called, so a TreeUpdate made from within
  // AcknowledgeUpdate stays pending for the next Draw instead of being wiped.
  const std::optional<uint64_t> update = std::exchange(unconfirmedTreeUpdate_, std::nullopt);
  auto* tree = model_ && update ? dynamic_cast<IfTreeListWindowProviderBase*>(model_->RealModel()) : nullptr;
  if (tree)
    tree->AcknowledgeUpdate(*update);
}

void IfListWindow2::Freeze(bool on) {
  frozen_ = on;
  updates_.push_back(on ? "freeze" : "thaw");
}

void IfListWindow2::VisibleRows(int64_t& first, int64_t& last) const {
  first = firstVisible_;
  last = firstVisible_ + kPageLines - 1;
}

void IfListWindow2::ScrollTo(int64_t first) { firstVisible_ = std::max<int64_t>(0, first); }

IfListWindowFactory2::IfListWindowFactory2(IfListModelFactory* models, std::vector<std::string> windowNames)
    : models_(models), windowNames_(std::move(windowNames)) {
  IfDesktop::Instance().AddFactory(this);
}

IfListWindowFactory2::~IfListWindowFactory2() { IfDesktop::Instance().RemoveFactory(this); }

IfListWindow2* IfListWindowFactory2::MakeWindow() const {
  // The window takes ownership of the model that CreateModel hands over.
  return new IfListWindow2(models_->GetWindowName(), models_->CreateModel(), models_->GetDisplayName());
}

IfListWindowFactory2* IfMakeListWindowFactory(IfListModelFactory* models, const std::vector<std::string>* windowNames) {
  if (!models || models->GetWindowName().empty()) return nullptr;
  platform::JournalRecord("IfMakeListWindowFactory " + models->GetWindowName());
  return new IfListWindowFactory2(models, windowNames ? *windowNames : std::vector<std::string>{});
}

IfListWinFactorySpec::IfListWinFactorySpec(std::string windowName, UINT commandResource, std::string text,
                                           HINSTANCE resources, int preferredPosition)
    : windowName_(std::move(windowName)),
      commandResource_(commandResource),
      text_(std::move(text)),
      resources_(resources),
      preferredPosition_(preferredPosition) {
  IfDesktop::Instance().AddSpec(this);
}

IfListWinFactorySpec::~IfListWinFactorySpec() { IfDesktop::Instance().RemoveSpec(this); }

// Never destroyed: the desktop outlives every module's factories and
// specifications, which leave it from their destructors at unload.
IfDesktop& IfDesktop::Instance() {
  static auto* desktop = new IfDesktop;
  return *desktop;
}

CView* IfDesktop::CreateWnd(const std::string& name, bool show) {
  platform::JournalRecord("IfDesktop::CreateWnd " + name + (show ? " shown" : " hidden"));
  auto found = windows_.find(name);
  if (found == windows_.end()) {
    Window window;
    // Dock factories are asked first, so one wins over a list factory of the same name.
    if (IfPersistentDockWndFactory* dock = DockFactoryOf(name)) {
      // A docked window: the factory's frame with the view in it, then the view's
      // initial update.
      window.frame = dock->CreateFrame(DockingWindow());
      // On failure the local Window destroys any frame already made and nothing enters windows_,
      // so a later call tries again.
      if (!window.frame || !window.frame->GetActiveView()) {
        platform::JournalRecord("IfDesktop::CreateWnd " + name + " failed");
        return nullptr;
      }
      // The window is not in windows_ yet: a GetWindow for this name from within OnInitialUpdate
      // still answers null.
      window.frame->GetActiveView()->OnInitialUpdate();
    } else if (IfListWindowFactory2* factory = FactoryOf(name)) {
      window.list.reset(factory->MakeWindow());
      if (!window.list) {
        platform::JournalRecord("IfDesktop::CreateWnd " + name + " failed");
        return nullptr;
      }
    } else {
      return nullptr;
    }
    found = windows_.emplace(name, std::move(window)).first;
  }
  // Taken before the flag changes, so the provider is told only on the step from hidden to
  // visible. A call with show false leaves a visible window visible.
  const bool shown = show && !found->second.visible;
  found->second.visible = found->second.visible || show;
  if (shown)
    TellShown(found->second.View(), true);
  return found->second.View();
}

// A docked window's view belongs to its frame and is asked for anew on each call; a list window is
// its own view.
CView* IfDesktop::Window::View() const { return frame ? frame->GetActiveView() : list.get(); }

IfListWindowFactory2* IfDesktop::FactoryOf(const std::string& name) const {
  // With two factories of the same name, the one registered first is used.
  auto found = std::find_if(factories_.begin(), factories_.end(),
                            [&](IfListWindowFactory2* f) { return f->GetWindowName() == name; });
  return found != factories_.end() ? *found : nullptr;
}

IfPersistentDockWndFactory* IfDesktop::DockFactoryOf(const std::string& name) const {
  auto found = std::find_if(dockFactories_.begin(), dockFactories_.end(),
                            [&](IfPersistentDockWndFactory* f) { return f->Kind() == name; });
  return found != dockFactories_.end() ? *found : nullptr;
}

HWND IfDesktop::DockingWindow() {
  // Made once and kept, so later docked frames share the same parent.
  if (!dockingWindow_) {
    dockingWindow_ = std::make_unique<CWnd>();
    dockingWindow_->Create("DockBar", "", WS_CHILD | WS_VISIBLE, {0, 0, 400, 300}, AfxGetMainWnd(), 0);
  }
  return dockingWindow_->GetSafeHwnd();
}

CView* IfDesktop::GetVisibleWindow(const std::string& name) const {
  auto found = windows_.find(name);
  return found != windows_.end() && found->second.visible ? found->second.View() : nullptr;
}

CView* IfDesktop::GetWindow(const std::string& name) const {
  auto found = windows_.find(name);
  return found != windows_.end() ? found->second.View() : nullptr;
}

void IfDesktop::HideWindow(const std::string& name) {
  auto found = windows_.find(name);
  if (found == windows_.end() || !found->second.visible) return;
  // Cleared before the provider is told, so GetVisibleWindow already answers null from within
  // ShowWindow. Hiding a hidden window tells it nothing.
  found->second.visible = false;
  TellShown(found->second.View(), false);
}

void IfDesktop::CloseWnd(const std::string& name) {
  // The erase destroys the window, and the entry is written only if there was one. The provider
  // gets no ShowWindow(false) on this path.
  if (windows_.erase(name))
    platform::JournalRecord("IfDesktop::CloseWnd " + name);
}

void IfDesktop::AddFactory(IfListWindowFactory2* factory) { factories_.push_back(factory); }
void IfDesktop::RemoveFactory(IfListWindowFactory2* factory) { std::erase(factories_, factory); }
void IfDesktop::AddDockFactory(IfPersistentDockWndFactory* factory) { dockFactories_.push_back(factory); }
void IfDesktop::RemoveDockFactory(IfPersistentDockWndFactory* factory) {
  // Erased directly, so unlike CloseWnd this leaves no journal entry.
  windows_.erase(factory->Kind());
  std::erase(dockFactories_, factory);
}
void IfDesktop::AddSpec(IfListWinFactorySpec* spec) { specs_.push_back(spec); }
void IfDesktop::RemoveSpec(IfListWinFactorySpec* spec) { std::erase(specs_, spec); }
IfListWinFactorySpec* IfDesktop::SpecOf(UINT command) const {
  auto found = std::find_if(specs_.begin(), specs_.end(),
                            [command](IfListWinFactorySpec* spec) { return spec->CommandResource() == command; });
  return found != specs_.end() ? *found : nullptr;
}

bool IfDesktop::OpenBySpec(UINT command) {
  IfListWinFactorySpec* spec = SpecOf(command);
  // CreateWnd also answers a window that already exists, so a repeated command shows it again and
  // still counts as handled.
  return spec && CreateWnd(spec->WindowName(), true);
}

// Factories, specifications and the docking window stay, so the same names can be opened again.
void IfDesktop::CloseAll() { windows_.clear(); }
