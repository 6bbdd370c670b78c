// What a driver offers the kernel besides its entries: a task provider, library
// support and service providers; with the driver's own questions about tasks and
// the context queries. Each registered object is reachable by the kernel exactly
// while it exists.
#pragma once

#include "driver/framework/DkCountedHandle.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/KernelContext.h"
#include "platform/kernel/DkService.h"

#include <cstdint>
#include <string>
#include <vector>

class DkTaskProvider {
public:
  DkTaskProvider();
  virtual ~DkTaskProvider();
  DkTaskProvider(const DkTaskProvider&) = delete;
  DkTaskProvider& operator=(const DkTaskProvider&) = delete;

  virtual int16_t GetTasks(std::vector<int32_t>& ids) = 0;
  virtual void GetTaskName(std::string& name, int32_t task) = 0;
  virtual int TaskQuery3() = 0;
  virtual bool TaskFlag(int32_t task) = 0;
  virtual int64_t TaskQuery5(int) { return 0; }
  // Deletes an object the kernel hands back.
  virtual void TaskRelease(DkTaskProvider* object) { delete object; }
};

class DkLibSupport {
public:
  DkLibSupport();
  DkLibSupport(const DkLibSupport&) = delete;
  DkLibSupport& operator=(const DkLibSupport&) = delete;

  virtual int Query(int kind, bool flag) = 0;
  virtual bool Query2(int kind) = 0;

protected:
  // Not virtual: library support is never deleted through this class.
  ~DkLibSupport();
};

class DkServiceProvider {
public:
  DkServiceProvider();
  virtual ~DkServiceProvider();
  DkServiceProvider(const DkServiceProvider&) = delete;
  DkServiceProvider& operator=(const DkServiceProvider&) = delete;

  virtual DkService* GetService() = 0;
};

// Tells the kernel that a service provider is there (request 29).
void DkAnnounceServiceProvider();
// Appends the kernel's services (at most 512) to out.
void GetKernelServices(std::vector<DkService*>& out);

// The driver's questions about tasks. ids keeps its contents when the kernel fails.
int16_t DkGetTaskList(std::vector<int32_t>& ids);
std::string DkGetTaskName(int32_t task);
int32_t DkGetCurrentTask();
bool DkIsTaskActive(int32_t task);

int32_t DkGetLibSupportStatus(int32_t kind);
int32_t DkSetLibSupportOption0(bool flag);
int32_t DkSetLibSupportOption1(bool flag);
int32_t DkSetLibSupportOption2(bool flag);
bool DkIsLibSupportOption0();
bool DkIsLibSupportOption1();
bool DkIsLibSupportOption2();
bool DkIsLibSupportOption3();

void DkReleaseContextQuery(int32_t handle);

// A kernel query made in a context, shared by reference count.
class DkContextQuery : public DkCountedHandle<&DkReleaseContextQuery> {
public:
  DkContextQuery(int32_t kind, const KernelContext& context);

  static DkContextQuery Create3(const KernelContext& context) { return DkContextQuery(3, context); }
  static DkContextQuery Create4(const KernelContext& context) { return DkContextQuery(4, context); }
  static DkContextQuery Create5(const KernelContext& context) { return DkContextQuery(5, context); }
  static DkContextQuery Create6(const KernelContext& context) { return DkContextQuery(6, context); }
  static DkContextQuery Create7(const KernelContext& context) { return DkContextQuery(7, context); }
  static DkContextQuery Create8(const KernelContext& context) { return DkContextQuery(8, context); }

  int32_t GetState() const;
  int32_t GetNumberAt(int32_t index) const;
  int32_t GetNumber() const;
  void GetLocations(std::vector<DkLocation>& out) const;
};

// A kernel handle held as a value.
class DkRawHandle {
public:
  explicit DkRawHandle(int32_t handle) : handle_(handle) {}
  int32_t Get() const { return handle_; }

private:
  int32_t handle_;
};

// Plug-in callbacks 20 to 24, 40 to 44.
int16_t DispatchGetTasks(int32_t* count, int32_t** ids);
void DispatchFreeTasks(int32_t* ids);
int32_t DispatchGetTaskName(int32_t task, char* buffer);
int32_t DispatchTaskQuery3();
int32_t DispatchTaskFlag(int32_t task);
int64_t DispatchTaskQuery5(int32_t value);
void DispatchTaskRelease(void* object);
int32_t DispatchGetServiceProviders(intptr_t* services, int32_t count);
int32_t DispatchLibSupportQuery(int32_t kind, int32_t flag);
int32_t DispatchLibSupportQuery2(int32_t kind);
