// The kernel's user breakpoints and break categories as drivers reach them
// through the table: handles and ids, the category of each breakpoint, the
// order and loans of the lists, and the refusals of misuse.
#include "platform/kernel/Kernel.h"

#include "KernelTestSupport.h"

#include <gmock/gmock.h>

using kernel_test::FullCallbacks;
using kernel_test::Slot;
using platform::kernel::Kernel;
using platform::kernel::TheKernel;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class KernelBreakpointsTest : public testing::Test {
protected:
  void SetUp() override {
    kernel.Reset();
    kernel.SetLogSink([this](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(Slot<DkKernelFn_RegisterPlugin>(DK_KERNEL_RegisterPlugin)(&callbacks, &plugin), 0);
  }
  void TearDown() override { kernel.SetLogSink(nullptr); }

  int32_t Register(void* category) {
    return Slot<DkKernelFn_RegisterBreakCategory>(DK_KERNEL_RegisterBreakCategory)(plugin, category);
  }
  int32_t Attach(int32_t category, void* breakpoint, bool located = false) {
    return located ? Slot<DkKernelFn_AttachUleUserBreakpoint>(DK_KERNEL_AttachUleUserBreakpoint)(category, breakpoint)
                   : Slot<DkKernelFn_AttachUserBreakpoint>(DK_KERNEL_AttachUserBreakpoint)(category, breakpoint);
  }
  int16_t Remove(int32_t breakpoint) {
    return Slot<DkKernelFn_RemoveUserBreakpoint>(DK_KERNEL_RemoveUserBreakpoint)(breakpoint);
  }
  int32_t Id(int32_t breakpoint) { return Slot<DkKernelFn_GetBreakpointId>(DK_KERNEL_GetBreakpointId)(breakpoint); }
  // The kernel's list for one category (null: all), handed back at once.
  std::vector<void*> Breakpoints(void* category) {
    void** array = reinterpret_cast<void**>(1);
    int32_t count = Slot<DkKernelFn_GetUserBreakpoints>(DK_KERNEL_GetUserBreakpoints)(&array, category);
    if (count == 0) {
      EXPECT_EQ(array, nullptr);
      return {};
    }
    std::vector<void*> objects(array, array + count);
    Slot<DkKernelFn_FreeUserBreakpoints>(DK_KERNEL_FreeUserBreakpoints)(array);
    return objects;
  }
  std::vector<void*> Categories() {
    void** array = nullptr;
    int32_t count = Slot<DkKernelFn_GetBreakCategories>(DK_KERNEL_GetBreakCategories)(&array);
    std::vector<void*> objects(array, array + count);
    if (count) Slot<DkKernelFn_FreeBreakCategories>(DK_KERNEL_FreeBreakCategories)(array);
    return objects;
  }

  Kernel& kernel = TheKernel();
  DkPluginCallbacks callbacks = FullCallbacks();
  int32_t plugin = 0;
  std::vector<std::string> log;
  int code = 0, data = 0, first = 0, second = 0, third = 0;  // stand-ins for the drivers' objects
};

TEST_F(KernelBreakpointsTest, BreakpointsKeepTheirCategoryIdAndAttachmentOrder) {
  int32_t codeHandle = Register(&code), dataHandle = Register(&data);
  ASSERT_NE(codeHandle, 0);
  ASSERT_NE(dataHandle, codeHandle);
  EXPECT_THAT(Breakpoints(nullptr), IsEmpty());

  int32_t a = Attach(dataHandle, &first, true), b = Attach(codeHandle, &second), c = Attach(dataHandle, &third, true);
  // Ids count from 1 and are not the handles, which drivers must not mix up.
  EXPECT_THAT((std::vector<int32_t>{Id(a), Id(b), Id(c)}), ElementsAre(1, 2, 3));
  EXPECT_NE(a, 1);
  auto categoryOf = Slot<DkKernelFn_GetUserBreakpointCategory>(DK_KERNEL_GetUserBreakpointCategory);
  EXPECT_EQ(categoryOf(a), &data);
  EXPECT_EQ(categoryOf(b), &code);

  EXPECT_THAT(Breakpoints(nullptr), ElementsAre(&first, &second, &third));
  EXPECT_THAT(Breakpoints(&data), ElementsAre(&first, &third));
  EXPECT_THAT(Breakpoints(&code), ElementsAre(&second));
  EXPECT_THAT(Categories(), ElementsAre(&code, &data));
  EXPECT_TRUE(kernel.UserBreaks().Find(a)->located);
  EXPECT_FALSE(kernel.UserBreaks().Find(b)->located);

  // A removed breakpoint's id is not given again.
  EXPECT_EQ(Remove(b), 0);
  EXPECT_THAT(Breakpoints(&code), IsEmpty());
  EXPECT_EQ(Id(Attach(codeHandle, &second)), 4);

  EXPECT_EQ(kernel.Handles().LeakSummary(), "nothing");
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

TEST_F(KernelBreakpointsTest, AListNotHandedBackIsALeakOfItsKind) {
  int32_t category = Register(&code);
  Attach(category, &first);
  void** breakpoints = nullptr;
  void** categories = nullptr;
  ASSERT_EQ(Slot<DkKernelFn_GetUserBreakpoints>(DK_KERNEL_GetUserBreakpoints)(&breakpoints, nullptr), 1);
  ASSERT_EQ(Slot<DkKernelFn_GetBreakCategories>(DK_KERNEL_GetBreakCategories)(&categories), 1);
  EXPECT_EQ(kernel.Handles().LeakSummary(), "1 breakpoint list, 1 category list");
  // Each list goes back through its own slot only.
  Slot<DkKernelFn_FreeBreakCategories>(DK_KERNEL_FreeBreakCategories)(breakpoints);
  EXPECT_EQ(kernel.MisuseCount(), 1);
  Slot<DkKernelFn_FreeUserBreakpoints>(DK_KERNEL_FreeUserBreakpoints)(breakpoints);
  Slot<DkKernelFn_FreeBreakCategories>(DK_KERNEL_FreeBreakCategories)(categories);
  EXPECT_EQ(kernel.Handles().LeakSummary(), "nothing");
}

TEST_F(KernelBreakpointsTest, MisuseIsRefusedAndLogged) {
  int32_t category = Register(&code);
  int32_t attached = Attach(category, &first);
  struct Case {
    const char* what;
    std::function<int64_t()> call;
    int64_t answer;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"unknown plug-in", [&] { return Slot<DkKernelFn_RegisterBreakCategory>(DK_KERNEL_RegisterBreakCategory)(plugin + 7, &data); }, 0,
       "no plug-in has id"},
      {"null category", [&] { return Register(nullptr); }, 0, "a null category"},
      {"unknown category", [&] { return Attach(category + 1, &second); }, 0, "no category has handle"},
      {"null breakpoint", [&] { return Attach(category, nullptr, true); }, 0, "a null breakpoint"},
      {"attached twice", [&] { return Attach(category, &first, true); }, 0, "attached already"},
      {"id of nobody", [&] { return Id(attached + 1); }, 0, "no user breakpoint has handle"},
      {"removed twice", [&] { return Remove(attached) * 10 + Remove(attached); }, -1, "RemoveUserBreakpoint: no user"},
      {"unregistered twice",
       [&] {
         auto unregister = Slot<DkKernelFn_UnregisterBreakCategory>(DK_KERNEL_UnregisterBreakCategory);
         int32_t other = Register(&data);
         return unregister(other) * 10 + unregister(other);
       },
       -1, "UnregisterBreakCategory: no category"},
      {"list of an unknown category", [&] { return static_cast<int64_t>(Breakpoints(&data).size()); }, 0,
       "the category is not registered"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(c.call(), c.answer) << c.what;
    ASSERT_EQ(log.size(), 1u) << c.what;
    EXPECT_THAT(log[0], HasSubstr(c.logged)) << c.what;
  }
  EXPECT_EQ(kernel.MisuseCount(), static_cast<int>(cases.size()));
}

TEST_F(KernelBreakpointsTest, ACategoryUnregisteredWithBreakpointsTakesThemAlong) {
  int32_t codeHandle = Register(&code), dataHandle = Register(&data);
  Attach(codeHandle, &first);
  int32_t kept = Attach(dataHandle, &second);
  Attach(codeHandle, &third);
  EXPECT_EQ(Slot<DkKernelFn_UnregisterBreakCategory>(DK_KERNEL_UnregisterBreakCategory)(codeHandle), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], HasSubstr("still held 2 breakpoint(s)"));
  EXPECT_THAT(Breakpoints(nullptr), ElementsAre(&second));
  EXPECT_THAT(Categories(), ElementsAre(&data));
  EXPECT_EQ(Id(kept), 2);
}

}  // namespace
