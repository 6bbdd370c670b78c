// Task provider, library support, service providers and context queries, seen
// from the kernel's side (through the plug-in callbacks) and the driver's.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkTasks.h"
#include "driver/framework/KernelContext.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Provider : public DkTaskProvider {
public:
  std::vector<int32_t> tasks{4, 9};
  int16_t failure = 0;
  int16_t GetTasks(std::vector<int32_t>& ids) override {
    if (failure) return failure;
    ids = tasks;
    return 0;
  }
  void GetTaskName(std::string& name, int32_t task) override { name = "task " + std::to_string(task); }
  int TaskQuery3() override { return 9; }
  bool TaskFlag(int32_t task) override { return task == 4; }
};

class Support final : public DkLibSupport {
public:
  std::vector<std::string> asked;
  int Query(int kind, bool flag) override {
    asked.push_back("Query " + std::to_string(kind) + (flag ? " on" : " off"));
    return 5;
  }
  bool Query2(int kind) override {
    asked.push_back("Query2 " + std::to_string(kind));
    return true;
  }
};

class Service : public DkService {
public:
  const char* GetServiceTypeId() override { return "test.service"; }
  const char* GetProviderId() override { return "test"; }
};

class ServiceProvider : public DkServiceProvider {
public:
  Service service;
  DkService* GetService() override { return &service; }
};

class NoServiceProvider : public DkServiceProvider {
public:
  DkService* GetService() override { return nullptr; }
};

class TasksTest : public FrameworkTest {};

TEST_F(TasksTest, KernelAsksTheProviderForTasksAndHandsItsArrayBack) {
  Bind();
  std::vector<int32_t> ids{1};
  kernel.SetTasks({{1, "idle", true}}, 1);
  EXPECT_EQ(DkGetTaskList(ids), 0);
  EXPECT_THAT(ids, ElementsAre(1));
  EXPECT_EQ(DkGetTaskName(1), "idle");
  {
    Provider provider;
    EXPECT_EQ(DkGetTaskList(ids), 0);
    EXPECT_THAT(ids, ElementsAre(4, 9));
    EXPECT_EQ(DkGetTaskName(9), "task 9");
    EXPECT_EQ(DkGetCurrentTask(), 9);
    EXPECT_TRUE(DkIsTaskActive(4));
    EXPECT_FALSE(DkIsTaskActive(9));
    provider.failure = 3;
    EXPECT_EQ(DkGetTaskList(ids), 3);
    EXPECT_THAT(ids, ElementsAre(4, 9));
    provider.failure = 0;
    provider.tasks.clear();
    EXPECT_EQ(DkGetTaskList(ids), 0);
    EXPECT_TRUE(ids.empty());
  }
  EXPECT_EQ(DkGetCurrentTask(), 1);
  ExpectNothingLentOutAtEnd();
}

TEST_F(TasksTest, EmptyTaskListIsAValidArrayThatTheFreeEntryTakes) {
  Bind();
  Provider provider;
  provider.tasks.clear();
  const DkPluginCallbacks* table = kernel.PluginCallbacks(GetPluginId());
  int32_t count = -1;
  int32_t* ids = nullptr;
  EXPECT_EQ(table->GetTasks(&count, &ids), 0);
  EXPECT_EQ(count, 0);
  EXPECT_NE(ids, nullptr);
  table->FreeTasks(ids);
  provider.failure = 7;
  count = -1;
  EXPECT_EQ(table->GetTasks(&count, &ids), 7);
  EXPECT_EQ(count, -1);
}

TEST_F(TasksTest, LibrarySupportKindsAreMappedBeforeTheQuestions) {
  Bind();
  const DkPluginCallbacks* table = kernel.PluginCallbacks(GetPluginId());
  EXPECT_EQ(table->LibSupportQuery(1, 1), -1);
  EXPECT_EQ(table->LibSupportQuery2(1), 0);
  auto* support = new Support;
  EXPECT_EQ(table->LibSupportQuery(3, 2), 5);
  EXPECT_EQ(table->LibSupportQuery(2, 0), 5);
  EXPECT_EQ(table->LibSupportQuery2(3), 1);
  EXPECT_EQ(table->LibSupportQuery2(4), 1);
  EXPECT_THAT(support->asked, ElementsAre("Query 0 on", "Query 2 off", "Query2 3", "Query2 0"));
  delete support;
  EXPECT_EQ(table->LibSupportQuery(1, 1), -1);
}

TEST_F(TasksTest, LibrarySupportStatusIsMappedFromTheKernelsAnswer) {
  Bind();
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {8, 7}, {9, 1}, {-4, 1}};
  for (auto [answer, status] : cases) {
    kernel.SetLibSupportStatus(answer);
    EXPECT_EQ(DkGetLibSupportStatus(2), status) << answer;
  }
  EXPECT_EQ(DkSetLibSupportOption2(true), 0);
  EXPECT_TRUE(DkIsLibSupportOption2());
  EXPECT_FALSE(DkIsLibSupportOption0());
  EXPECT_FALSE(DkIsLibSupportOption3());
}

TEST_F(TasksTest, ServicesAreCollectedWhenAProviderIsAnnounced) {
  Bind();
  NoServiceProvider nothing;
  ServiceProvider first;
  {
    ServiceProvider gone;
  }
  DkAnnounceServiceProvider();
  EXPECT_THAT(kernel.Requests(), ElementsAre(29));
  std::vector<DkService*> services{nullptr, nullptr};
  GetKernelServices(services);
  ASSERT_EQ(services.size(), 3u);
  EXPECT_STREQ(services[2]->GetServiceTypeId(), "test.service");
  const DkPluginCallbacks* table = kernel.PluginCallbacks(GetPluginId());
  ServiceProvider second;
  intptr_t written[1] = {0};
  EXPECT_EQ(table->GetServiceProviders(written, 1), 1);
  EXPECT_EQ(written[0], reinterpret_cast<intptr_t>(&first.service));
}

TEST_F(TasksTest, ContextQueriesAreSharedAndHandedBackOnce) {
  Bind();
  {
    DkContextQuery query = DkContextQuery::Create5(KernelContext::Create());
    DkContextQuery copy = query;
    DkContextQuery other = DkContextQuery::Create8(KernelContext::Create());
    other = copy;
    EXPECT_EQ(query.GetState(), 1);
    kernel.SetRunning(true);
    EXPECT_EQ(copy.GetState(), 2);
    std::vector<DkLocation> places;
    query.GetLocations(places);
    EXPECT_EQ(places.size(), 1u);
  }
  EXPECT_EQ(CountCalls("281 ReleaseContextQuery"), 2);
  kernel.InjectFailure(DK_KERNEL_ContextQueryLocations, 0);
  std::vector<DkLocation> none;
  DkContextQuery::Create3(KernelContext::Create()).GetLocations(none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(CountCalls("242 FreeLocationArray"), 1);
  ExpectNothingLentOutAtEnd();
}

}  // namespace
