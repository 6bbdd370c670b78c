// The list-window services of the debugger services library: a front-end view
// that shows a driver's list model, flat or as a tree, under a service type
// identifier. Here they keep what they were given so that a test can read the
// model through them.
#pragma once

#include "platform/kernel/DkService.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/qvueservices/QssFrontendService.h"

#include <string>

// Commands of the view that the driver handles itself instead of the service.
class QSS_EXPORT QssListCommandHandler {
public:
  virtual ~QssListCommandHandler() = default;
  virtual bool HandleCommand(const qdp::DebugCommand& command) = 0;
};

class QSS_EXPORT QssListWindowService : public DkService {
public:
  QssListWindowService(std::string serviceTypeId, std::string providerId, QssListCommandHandler* handler);

  void SetDisplayName(const std::wstring& name) { displayName_ = name; }
  const std::wstring& DisplayName() const { return displayName_; }
  const char* GetServiceTypeId() override { return serviceTypeId_.c_str(); }
  const char* GetProviderId() override { return providerId_.c_str(); }
  QssListCommandHandler* Handler() const { return handler_; }

private:
  std::string serviceTypeId_;
  std::string providerId_;
  QssListCommandHandler* handler_;
  std::wstring displayName_;
};

class QSS_EXPORT QssFlatListWindowService : public QssListWindowService {
public:
  QssFlatListWindowService(IfFlatListModel* model, std::string serviceTypeId, std::string providerId,
                           QssListCommandHandler* handler);
  IfFlatListModel* Model() const { return model_; }

private:
  IfFlatListModel* model_;
};

class QSS_EXPORT QssTreeListWindowService : public QssListWindowService {
public:
  QssTreeListWindowService(IfTreeListModel* model, std::string serviceTypeId, std::string providerId,
                           QssListCommandHandler* handler);
  IfTreeListModel* Model() const { return model_; }

private:
  IfTreeListModel* model_;
};
