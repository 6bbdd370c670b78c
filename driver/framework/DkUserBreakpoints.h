// The bases through which every driver-side user breakpoint and breakpoint
// category meets the kernel: a category registers itself while it lives and
// creates, deletes and edits its breakpoints; a breakpoint is bound to a kernel
// handle while attached and answers the kernel's questions about itself.
#pragma once

#include "driver/framework/DkUle.h"

#include <cstdint>
#include <string>
#include <vector>

class DkUleUserBreakpointBase;
class DkUserBreakCategoryProvider;
class IfPerIStream;
class IfPerOStream;

// Break types as the kernel and the categories speak of them.
enum DkBreakType : int32_t { kBreakCode = 1, kBreakDataRead = 2, kBreakDataWrite = 3, kBreakDataReadWrite = 4 };

class DkUserBreakpointBase {
public:
  DkUserBreakpointBase() = default;
  DkUserBreakpointBase(const DkUserBreakpointBase&) = delete;
  DkUserBreakpointBase& operator=(const DkUserBreakpointBase&) = delete;
  // Takes the breakpoint out of the kernel when it is still attached.
  virtual ~DkUserBreakpointBase();

  virtual DkUleUserBreakpointBase* GetUleFace() { return nullptr; }
  // Whether the breakpoint may be deleted now.
  virtual bool PrepareDelete() = 0;
  virtual bool Save(IfPerOStream& stream);
  // True: breakpoints may be placed in the target now; false: they must come out.
  // Answers false when an enabled breakpoint could not be placed.
  virtual bool SetActive(bool active);
  virtual std::string GetText(bool details) = 0;
  // Gives the kernel this object under the category; answers the new handle.
  virtual int32_t Attach(DkUserBreakCategoryProvider& category);
  virtual int16_t Remove();
  virtual DkUserBreakCategoryProvider* GetCategory();
  virtual bool IsEnabled() = 0;
  // Answers whether the breakpoint is now in the asked state.
  virtual bool SetEnabled(bool enabled) = 0;

  // The kernel's number of the breakpoint, which the user sees.
  int GetId() const;
  int32_t GetHandle() const { return handle_; }

protected:
  int32_t handle_ = 0;
};

// A breakpoint placed at a location expression; attached through the kernel's
// location-aware entry. Virtual base, so that a class that is both kinds has one handle.
class DkUleUserBreakpointBase : public virtual DkUserBreakpointBase {
public:
  DkUleUserBreakpointBase* GetUleFace() override { return this; }
  int32_t Attach(DkUserBreakCategoryProvider& category) override;

  virtual void GetUle(DkUle& out) = 0;
  virtual bool SetUle(const DkUle& ule) = 0;
  virtual int32_t GetBreakType() = 0;
};

class DkUserBreakCategoryProvider {
public:
  // Registers the category with the kernel under the driver's plug-in id.
  DkUserBreakCategoryProvider();
  DkUserBreakCategoryProvider(const DkUserBreakCategoryProvider&) = delete;
  DkUserBreakCategoryProvider& operator=(const DkUserBreakCategoryProvider&) = delete;
  virtual ~DkUserBreakCategoryProvider();

  // The identifier that keys the category in saved breakpoints ("STD_CODE2").
  virtual std::string GetName() = 0;
  virtual std::string GetDisplayName() = 0;
  virtual bool SupportsBreakType(int32_t breakType) = 0;
  // New, attached breakpoints; null when the category makes none.
  virtual DkUserBreakpointBase* NewBreakpoint() { return nullptr; }
  virtual DkUleUserBreakpointBase* CreateBreakpoint(const DkUle& ule, int32_t breakType);
  // Takes the breakpoint out of the target and the kernel and destroys it;
  // false leaves it alive.
  virtual bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) = 0;
  virtual bool EditBreakpoint(DkUserBreakpointBase* breakpoint);
  virtual DkUserBreakpointBase* ReadBreakpoint(IfPerIStream& stream);
  virtual const char* GetIconName() { return "DEFAULT"; }
  virtual const char* GetDisabledIconName() { return "DEFAULT"; }

  int32_t GetHandle() const { return handle_; }

private:
  int32_t handle_ = 0;
};

// Request 9: the user breakpoints changed, the host refreshes its views.
void KernelOption9();

// The kernel's lists, in the kernel's order; a null category lists all.
std::vector<DkUserBreakCategoryProvider*> ListBreakCategories();
std::vector<DkUserBreakpointBase*> ListCategoryBreakpoints(DkUserBreakCategoryProvider* category);
std::vector<DkUserBreakpointBase*> ListAllBreakpoints();
// Only the breakpoints with a location face.
std::vector<DkUleUserBreakpointBase*> ListUleBreakpoints();

// Lines into the host's debug log at levels 0 (plain) to 3 (error).
void KernelLog(const std::string& text);
void KernelMessage(const std::string& text);
void KernelWarning(const std::string& text);
void KernelError(const std::string& text);
// Type 1, 2 or 3 posts at that level, any other at level 0.
void KernelPost(int32_t type, const std::string& text);
