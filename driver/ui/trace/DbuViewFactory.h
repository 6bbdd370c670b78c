// A window of the IDE shown through a view class of its own: the view made in the main
// frame over a new model of the factory, with its initial update (the desktop gives that
// only to docked frames), and the command that opens it, unless the caller describes the
// command itself (with the windows it is grouped with).
#pragma once

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

template <class View>
class DbuViewFactory final : public IfListWindowFactory2 {
public:
  DbuViewFactory(IfListModelFactory* models, UINT command, int preferredPosition)
      : IfListWindowFactory2(models, {}),
        models_(models),
        command_(std::in_place, models->GetWindowName(), command, "", GetResourceInstance(), preferredPosition) {}
  DbuViewFactory(IfListModelFactory* models, std::vector<std::string> windowNames)
      : IfListWindowFactory2(models, std::move(windowNames)), models_(models) {}
  IfListWindow2* MakeWindow() const override {
    auto view = std::make_unique<View>(models_->GetWindowName(), models_->CreateModel(), models_->GetDisplayName());
    if (!view->CreateView(AfxGetMainWnd(), {0, 0, 0, 0})) return nullptr;
    view->OnInitialUpdate();
    return view.release();
  }

private:
  IfListModelFactory* models_;
  std::optional<IfListWinFactorySpec> command_;
};
