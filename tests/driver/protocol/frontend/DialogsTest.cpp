// Progress bars, message boxes, file dialogs and named dialogs in the IDE mode,
// the Eclipse mode and neither, seen through what the framework and the dialog
// service recorded.
#include "driver/protocol/frontend/DfDialogs.h"
#include "driver/protocol/frontend/DfFileDialogs.h"
#include "driver/protocol/frontend/DfMessageBox.h"
#include "driver/protocol/frontend/DfProgressBar.h"
#include "driver/ui/trace/DbuTraceFind.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "tests/driver/protocol/frontend/FrontendTest.h"

#include <gmock/gmock.h>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DialogsTest : public FrontendTest {
protected:
  void SetUp() override {
    FrontendTest::SetUp();
    IfFileDialog::ClearHistory();
  }
};

TEST_F(DialogsTest, AFrontEndBarOpensWhenShownReportsTheCancelAndClosesWhenItGoes) {
  {
    DfProgressBar bar("Search", "", 0, 10, 2, 100, true, false);
    EXPECT_EQ(bar.FrontendBar(), -1);
    EXPECT_THAT(Journal(), IsEmpty());
    bar.Show();
    EXPECT_FALSE(bar.Set(4, false));
    dialogs.PressCancel();
    EXPECT_TRUE(bar.Set(5, false));
    EXPECT_TRUE(bar.UpdateAndCheck(6, "almost"));
  }
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService StartProgressBar 1 [Search]  (2, modal)",
                                     "QssDialogService SetProgressBarText 1 ", "QssDialogService SetProgressBarValue 1 4",
                                     "QssDialogService SetProgressBarText 1 ",
                                     "QssDialogService SetProgressBarValue 1 5 -> cancelled",
                                     "QssDialogService SetProgressBarText 1 almost",
                                     "QssDialogService SetProgressBarValue 1 6 -> cancelled",
                                     "QssDialogService CloseProgressBar 1"));
  EXPECT_THAT(dialogs.OpenBars(), IsEmpty());
}

TEST_F(DialogsTest, ABarThatWasNeverShownCallsNobody) {
  { DfProgressBar bar("Save", "", 0, 3, 2, 100, true, true); }
  { DfProgressBar bar("Save", "", 0, 3, 2, 100, true, false); }
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(DialogsTest, TheIdeShowsItsOwnBarAndTheFrontEndIsNeverCalled) {
  UseMode(UsingMode::Ide);
  DfProgressBar bar("Load", "file", 0, 10, 2, 100, false, false);
  EXPECT_FALSE(bar.Set(3, true));
  platform::orvikcore::PressProgressCancel();
  EXPECT_TRUE(bar.Set(4, false));
  EXPECT_EQ(bar.FrontendBar(), -1);
  EXPECT_THAT(Journal(), ElementsAre("IfProgressBar show [Load] file", "IfProgressBar 3 file", "IfProgressBar 4 file"));
}

TEST_F(DialogsTest, ABarWithoutADialogServiceShowsNothingAndIsNotCancelled) {
  platform::qvueservices::Detach();
  DfProgressBar bar("Load", "", 0, 10, 2, 100, false, false);
  bar.Show();
  EXPECT_FALSE(bar.Set(3, false));
  EXPECT_EQ(bar.FrontendBar(), -1);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(DialogsTest, OutsideBothFrontEndsABarShowsNothingEvenWithTheServicesThere) {
  UseMode(UsingMode::Batch);
  DfProgressBar bar("Load", "", 0, 10, 2, 100, false, false);
  bar.Show();
  EXPECT_FALSE(bar.Set(3, false));
  EXPECT_EQ(bar.FrontendBar(), -1);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(DialogsTest, MessageBoxesInEachMode) {
  IfDontAskMgr::Category category("trace.overflow", 1);
  UseMode(UsingMode::Ide);
  platform::ScriptAnswer(IDYES);
  EXPECT_EQ(DfMessageBox("Overwrite?", "Trace", kDfIconQuestion, kDfYesNo, &category), kDfResultYes);
  platform::ScriptAnswer(IDNO);
  EXPECT_EQ(DfMessageBox("Stop?", kDfIconWarning, kDfYesNoCancel), kDfResultNo);
  platform::ScriptAnswer(IDOK);
  EXPECT_EQ(DfMessageBox("Done", kDfIconNote, kDfOk), kDfResultOk);
  EXPECT_THAT(Journal(), ElementsAre("IfMessageBox [Trace] Overwrite? (0x4000024, don't ask again: trace.overflow) -> 6",
                                     "IfMessageBox [] Stop? (0x33) -> 7", "IfMessageBox [] Done (0x40) -> 1"));

  UseMode(UsingMode::Eclipse);
  platform::ScriptAnswer(kDfResultCancel);
  EXPECT_EQ(DfMessageBox("Overwrite?", "Trace", kDfIconQuestion, kDfOkCancel, &category), kDfResultCancel);
  EXPECT_EQ(DfMessageBox("Done", kDfIconInformation, kDfOk), kDfResultOk);
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService OpenMsgBox [Trace] Overwrite? (icon 1, kind 1, don't ask again: "
                                     "trace.overflow) -> 1",
                                     "QssDialogService OpenMsgBox [] Done (icon 0, kind 0) -> 0"));

  // Nobody to ask: the box counts as cancelled.
  UseMode(UsingMode::Batch);
  EXPECT_EQ(DfMessageBox("Overwrite?", "Trace", kDfIconQuestion, kDfYesNo), kDfResultCancel);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(DialogsTest, DialogResultsMapTheFourButtonsAndPassTheRestUnchanged) {
  const std::pair<int, int> cases[] = {{IDOK, 0},     {IDCANCEL, 1}, {IDYES, 2}, {IDNO, 3},
                                       {IDABORT, 3},  {IDRETRY, 4},  {IDIGNORE, 5}, {0, 0}, {-1, -1}};
  for (auto [id, result] : cases) EXPECT_EQ(DialogResultFromId(id), result) << id;
}

TEST_F(DialogsTest, TheIdeSaveDialogProposesTheFileInTheDirectory) {
  UseMode(UsingMode::Ide);
  struct Case {
    const char* file;
    const char* directory;
    const char* proposed;
  };
  const Case cases[] = {
      {"filter.txt", "", "filter.txt"},
      {"D:\\work\\filter.txt", "C:\\logs", "C:\\logs\\filter.txt"},
      {"filter.txt", "C:\\logs\\", "C:\\logs\\filter.txt"},
      {"D:/work/trace.log", "C:/logs/", "C:/logs/trace.log"},
  };
  for (const Case& c : cases) {
    IfFileDialog::ScriptAnswer(std::nullopt);
    GePath result(std::string("untouched"));
    EXPECT_FALSE(ShowFileSaveDialog("Save", GePath(std::string(c.file)), "txt", GePath(std::string(c.directory)),
                                    "Text|*.txt||", &result));
    EXPECT_EQ(result.Narrow(), "untouched");
    ASSERT_FALSE(IfFileDialog::History().empty());
    const IfFileDialog::Shown& shown = IfFileDialog::History().back();
    EXPECT_EQ(shown.defaultName, c.proposed);
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.defaultExtension, "txt");
    EXPECT_EQ(shown.flags, 0x8806u);
    EXPECT_EQ(shown.title, "Save");
  }

  IfFileDialog::ScriptAnswer("C:\\in\\prog.elf");
  GePath chosen;
  EXPECT_TRUE(ShowFileOpenDialog("Open", DfFileDialog::kOpenFile, DfFileDialog::kNoFlags,
                                 GePath(std::string("prog.elf")), "Programs|*.elf||", &chosen));
  EXPECT_EQ(chosen.Narrow(), "C:\\in\\prog.elf");
  const IfFileDialog::Shown& shown = IfFileDialog::History().back();
  EXPECT_TRUE(shown.open);
  EXPECT_EQ(shown.defaultName, "prog.elf");
  EXPECT_EQ(shown.defaultExtension, "");
  EXPECT_EQ(shown.flags, 0x1000u);
}

TEST_F(DialogsTest, TheFrontEndFileDialogsGetEveryArgument) {
  dialogs.ScriptFilePath(L"C:\\out\\trace.txt");
  dialogs.ScriptFilePath(std::nullopt);
  GePath chosen;
  EXPECT_TRUE(ShowFileSaveDialog("Save", GePath(std::string("trace.txt")), "txt", GePath(std::string("C:\\out")),
                                 "Text|*.txt||", &chosen));
  EXPECT_EQ(chosen.Narrow(), "C:\\out\\trace.txt");
  EXPECT_FALSE(ShowFileOpenDialog("Open", DfFileDialog::kOpenFolder, DfFileDialog::kAllowMultiple,
                                  GePath(std::string("C:\\in")), "All|*.*||", &chosen));
  EXPECT_EQ(chosen.Narrow(), "C:\\out\\trace.txt");
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService FileSaveDialog [Save] trace.txt in C:\\out (.txt, filter "
                                     "Text|*.txt||) -> C:\\out\\trace.txt",
                                     "QssDialogService FileOpenDialog [Open] C:\\in (operation 1, flags 1, filter "
                                     "All|*.*||) -> cancelled"));

  UseMode(UsingMode::Batch);
  dialogs.ScriptFilePath(L"C:\\never");
  EXPECT_FALSE(ShowFileSaveDialog("Save", GePath(), "txt", GePath(), "", &chosen));
  EXPECT_FALSE(ShowFileOpenDialog("Open", DfFileDialog::kOpenFile, DfFileDialog::kNoFlags, GePath(), "", &chosen));
  EXPECT_THAT(Journal(), IsEmpty());
  // Asked without a mode test, the front end answers all the same.
  EXPECT_TRUE(FrontendFileOpenDialog("Open", DfFileDialog::kOpenFile, DfFileDialog::kNoFlags, GePath(), "", &chosen));
  EXPECT_EQ(chosen.Narrow(), "C:\\never");
}

class CountingInvoker : public DfDlgInvoker {
public:
  explicit CountingInvoker(const std::string& name, int result) : DfDlgInvoker(name), result_(result) {}
  int Invoke(void* data) override {
    ++*static_cast<int*>(data);
    return result_;
  }

private:
  int result_;
};

TEST_F(DialogsTest, NamedDialogsGoToTheirLatestInvoker) {
  int data = 0;
  EXPECT_EQ(InvokeDlg("TEST_DIALOG", &data), 0);
  EXPECT_EQ(data, 0);
  {
    CountingInvoker first("TEST_DIALOG", 1);
    EXPECT_EQ(InvokeDlg("TEST_DIALOG", &data), 1);
    {
      CountingInvoker second("TEST_DIALOG", 3);
      EXPECT_EQ(FindDlgInvoker("TEST_DIALOG"), &second);
      EXPECT_EQ(InvokeDlg("TEST_DIALOG", &data), 3);
    }
    EXPECT_EQ(FindDlgInvoker("TEST_DIALOG"), nullptr);
  }
  EXPECT_EQ(data, 2);
}

TEST_F(DialogsTest, AFrontEndDialogReadsAndChangesTheTree) {
  dialogs.ScriptDialog("TRACE_FIND_DIALOG", [](IfPropertyTree& tree) {
    tree.AddChild(new IfPropertyTree("text", "main"));
    return 0;
  });
  IfPropertyTree tree("find", "");
  EXPECT_EQ(InvokeFrontendDialog("TRACE_FIND_DIALOG", &tree), 0);
  ASSERT_EQ(tree.GetChildren().size(), 1u);
  EXPECT_EQ(InvokeFrontendDialog("OTHER", &tree), 1);
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService InvokeDialog TRACE_FIND_DIALOG -> 0",
                                     "QssDialogService InvokeDialog OTHER -> 1"));
}

// The trace's find dialog in the Eclipse mode is the front end's: it gets the search as
// the tree's keys and the search comes back as the front end left them, with its result.
TEST_F(DialogsTest, TheTraceFindDialogRunsInTheFrontEndOnTheRecordsKeys) {
  std::vector<std::string> keys;
  dialogs.ScriptDialog("TRACE_FIND_DIALOG", [&keys](IfPropertyTree& tree) {
    for (IfPropertyTree* child : tree.GetChildren()) {
      std::string key, value;
      child->GetKeyVal(key, value);
      keys.push_back(key + "=" + value);
      if (key == "findWhat")
        child->SetKeyVal(key, "ret");
      if (key == "searchColumn")
        child->SetKeyVal(key, "2");
    }
    return 0;
  });
  DbuTraceFindDialogData data;
  data.findWhat = "ld";
  data.rangeEnd = 0x80ff;
  data.columns = {"#", "Cycles", "Trace"};
  data.searchHistory = {"ld"};
  TraceFindDialogHelper helper;
  EXPECT_EQ(helper.Invoke(&data), 0);
  EXPECT_THAT(keys, ElementsAre("findWhat=ld", "useRange=0", "rangeStart=0", "rangeEnd=33023", "textSearch=1",
                                "searchColumn=-1", "columnName=", "matchCase=0", "matchWord=0", "columns=LIST",
                                "searchHistory=LIST"));
  EXPECT_EQ(data.findWhat, "ret");
  EXPECT_EQ(data.searchColumn, 2);
  EXPECT_THAT(data.columns, ElementsAre("#", "Cycles", "Trace")) << "the lists are read back, not appended twice";
  EXPECT_THAT(data.searchHistory, ElementsAre("ld"));

  dialogs.ScriptDialog("TRACE_FIND_DIALOG", [](IfPropertyTree&) { return 1; });
  EXPECT_EQ(helper.Invoke(&data), 1) << "the front end's Cancel";
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService InvokeDialog TRACE_FIND_DIALOG -> 0",
                                     "QssDialogService InvokeDialog TRACE_FIND_DIALOG -> 1"));
}

}  // namespace
