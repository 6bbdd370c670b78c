// The hardware family's categories and category set on the test program: accepted break
// types, access from the break type, the set's slots, the records saved under
// "Debug"/"Breakpoints" and read back, unknown saved categories, the simple code kind's
// folder rule and the display form of a source location.
#include "driver/framework/SourcePosition.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/IdeFolders.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A category of another family, whose breakpoints the saved settings leave out.
class ForeignCategory final : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "FOREIGN"; }
  std::string GetDisplayName() override { return "Foreign"; }
  bool SupportsBreakType(int32_t) override { return true; }
  // Refuses to delete, so a test that makes a breakpoint of this category has to delete the object
  // itself.
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }
};

class ForeignBreakpoint final : public DkUserBreakpointBase {
public:
  bool PrepareDelete() override { return true; }
  std::string GetText(bool) override { return "foreign"; }
  bool IsEnabled() override { return true; }
  bool SetEnabled(bool) override { return true; }
};

// Works on the category set and its saved form. Tests make categories by number from 0 to 6, fill
// them directly or through descriptors, and compare the kernel's list or the stored records under
// "Debug". Storage is shared between tests and one of them leaves it switched off, so SetUp always
// ends with it available.
class DbuCategoriesTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    IfPersistentStorage::SetAvailable(false);
    IfPersistentStorage::SetAvailable(true);
    LowLevelBreakRegistry().SetTarget(&fake);
  }
  void TearDown() override {
    DestroyAllDbuCategories();
    kernel.Notify(12);
    LowLevelBreakRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }
  IfPersistentStorage& Storage() { return *IfPersistentStorage::Open("Debug"); }
  // The names and texts of every breakpoint the kernel lists, in its order.
  std::vector<std::string> Listed() {
    std::vector<std::string> texts;
    // One string carries the category's name, the settings shown in the text and the enabled
    // state, such as "STD_SIMPLE_CODE Simple Code @ main (off)", so comparing two lists checks all
    // three at once.
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      texts.push_back(breakpoint->GetCategory()->GetName() + " " + breakpoint->GetText(false) +
                      (breakpoint->IsEnabled() ? "" : " (off)"));
    return texts;
  }

  BreakTargetFake fake;
};

TEST_F(DbuCategoriesTest, BreakTypesAccessAndIcons) {
  ASSERT_TRUE(CreateDbuCategory(2, 0, 1));
  ASSERT_TRUE(CreateDbuCategory(3, 0, 0));
  Dbu::DataBpCategory& data = *Dbu::DataBpCategory::Instance();
  Dbu::ImmBpCategory& immediate = *Dbu::ImmBpCategory::Instance();
  // The data category takes the types 2, 3 and 4. The immediate one answers no to all five,
  // although it still makes a breakpoint when asked directly, as the loop after this one does.
  const std::pair<int32_t, bool> dataTypes[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
  for (const auto& [type, accepted] : dataTypes) {
    EXPECT_EQ(data.SupportsBreakType(type), accepted) << type;
    EXPECT_FALSE(immediate.SupportsBreakType(type)) << type;
  }
  // Break type, then the access it gives a data and an immediate breakpoint. For data, 1 is read,
  // 2 write and 3 both. Type 1, which the data category does not accept, falls back to both there
  // and to 0 for the immediate kind, as type 4 does.
  const std::tuple<int32_t, int32_t, int32_t> accesses[] = {{1, 3, 0}, {2, 1, 1}, {3, 2, 2}, {4, 3, 0}};
  for (const auto& [type, dataAccess, immAccess] : accesses) {
    const DkUle at = MakeUle("x", true, 1);
    EXPECT_EQ(dynamic_cast<Dbu::DataBreakpoint*>(data.CreateBreakpoint(at, type))->access, dataAccess) << type;
    EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpoint*>(immediate.CreateBreakpoint(at, type))->access, immAccess) << type;
  }
  EXPECT_STREQ(data.GetIconName(), "DEFAULT");
  EXPECT_STREQ(immediate.GetDisabledIconName(), "DEFAULT");
  EXPECT_EQ(data.GetDisplayName(), "Data");
}

TEST_F(DbuCategoriesTest, TheSetMakesEachTypeOnce) {
  ASSERT_TRUE(CreateDbuCategory(0, 1, 0));
  Dbu::CodeBpCategory* first = Dbu::CodeBpCategory::Instance();
  // Asking again succeeds but changes nothing: the instance stays the same and keeps the size
  // capability from the first call, although this one passes 0 for it.
  EXPECT_TRUE(CreateDbuCategory(0, 0, 0));
  EXPECT_EQ(Dbu::CodeBpCategory::Instance(), first);
  EXPECT_TRUE(Dbu::CodeBpCategory::HasSize()) << "the first one's capability";
  // The types end at 6, so 7 is refused both here and when destroying. Destroying a valid type
  // that was never made counts as done.
  EXPECT_FALSE(CreateDbuCategory(7, 0, 0));
  EXPECT_TRUE(DestroyDbuCategory(4)) << "never made";
  EXPECT_FALSE(DestroyDbuCategory(7));
  first->CreateBreakpoint(MakeUle("bump", false, 1), kBreakCode);
  // The category takes its breakpoints with it, leaving the kernel's list empty.
  EXPECT_TRUE(DestroyDbuCategory(0));
  EXPECT_EQ(Dbu::CodeBpCategory::Instance(), nullptr);
  EXPECT_TRUE(ListAllBreakpoints().empty());
}

TEST_F(DbuCategoriesTest, SavedBreakpointsComeBackWithTheirSettings) {
  for (int32_t type = 0; type < 7; ++type)
    CreateDbuCategory(type, 0, 0);
  // Started before the descriptors are applied, so each enabled breakpoint is placed at once.
  kernel.Notify(7);
  ForeignCategory foreign;
  auto* other = new ForeignBreakpoint;
  // Attaching puts it in the kernel's list beside the family's own, where the save has to pass it
  // over.
  other->Attach(foreign);

  Dbu::CodeBreakpointDescr code;
  code.location = "bump";
  code.condition.SetExpression("x == 3", 0);
  code.condition.SetSkipCount(2);
  code.action.SetExpression("x = 1");
  code.taskSpecific = true;
  code.task = 5;
  ASSERT_TRUE(code.Apply());
  Dbu::DataBreakpointDescr data;
  data.location = "x";
  data.access = 2;
  data.enabled = false;
  ASSERT_TRUE(data.Apply());
  Dbu::TraceBreakpointDescr logged;
  logged.location = "bump";
  logged.message = "m";
  logged.macroStyle = true;
  ASSERT_TRUE(logged.Apply());
  Dbu::TraceStopBreakpointDescr stop;
  stop.location = "main";
  ASSERT_TRUE(stop.Apply());
  ASSERT_TRUE(DbuBreakpointsSave());
  // Deleted before the list is taken, because it will not come back from storage and would make
  // the comparison below fail. It also has to go before its category leaves scope.
  delete other;
  const std::vector<std::string> before = Listed();
  int64_t count = 0;
  ASSERT_TRUE(Storage().ReadNumber("Breakpoints", "Count", count));
  EXPECT_EQ(count, 4) << "the foreign breakpoint is not saved";
  // Records are numbered from 0 without gaps, so four of them end at Bp3 and the foreign
  // breakpoint leaves no hole.
  EXPECT_TRUE(Storage().HasKey("Breakpoints", "Bp3"));
  EXPECT_FALSE(Storage().HasKey("Breakpoints", "Bp4"));

  // Everything is destroyed and made again, so what the load brings back can come from storage
  // alone.
  DestroyAllDbuCategories();
  for (int32_t type = 0; type < 7; ++type)
    CreateDbuCategory(type, 0, 0);
  fake.log.clear();
  ASSERT_TRUE(DbuBreakpointsLoad());
  EXPECT_EQ(Listed(), before);
  // The second break is the trace stop on main.
  EXPECT_EQ(fake.log.size(), 2u) << "code and log share bump's break; the disabled data one is not placed";
  const auto* loaded = dynamic_cast<Dbu::CodeBreakpoint*>(ListCategoryBreakpoints(Dbu::CodeBpCategory::Instance())[0]);
  ASSERT_NE(loaded, nullptr);
  // The task is read from the object itself, as the compared texts need not show it.
  EXPECT_EQ(const_cast<Dbu::CodeBreakpoint*>(loaded)->GetTask(), 5);
}

TEST_F(DbuCategoriesTest, AnUnknownSavedCategoryIsReportedAndTheNextIsRead) {
  CreateDbuCategory(1, 0, 0);
  IfPerOStream unknown;
  // A record starts with its category's name, followed by the location and the enabled flag. Every
  // record has its own key, so one that cannot be understood does not disturb the reading of the
  // next.
  unknown << std::string("STD_CODE2") << std::string("bump") << true;
  IfPerOStream known;
  known << std::string("STD_SIMPLE_CODE") << std::string("main") << false;
  Storage().WriteStream("Breakpoints", "Bp0", unknown);
  Storage().WriteStream("Breakpoints", "Bp1", known);
  // The count promises one record more than was written, and the load still answers true.
  Storage().WriteNumber("Breakpoints", "Count", 3);
  EXPECT_TRUE(DbuBreakpointsLoad());
  EXPECT_THAT(log, testing::Contains(HasSubstr(
                       "Discarded breakpoint of type STD_CODE2, unknown to the current driver.")));
  EXPECT_THAT(Listed(), ElementsAre("STD_SIMPLE_CODE Simple Code @ main (off)"));
  // Without storage both directions fail, and neither answers true for having done nothing.
  IfPersistentStorage::SetAvailable(false);
  EXPECT_FALSE(DbuBreakpointsLoad());
  EXPECT_FALSE(DbuBreakpointsSave());
}

TEST_F(DbuCategoriesTest, RecordsOfAnotherKindAreRefused) {
  CreateDbuCategory(0, 0, 0);
  CreateDbuCategory(2, 0, 0);
  CreateDbuCategory(5, 0, 0);
  CreateDbuCategory(6, 0, 0);
  DkUleUserBreakpointBase* data = Dbu::DataBpCategory::Instance()->CreateBreakpoint(MakeUle("x", true, 1), 4);
  DkUleUserBreakpointBase* start = Dbu::TraceStartBpCategory::Instance()->CreateBreakpoint(MakeUle("main", false, 1), 1);
  IfPerOStream stream;
  // A category writes and describes only breakpoints whose record it shares. Code and data differ,
  // so saving answers false and no descriptor is made.
  EXPECT_FALSE(Dbu::CodeBpCategory::Instance()->SaveBreakpoint(stream, data));
  EXPECT_EQ(Dbu::CodeBpCategory::Instance()->CreateDescriptor(data), nullptr);
  EXPECT_TRUE(Dbu::TraceStopBpCategory::Instance()->SaveBreakpoint(stream, start)) << "the trigger kinds share records";
  // Sharing the record layout is not enough for a descriptor: the stop category still refuses a
  // start breakpoint, which its own category accepts.
  EXPECT_EQ(Dbu::TraceStopBpCategory::Instance()->CreateDescriptor(start), nullptr);
  EXPECT_NE(Dbu::TraceStartBpCategory::Instance()->CreateDescriptor(start), nullptr);
}

TEST_F(DbuCategoriesTest, ASimpleCodeFileUnderBothFoldersTakesTheLongerOne) {
  CreateDbuCategory(1, 0, 0);
  IdeFolders ide;
  const struct {
    const char* project;
    const char* toolkit;
    const char* saved;
  } cases[] = {
      {"/work", "/work/kit", "$TOOLKIT_DIR$/src/main.c:7:3"},
      {"/work/kit", "/work", "$PROJ_DIR$/src/main.c:7:3"},
      {"/work/kit", "/work/kit", "$PROJ_DIR$/src/main.c:7:3"},
      {"/work/abc", "/work/kit", "$TOOLKIT_DIR$/src/main.c:7:3"},
      {"/opt", "/usr", "/work/kit/src/main.c:7:3"},
  };
  for (const auto& c : cases) {
    ide.folders = {{"$PROJ_DIR$", c.project}, {"$TOOLKIT_DIR$", c.toolkit}};
    auto* simple = Dbu::SimpleCodeBpCategory::Instance()->CreateBreakpoint(
        DkSourceUle(SourcePosition("/work/kit/src/main.c", 7, 3)), kBreakCode);
    IfPerOStream stream;
    ASSERT_TRUE(Dbu::SimpleCodeBpCategory::Instance()->SaveBreakpoint(stream, dynamic_cast<DkUserBreakpointBase*>(simple)));
    IfPerIStream read(stream.Words());
    std::string text;
    // The location is the first thing SaveBreakpoint writes; the category name that opens a stored
    // record is not part of its output.
    read >> text;
    EXPECT_EQ(text, c.saved) << c.project << " " << c.toolkit;
  }
}

// Runs on the same set-up under a suite name of its own.
class DbuDisplayTest : public DbuCategoriesTest {};

TEST_F(DbuDisplayTest, ASourceLocationShowsItsFileNameLineAndColumn) {
  // The folders are cut off for both kinds of separator, and a column of 0 is still shown. Text in
  // the colon form is parsed and shown the same way, while text that is no location comes back
  // unchanged.
  EXPECT_EQ(LocationDisplayText(DkSourceUle(SourcePosition("C:\\work\\src\\main.c", 7, 3))), "main.c:7.3");
  EXPECT_EQ(LocationDisplayText(DkSourceUle(SourcePosition("/src/places.c", 11, 0))), "places.c:11.0");
  EXPECT_EQ(LocationDisplayText(MakeUle("bump", false, 1)), "bump");
  EXPECT_EQ(LocationDisplayText(std::string("places.c:7:2")), "places.c:7.2");
  EXPECT_EQ(LocationDisplayText(std::string("x ==")), "x ==");
}

TEST_F(DbuDisplayTest, ASessionStartThatCannotPlaceABreakpointSaysSoOnce) {
  CreateDbuCategory(0, 0, 0);
  auto* first = Dbu::CodeBpCategory::Instance()->CreateBreakpoint(MakeUle("bump", false, 1), kBreakCode);
  auto* second = Dbu::CodeBpCategory::Instance()->CreateBreakpoint(MakeUle("main", false, 1), kBreakCode);
  // Both are enabled before the session, so nothing is placed until event 7 tries the two in turn.
  dynamic_cast<DkUserBreakpointBase*>(first)->SetEnabled(true);
  dynamic_cast<DkUserBreakpointBase*>(second)->SetEnabled(true);
  // The first attempt fails and the second goes in. The hook runs for both, but only the
  // successful add is logged, hence two flags and one log entry.
  fake.failAdd = 1;
  std::vector<bool> startedAtAdd;
  fake.onAdd = [&startedAtAdd] { startedAtAdd.push_back(IsSessionStarted()); };
  // Emptied here so that the boxes counted below come from the session start alone.
  platform::JournalTake();
  kernel.Notify(7);
  EXPECT_TRUE(IsSessionStarted());
  EXPECT_THAT(startedAtAdd, ElementsAre(true, true)) << "the flag is set before the breakpoints go in";
  EXPECT_EQ(fake.log.size(), 1u);
  const auto boxes = platform::JournalTake();
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [](const std::string& line) {
                            return line.find("One or more breakpoints could not be set") != std::string::npos;
                          }),
            1);
}

}  // namespace
