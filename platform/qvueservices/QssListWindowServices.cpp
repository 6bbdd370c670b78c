// List-window services of the loopback.
#include "platform/qvueservices/QssListWindowServices.h"

QssListWindowService::QssListWindowService(std::string serviceTypeId, std::string providerId,
                                           QssListCommandHandler* handler)
    : serviceTypeId_(std::move(serviceTypeId)), providerId_(std::move(providerId)), handler_(handler) {
  LogTrace("List window service created: " + serviceTypeId_);
}

QssFlatListWindowService::QssFlatListWindowService(IfFlatListModel* model, std::string serviceTypeId,
                                                   std::string providerId, QssListCommandHandler* handler)
    : QssListWindowService(std::move(serviceTypeId), std::move(providerId), handler), model_(model) {}

QssTreeListWindowService::QssTreeListWindowService(IfTreeListModel* model, std::string serviceTypeId,
                                                   std::string providerId, QssListCommandHandler* handler)
    : QssListWindowService(std::move(serviceTypeId), std::move(providerId), handler), model_(model) {}
