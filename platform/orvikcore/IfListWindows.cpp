// The headless desktop of the framework stand-in.
#include "platform/orvikcore/IfListWindows.h"

#include "platform/orvikcore/IfDockWindows.h"
#include "platform/win32/CallJournal.h"

#include <algorithm>

IfListWindowFactory2::IfListWindowFactory2(IfListModelFactory* models, std::vector<std::string> windowNames)
    : models_(models), windowNames_(std::move(windowNames)) {
  IfDesktop::Instance().AddFactory(this);
}

IfListWindowFactory2::~IfListWindowFactory2() { IfDesktop::Instance().RemoveFactory(this); }

IfListWindow2* IfListWindowFactory2::MakeWindow() const {
  return new IfListWindow2(models_->GetWindowName(), models_->CreateModel());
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
    std::unique_ptr<CView> view = MakeWindow(name);
    if (!view) return nullptr;
    std::unique_ptr<CFrameWnd> frame;
    if (IsDockKind(name)) {
      // A docked window: its frame, the view in it, then the view's initial update.
      frame = std::make_unique<CFrameWnd>();
      const RECT area{0, 0, 400, 300};
      if (!frame->Create("Frame", name.c_str(), WS_VISIBLE, area, nullptr, 0) || !view->CreateView(frame.get(), area)) {
        platform::JournalRecord("IfDesktop::CreateWnd " + name + " failed");
        return nullptr;
      }
      view->OnInitialUpdate();
    }
    found = windows_.emplace(name, Window{std::move(frame), std::move(view), false}).first;
  }
  found->second.visible = found->second.visible || show;
  return found->second.view.get();
}

std::unique_ptr<CView> IfDesktop::MakeWindow(const std::string& name) const {
  auto factory = std::find_if(factories_.begin(), factories_.end(),
                              [&](IfListWindowFactory2* f) { return f->GetWindowName() == name; });
  if (factory != factories_.end()) return std::unique_ptr<CView>((*factory)->MakeWindow());
  auto dock = std::find_if(dockFactories_.begin(), dockFactories_.end(),
                           [&](IfPersistentDockWndFactory* f) { return f->Kind() == name; });
  return dock != dockFactories_.end() ? (*dock)->CreateView() : nullptr;
}

bool IfDesktop::IsDockKind(const std::string& name) const {
  return std::any_of(dockFactories_.begin(), dockFactories_.end(),
                     [&](IfPersistentDockWndFactory* f) { return f->Kind() == name; });
}

CView* IfDesktop::GetVisibleWindow(const std::string& name) const {
  auto found = windows_.find(name);
  return found != windows_.end() && found->second.visible ? found->second.view.get() : nullptr;
}

CView* IfDesktop::GetWindow(const std::string& name) const {
  auto found = windows_.find(name);
  return found != windows_.end() ? found->second.view.get() : nullptr;
}

void IfDesktop::HideWindow(const std::string& name) {
  auto found = windows_.find(name);
  if (found != windows_.end()) found->second.visible = false;
}

void IfDesktop::AddFactory(IfListWindowFactory2* factory) { factories_.push_back(factory); }
void IfDesktop::RemoveFactory(IfListWindowFactory2* factory) { std::erase(factories_, factory); }
void IfDesktop::AddDockFactory(IfPersistentDockWndFactory* factory) { dockFactories_.push_back(factory); }
void IfDesktop::RemoveDockFactory(IfPersistentDockWndFactory* factory) {
  windows_.erase(factory->Kind());
  std::erase(dockFactories_, factory);
}
void IfDesktop::AddSpec(IfListWinFactorySpec* spec) { specs_.push_back(spec); }
void IfDesktop::RemoveSpec(IfListWinFactorySpec* spec) { std::erase(specs_, spec); }
void IfDesktop::CloseAll() { windows_.clear(); }
