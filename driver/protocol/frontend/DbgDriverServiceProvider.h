// The provider of the driver's own service towards the front end
// ("com.zrn.ide.debugger.driver.service"); the service itself lives in the
// Eclipse front-end module.
#pragma once

#include "driver/framework/DkTasks.h"

class DbgDriverServiceProvider : public DkServiceProvider {
public:
  DbgDriverServiceProvider();
  // The service, made on the first request; null when the front-end module is
  // missing. The provider does not own it: it lives as long as whoever the
  // kernel handed it to keeps it.
  DkService* GetService() override;

private:
  DkService* service_ = nullptr;
};

// The one provider, made on the first call; every call announces it to the kernel.
DbgDriverServiceProvider& RegisterDbgDriverServiceProvider();
