// "Find in Trace" in the IDE's source editor: the context menu of every editor view
// offers it once the session started, the caret's line gives the code to look for while
// the trace holds rows, and the command lists the trace's rows at that code.
#include "driver/framework/DbuNavigation.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfTextEditor.h"
#include "tests/driver/ui/trace/TraceProgramFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kFindInTrace = 37450;

class TraceEditorTest : public TraceProgramTest {
protected:
  // "KIND COMMAND TEXT" per entry of the context menu at the caret.
  static std::vector<std::string> MenuAt(int32_t line, int32_t column) {
    IfEditorView& view = IfTextEditor::Instance().OpenDocument("places.c")->GetView();
    view.SetCaret(line, column);
    std::vector<std::string> texts;
    for (const IfEditorMenuEntry& entry : view.OpenContextMenu())
      texts.push_back(std::to_string(entry.kind) + " " + std::to_string(entry.command) + " " + entry.text);
    return texts;
  }
  static bool FindEnabled() {
    bool enabled = false;
    EXPECT_TRUE(IfUpdateGlobalCommand(kFindInTrace, enabled));
    return enabled;
  }

};

TEST_F(TraceEditorTest, TheEntryComesWithTheSessionAndIsEnabledOnlyAtCode) {
  EXPECT_THAT(MenuAt(7, 1), IsEmpty()) << "before event 7";
  EXPECT_FALSE(FindEnabled());
  DispatchKernelNotification(7);
  EXPECT_THAT(MenuAt(7, 1), ElementsAre("1 0 ", "0 37450 Find in Trace"));
  EXPECT_FALSE(FindEnabled()) << "the trace holds no rows";

  Run({0x80fb, 0x8103, 0x810b, 0x80fb, 0x8000});
  MenuAt(7, 1);
  EXPECT_TRUE(FindEnabled());
  ASSERT_TRUE(IfRouteGlobalCommand(kFindInTrace));
  EXPECT_THAT(FindResults(provider), ElementsAre(0, 1, 3));
  EXPECT_NE(IfDesktop::Instance().GetVisibleWindow("Find-In-Trace"), nullptr) << "hits open the list";

  EXPECT_THAT(MenuAt(1, 1), ElementsAre("1 0 ", "0 37450 Find in Trace"));
  EXPECT_FALSE(FindEnabled()) << "no code at the caret";

  // Code that never ran: the list is only cleared.
  MenuAt(11, 5);
  EXPECT_TRUE(FindEnabled());
  ASSERT_TRUE(IfRouteGlobalCommand(kFindInTrace));
  EXPECT_THAT(FindResults(provider), IsEmpty());

  // A file opened after the registration gets the entry too.
  IfTextEditor::Instance().CloseAll();
  MenuAt(8, 1);
  ASSERT_TRUE(IfRouteGlobalCommand(kFindInTrace));
  EXPECT_THAT(FindResults(provider), ElementsAre(2));

  DetachSimpleTraceProvider();
  EXPECT_THAT(MenuAt(7, 1), IsEmpty()) << "no trace, no entry";
}

}  // namespace
