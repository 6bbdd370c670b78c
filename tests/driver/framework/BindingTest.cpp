// Binding to the host's kernel: the version check with its reports, the
// registration of the callback table, library mode, and kernel plug-ins loaded
// by path in every form a library can come in.
#include "driver/framework/DcDynamicLibHelper.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernel.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::string Plugin(const char* name) { return std::string(TEST_PLUGIN_DIR) + "/lib" + name + ".so"; }

class BindingTest : public FrameworkTest {};

TEST_F(BindingTest, HostTableIsAcceptedAtExactly411OrAnyHigherMajor) {
  const struct {
    int32_t major, minor;
    int32_t result;
    const char* report;
  } cases[] = {
      {4, 11, 0, ""},
      {4, 12, 0xFFF3, "the minor API version differs.\nExpected version: 11\nFound version: 12"},
      {4, 10, 0xFFF3, "the minor API version differs.\nExpected version: 11\nFound version: 10"},
      {5, 0, 0, ""},
      {3, 11, 0xFFF3, "the major API version differs.\nExpected version: 4\nFound version: 3"},
  };
  for (const auto& c : cases) {
    SetUp();
    kernel.SetVersion(c.major, c.minor);
    testing::internal::CaptureStderr();
    int32_t result = BindKernelTable(kernel.Table());
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result) << c.major << "." << c.minor;
    if (*c.report) {
      EXPECT_THAT(report, HasSubstr("API version mismatch: The library \"kernel.dll\" does not fit: "));
      EXPECT_THAT(report, HasSubstr(c.report));
      EXPECT_THAT(report, HasSubstr("Entry: KernelApi_4"));
      EXPECT_THAT(kernel.Plugins(), IsEmpty()) << "a refused table must not be registered with";
      EXPECT_EQ(GetKernelBinding().Table(), nullptr) << "no kernel call may follow a failed binding";
    } else {
      EXPECT_EQ(report, "");
      ASSERT_EQ(kernel.Plugins().size(), 1u);
      EXPECT_EQ(GetPluginId(), kernel.Plugins()[0].id);
    }
  }
}

TEST_F(BindingTest, VersionReportGoesToAMessageBoxInGuiMode) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Gui);
  kernel.SetVersion(4, 12);
  EXPECT_EQ(BindKernelTable(kernel.Table()), 0xFFF3);
  std::vector<std::string> journal = platform::JournalTake();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_THAT(journal[0], HasSubstr("MessageBoxA [API version mismatch] The library \"kernel.dll\""));
  EXPECT_THAT(journal[0], HasSubstr("(0x0) -> 1"));
}

TEST_F(BindingTest, RegistrationAnswerOfTheKernelIsPassedOnZeroExtended) {
  kernel.InjectFailure(DK_KERNEL_RegisterPlugin, -7);
  EXPECT_EQ(BindKernelTable(kernel.Table()), 0xFFF9);
  EXPECT_EQ(BindKernelTable(nullptr), 0xFFFF);
}

TEST_F(BindingTest, LibraryModeLoadsInitialisesAndRegistersWithTheKernelLibrary) {
  ASSERT_EQ(BindKernelLibrary("kernel.dll"), 0);
  EXPECT_TRUE(kernel.Initialised());
  EXPECT_EQ(kernel.Plugins().size(), 1u);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShutdownKernel(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(kernel.Initialised());
  EXPECT_THAT(kernel.Requests(), ElementsAre(12));
  GetKernelBinding().UnloadLibrary();
}

TEST_F(BindingTest, LibraryModeRefusesALibraryOfAnotherMinorVersionAndUnloadsIt) {
  kernel.SetVersion(4, 12);
  testing::internal::CaptureStderr();
  EXPECT_EQ(BindKernelLibrary("kernel.dll"), -13);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(GetKernelBinding().IsLoaded());
  EXPECT_FALSE(kernel.Initialised());
}

TEST_F(BindingTest, KernelPluginIsLoadedOnceAndUnloadedWithItsRequests) {
  Bind();
  std::string path = Plugin("testplugin_good");
  EXPECT_EQ(LoadKernelPlugin(path.c_str()), 0);
  EXPECT_EQ(LoadKernelPlugin(path.c_str()), 0);
  EXPECT_THAT(kernel.Requests(), ElementsAre(25, 900, 26)) << "a second load must not initialise again";
  EXPECT_EQ(UnloadKernelPlugin(path.c_str()), 0);
  EXPECT_EQ(UnloadKernelPlugin(path.c_str()), -1);
  EXPECT_THAT(kernel.Requests(), ElementsAre(25, 900, 26, 27, 901, 28));
}

TEST_F(BindingTest, FailedPluginLoadsLeaveNoTraceAndPostNoCompletion) {
  Bind();
  const struct {
    std::string path;
    int16_t result;
    const char* report;
  } cases[] = {
      {Plugin("testplugin_missing"), -10, "The specified module could not be found."},
      {Plugin("testplugin_noentry"), -11, "Missing library entry: The entry \"PluginApi_3\" was not found in"},
      {Plugin("testplugin_nulltable"), -10, "the entry \"PluginApi_3\" answered no function table"},
      {Plugin("testplugin_nullversion"), -10,
       "the entry \"GetMajorVersion\" of the function table of \"PluginApi_3\" is null"},
      {Plugin("testplugin_newer"), -13, "the major API version differs.\nExpected version: 0\nFound version: 1"},
  };
  for (const auto& c : cases) {
    kernel.Reset();
    Bind();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadKernelPlugin(c.path.c_str()), c.result) << c.path;
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(report, HasSubstr(c.report)) << c.path;
    EXPECT_FALSE(IsKernelPluginLoaded(c.path.c_str()));
    EXPECT_THAT(kernel.Requests(), ElementsAre(25)) << c.path;
  }
  EXPECT_EQ(UnloadKernelPlugin(Plugin("testplugin_noentry").c_str()), -1);
}

TEST_F(BindingTest, MissingLibraryIsReportedWithTheSystemText) {
  Bind();
  std::string path = Plugin("testplugin_missing");
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadKernelPlugin(path.c_str()), -10);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Cannot load library: \"" + path + "\": The specified module could not be found.\n");
}

TEST_F(BindingTest, SecondLoadOnALoadedHolderKeepsTheFirstTable) {
  Bind();
  DkPlugin plugin;
  ASSERT_EQ(plugin.Load(Plugin("testplugin_good").c_str(), "PluginApi_3"), 0);
  const void* first = plugin.FunctionTable();
  EXPECT_EQ(plugin.Load(Plugin("testplugin_newer").c_str(), "OtherEntry"), 0);
  EXPECT_EQ(plugin.FunctionTable(), first);
  EXPECT_EQ(plugin.Load("", "PluginApi_3"), -1);
  EXPECT_EQ(plugin.Load(nullptr, "PluginApi_3"), -1);
}

}  // namespace
