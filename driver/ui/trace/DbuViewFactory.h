// A window of the IDE shown through a view class of its own: the view made in the main
// frame over a new model of the factory, with its initial update (the desktop gives that
// only to docked frames), and the command that opens it.
#pragma once

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>

template <class View>
class DbuViewFactory final : public IfListWindowFactory2 {
public:
  DbuViewFactory(IfListModelFactory* models, UINT command, int preferredPosition)
      : IfListWindowFactory2(models, {}),
        models_(models),
        command_(models->GetWindowName(), command, "", GetResourceInstance(), preferredPosition) {}
  IfListWindow2* MakeWindow() const override {
    auto view = std::make_unique<View>(models_->GetWindowName(), models_->CreateModel(), models_->GetDisplayName());
    if (!view->CreateView(AfxGetMainWnd(), {0, 0, 0, 0})) return nullptr;
    view->OnInitialUpdate();
    return view.release();
  }

private:
  IfListModelFactory* models_;
  IfListWinFactorySpec command_;
};
