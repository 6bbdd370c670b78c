// A service object as the kernel lists it and the front end reaches it: by its
// service type identifier. Drivers and the host's own libraries both hand such
// objects to the kernel, so the interface lives with the host.
#pragma once

class DkService {
public:
  virtual const char* GetServiceTypeId() = 0;
  virtual const char* GetProviderId() = 0;
  virtual ~DkService() = default;
};
