// What a driver library has registered by name once it is loaded, and how the
// registries treat a second registration under a name.
#include "driver/ui/loadtime/DbpBreakpointRegistries.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/protocol/frontend/DfDialogs.h"
#include "driver/ui/trace/DbuTraceFind.h"
#include "platform/mfc/CPropertySheet.h"
#include "platform/mfc/DialogTemplate.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>

namespace {

// The test registers nothing itself: whatever it finds was registered as the library was loaded.
// The class name is compared too, so two factories registered under each other's names would be
// noticed.
TEST(LoadTimeTest, EveryBreakpointCategoryAndDescriptorIsRegisteredUnderItsName) {
  const std::pair<const char*, const char*> categories[] = {
      {"zrn_std_breakpoint_code_size", "Dbp::CodeWithSizeCategory"},
      {"zrn_std_breakpoint_code_nosize", "Dbp::CodeWithoutSizeCategory"},
      {"zrn_std_breakpoint_simple_code", "Dbp::SimpleCodeCategory"},
      {"zrn_std_breakpoint_trace_start", "Dbp::TraceStartCategory"},
      {"zrn_std_breakpoint_trace_stop", "Dbp::TraceStopCategory"},
      {"zrn_std_breakpoint_data_size", "Dbp::DataWithSizeCategory"},
      {"zrn_std_breakpoint_data_nosize", "Dbp::DataWithoutSizeCategory"},
      {"zrn_std_breakpoint_data_imm", "Dbp::DataImmCategory"},
      {"zrn_std_breakpoint_log", "Dbp::LogCategory"},
      {"zrn_std_breakpoint_data_log", "Dbp::DataLogCategory"},
  };
  for (auto [name, cls] : categories) {
    Dbp::BreakpointCategoryFactoryBase* factory = Dbp::FindBreakpointCategoryFactory(name);
    // The pointer is used on the next line, so a missing name has to end the test here.
    ASSERT_NE(factory, nullptr) << name;
    EXPECT_STREQ(factory->CategoryClass(), cls);
  }
  const std::pair<const char*, const char*> descriptors[] = {
      {"LOC_ONLY_DESCRIPTOR", "Dbp::LocOnlyDescriptor"},
      {"LOC_ETC_SIZE_DESCRIPTOR", "Dbp::LocEtcWithSizeDescriptor"},
      {"LOC_ETC_NOSIZE_DESCRIPTOR", "Dbp::LocEtcWithoutSizeDescriptor"},
      {"DATA_LOC_ETC_SIZE_DESCRIPTOR", "Dbp::DataLocEtcWithSizeDescriptor"},
      {"DATA_LOC_ETC_NOSIZE_DESCRIPTOR", "Dbp::DataLocEtcWithoutSizeDescriptor"},
      {"DATA_IMM_DESCRIPTOR", "Dbp::DataImmDescriptor"},
      {"LOG_DESCRIPTOR", "Dbp::LogDescriptor"},
      {"DATA_LOG_DESCRIPTOR", "Dbp::DataLogDescriptor"},
  };
  for (auto [name, cls] : descriptors) {
    Dbp::Descriptor2PageBase* page = Dbp::FindPageFactory(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_STREQ(page->DescriptorClass(), cls);
    // The factory's own key must equal the name it is found under.
    EXPECT_EQ(page->Key(), name);
  }
  // Lookups take whole names only: the beginning of a registered name finds nothing.
  EXPECT_EQ(Dbp::FindBreakpointCategoryFactory("zrn_std_breakpoint_code"), nullptr);
  EXPECT_EQ(Dbp::FindPageFactory("LOC_ONLY"), nullptr);
  EXPECT_STREQ(Dbp::kDataImmCategoryName, "zrn_std_breakpoint_data_imm");
}

// The kinds with and without a size share one page template, for code as well as for data, so
// eight kinds lead to six templates.
TEST(LoadTimeTest, EachDescriptorKindMakesItsPage) {
  const std::pair<const char*, const char*> kinds[] = {
      {"LOC_ONLY_DESCRIPTOR", "IDD_BPU_LOC_ONLY_BP"},     {"LOC_ETC_SIZE_DESCRIPTOR", "IDD_BPU_CODE_BP"},
      {"LOC_ETC_NOSIZE_DESCRIPTOR", "IDD_BPU_CODE_BP"},    {"DATA_LOC_ETC_SIZE_DESCRIPTOR", "IDD_BPU_DATA_BP"},
      {"DATA_LOC_ETC_NOSIZE_DESCRIPTOR", "IDD_BPU_DATA_BP"}, {"DATA_IMM_DESCRIPTOR", "IDD_BPU_IMM_BP"},
      {"LOG_DESCRIPTOR", "IDD_BPU_TRACE_BP"},              {"DATA_LOG_DESCRIPTOR", "IDD_BPU_DATA_LOG_BP"},
  };
  for (auto [kind, pageTemplate] : kinds) {
    Dbp::Descriptor2PageBase* factory = Dbp::FindPageFactory(kind);
    ASSERT_NE(factory, nullptr) << kind;
    // Of another kind (none): the page comes unloaded, and nothing is stored.
    std::unique_ptr<CPropertyPage> page(factory->CreatePage(nullptr));
    ASSERT_NE(page, nullptr) << kind;
    EXPECT_EQ(page->TemplateName(), pageTemplate) << kind;
    // A page knows its template by name alone, so this also checks that a dialog template with
    // that name exists.
    EXPECT_NE(platform::mfc::FindDialogTemplate(pageTemplate), nullptr) << kind;
    // With no descriptor to store into, the answer is false.
    EXPECT_FALSE(factory->StorePage(nullptr)) << kind;
  }
}

// Outside the IDE and the front end nobody answers it: the search goes on as it was.
TEST(LoadTimeTest, TheTraceFindDialogIsRegisteredByName) {
  ASSERT_NE(FindDlgInvoker("TRACE_FIND_DIALOG"), nullptr);
  DbuTraceFindDialogData data;
  data.findWhat = "ld";
  // The answer 0 means that nobody handled the dialog, and the text to find must come back
  // unchanged.
  EXPECT_EQ(InvokeDlg("TRACE_FIND_DIALOG", &data), 0);
  EXPECT_EQ(data.findWhat, "ld");
}

// A descriptor kind known only to this test. It has the two names the page factory needs and no
// page class, so a factory can be made and found for it while making a page throws.
struct TestDescriptor {
  static constexpr const char* kClassName = "TestDescriptor";
  static constexpr const char* kName = "TEST_DESCRIPTOR";
};

TEST(LoadTimeTest, AFirstCategoryFactoryStaysWhileLaterPagesAndManagersReplace) {
  // Factories stay registered for the library's life.
  static Dbp::BreakpointCategoryFactory<Dbp::CodeWithSizeCategory> first;
  // Both are static because the registry goes on holding the pointer after the test has returned.
  static Dbp::BreakpointCategoryFactory<Dbp::CodeWithSizeCategory> second;
  Dbp::RegisterBreakpointCategoryFactory(&first, "test_category");
  // The second registration is ignored and the first factory keeps the name. Pages and managers
  // below work the other way round: the newest one takes the name.
  Dbp::RegisterBreakpointCategoryFactory(&second, "test_category");
  EXPECT_EQ(Dbp::FindBreakpointCategoryFactory("test_category"), &first);

  // Pages register themselves when they are made and leave when they are destroyed, so a scope is
  // enough to control how long the later one lasts.
  Dbp::Descr2Page<TestDescriptor> earlier;
  {
    Dbp::Descr2Page<TestDescriptor> later;
    EXPECT_EQ(Dbp::FindPageFactory("TEST_DESCRIPTOR"), &later);
    EXPECT_THROW(later.CreatePage(nullptr), std::logic_error) << "a kind without a page class";
  }
  // A page that goes takes its name along, so no lookup finds a page that is gone.
  EXPECT_EQ(Dbp::FindPageFactory("TEST_DESCRIPTOR"), nullptr);

  // Managers follow the same rule as pages. While both exist the later one is found, and after it
  // goes the name is empty although the earlier one is still alive.
  DbuLogFeatureManager early("TEST_FEATURE", "Early");
  {
    DbuLogFeatureManager later("TEST_FEATURE", "Later");
    EXPECT_EQ(FindFeatureManager("TEST_FEATURE"), &later);
  }
  EXPECT_EQ(FindFeatureManager("TEST_FEATURE"), nullptr);
}

// These managers have to exist before any window asks for them, since a client that is enabled
// without a manager gets false and its request is lost.
TEST(LoadTimeTest, TheLogsFeatureManagersExistFromLoad) {
  const std::pair<const char*, const char*> features[] = {
      {"INTERRUPT_LOGS", "Interrupt Logs"}, {"POWER_LOGS", "Power Logs"},     {"EVENT_LOGS", "Event Logs"},
      {"DATA_LOGS", "Data Logs"},           {"DATA_SAMPLES", "Data Samples"},
  };
  for (auto [feature, description] : features) {
    DbuFeatureManager* manager = FindFeatureManager(feature);
    ASSERT_NE(manager, nullptr) << feature;
    EXPECT_EQ(manager->GetDescription(), description);
    // Being registered does not switch a feature on: it stays inactive until a client enables it.
    EXPECT_FALSE(manager->IsActive());
  }
  // No manager for the instruction counts is made at load, so a lookup finds none here.
  EXPECT_EQ(FindFeatureManager("INSTRUCTION_COUNT"), nullptr);
}

}  // namespace
