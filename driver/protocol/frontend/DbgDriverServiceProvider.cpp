// The driver service's provider, which loads the front-end module when it is made.
#include "driver/protocol/frontend/DbgDriverServiceProvider.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"

DbgDriverServiceProvider::DbgDriverServiceProvider() {
  if (DfEclipseFrontend* frontend = EclipseFrontend())
    frontend->Trace("Created service provider: DbgDriverServiceProvider");
}

DkService* DbgDriverServiceProvider::GetService() {
  DfEclipseFrontend* frontend = EclipseFrontend();
  if (!service_ && frontend) {
    service_ = frontend->NewDriverService();
    frontend->Trace("Created service: DbgDriverService");
  }
  return service_;
}

DbgDriverServiceProvider& RegisterDbgDriverServiceProvider() {
  static DbgDriverServiceProvider provider;
  DkAnnounceServiceProvider();
  return provider;
}
