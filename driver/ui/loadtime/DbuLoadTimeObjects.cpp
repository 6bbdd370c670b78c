// The objects a driver library registers by name when it is loaded: breakpoint
// category factories and descriptor pages, the logs' feature managers, the
// trace find dialog and the profiling's end at unload. Linked whole
// into a driver library, so that nothing here needs to be referenced to exist.
#include "driver/ui/breakpoints/DbpLocEtcPages.h"
#include "driver/ui/breakpoints/DbpTextLocationPages.h"
#include "driver/ui/loadtime/DbpBreakpointRegistries.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/protocol/frontend/DfDialogs.h"
#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/trace/DbuTraceFind.h"


namespace {

template <class Category>
struct CategoryRegistration {
  Dbp::BreakpointCategoryFactory<Category> factory;
  CategoryRegistration() { Dbp::RegisterBreakpointCategoryFactory(&factory, Category::kName); }
};

#define DBP_CATEGORY(cls, name) CategoryRegistration<Dbp::cls> cls##Registration;
#define DBP_DESCRIPTOR(cls, name) Dbp::Descr2Page<Dbp::cls> cls##Page;
#include "driver/ui/breakpoints/DbpBreakpointNames.def"

DbuInterruptLogFeatureManager interruptLogs;
DbuPowerLogFeatureManager powerLogs;
DbuEventLogFeatureManager eventLogs;
DbuDataLogFeatureManager dataLogs;
DbuDataSampleFeatureManager dataSamples;

TraceFindDialogHelper traceFind;

// Made after the feature tables, so gone before them: the profiling updater is
// stopped and joined, and the settings stored, before the library's code goes.
struct ProfilingUnload {
  ~ProfilingUnload() {
    // The sampling worker reads the manager.
    ShutdownPcSampling();
    DbuProfilingManager::Shutdown();
    DbuCallStackLog::Shutdown();
  }
} profilingUnload;

}  // namespace
