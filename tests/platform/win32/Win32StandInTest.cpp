// The Win32 stand-in: library names, symbol look-up with stdcall decorations,
// module names and errors, message boxes with scripted answers, string resources, menus.
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Menu.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32Resources.h"

#include <gmock/gmock.h>

#include <cstring>
#include <iterator>

using testing::ElementsAre;
using testing::EndsWith;

namespace {

TEST(Win32Library, DllNamesStandForTheProjectsSharedObjects) {
  using platform::win32::SharedObjectName;
  EXPECT_EQ(SharedObjectName("tools\\emu.DLL"), "tools/libemu.so");
  EXPECT_EQ(SharedObjectName("/opt/x/libqvuesim.ENU.dll"), "/opt/x/libqvuesim.ENU.so");
  EXPECT_EQ(SharedObjectName("/opt/x/libplain.so"), "/opt/x/libplain.so");
  EXPECT_THAT(SharedObjectName("kernel.dll"), EndsWith("/libkernel.so")) << "found beside the stand-in";
  EXPECT_EQ(SharedObjectName("nowhere.dll"), "libnowhere.so");
}

TEST(Win32Library, LooksUpPlainAndStdcallDecoratedNames) {
  HMODULE module = LoadLibraryA("kernel.dll");
  ASSERT_NE(module, nullptr);
  FARPROC plain = GetProcAddress(module, "KernelApi_4");
  EXPECT_NE(plain, nullptr);
  EXPECT_EQ(GetProcAddress(module, "_KernelApi_4@0"), plain);
  const char* missing[] = {"_KernelApi_4@", "_KernelApi_4@x", "KernelApi_4@0", "_Nothing@8"};
  for (const char* name : missing) {
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  char path[MAX_PATH];
  EXPECT_GT(GetModuleFileNameA(module, path, sizeof path), 0u);
  EXPECT_THAT(path, EndsWith("/libkernel.so"));
  EXPECT_EQ(GetModuleFileNameA(module, path, 5), 5u) << "a cut name answers the buffer size";
  EXPECT_EQ(std::strlen(path), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(Win32Library, ModuleHandleByNameFindsOnlyLoadedLibraries) {
  EXPECT_EQ(GetModuleHandleA("nowhere.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  HMODULE module = LoadLibraryA("kernel.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA("kernel.dll"), module);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(Win32Library, FailedLoadLeavesASystemText) {
  EXPECT_EQ(LoadLibraryA("/nonexistent/missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  char* text = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                                ERROR_MOD_NOT_FOUND, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  ASSERT_GT(length, 0u);
  EXPECT_STREQ(text, "The specified module could not be found.");
  LocalFree(text);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 4242, 0, nullptr, 0, nullptr), 0u);
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1000)));
}

TEST(Win32Library, ModuleOfAnAddressKnowsItsFile) {
  HMODULE self = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&LoadLibraryA), &self));
  char path[MAX_PATH];
  GetModuleFileNameA(self, path, sizeof path);
  EXPECT_THAT(path, EndsWith("/libplatform_win32.so"));
  static const int inThisProgram = 0;
  EXPECT_EQ(GetModuleHandleA(nullptr), platform::win32::ModuleOfAddress(&inThisProgram));
}

TEST(Win32MessageBox, OneButtonNeedsNoScriptAndChoicesTakeTheScript) {
  platform::JournalTake();
  EXPECT_EQ(MessageBoxA(nullptr, "two\nlines", "Caption", MB_OK | MB_ICONSTOP), IDOK);
  platform::ScriptAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Caption", MB_YESNO), IDNO);
  EXPECT_THAT(platform::JournalTake(), ElementsAre("MessageBoxA [Caption] two\\nlines (0x10) -> 1",
                                                   "MessageBoxA [Caption] Save? (0x4) -> 7"));
}

TEST(Win32MessageBoxDeathTest, ChoiceWithoutAScriptEndsTheProcess) {
  platform::ClearScriptedAnswers();
  EXPECT_EXIT(MessageBoxA(nullptr, "Retry?", "Caption", MB_RETRYCANCEL), testing::ExitedWithCode(70),
              "no scripted answer for MessageBoxA \\[Caption\\] Retry\\?");
}

const Win32StringResource kStrings[] = {{7, "seven"}, {8, "a longer text"}};
const platform::win32::StringTableRegistration strings(kStrings, static_cast<int>(std::size(kStrings)));

TEST(Win32Resources, StringsAreCutToTheBufferAndMissingOnesAnswerZero) {
  char narrow[6];
  wchar_t wide[32];
  EXPECT_EQ(LoadStringA(strings.Module(), 7, narrow, sizeof narrow), 5);
  EXPECT_STREQ(narrow, "seven");
  EXPECT_EQ(LoadStringA(strings.Module(), 8, narrow, sizeof narrow), 5);
  EXPECT_STREQ(narrow, "a lon");
  EXPECT_EQ(LoadStringW(strings.Module(), 8, wide, 32), 13);
  EXPECT_STREQ(wide, L"a longer text");
  EXPECT_EQ(LoadStringA(strings.Module(), 9, narrow, sizeof narrow), 0);
  EXPECT_EQ(LoadStringA(nullptr, 7, narrow, sizeof narrow), 0);
}

TEST(Win32Resources, AModuleMayHoldSeveralTablesSearchedInOrder) {
  static const Win32StringResource first[] = {{1, "first one"}, {2, "first two"}};
  static const Win32StringResource second[] = {{2, "second two"}, {3, "second three"}};
  HMODULE module = reinterpret_cast<HMODULE>(0x4000);
  platform::win32::RegisterStringTable(module, first, 2);
  platform::win32::RegisterStringTable(module, second, 2);
  platform::win32::RegisterStringTable(module, first, 2);
  EXPECT_STREQ(platform::win32::FindStringResource(module, 2), "first two");
  EXPECT_STREQ(platform::win32::FindStringResource(module, 3), "second three");
  platform::win32::WithdrawStringTable(module, first);
  EXPECT_EQ(platform::win32::FindStringResource(module, 1), nullptr) << "registered twice, withdrawn once";
  EXPECT_STREQ(platform::win32::FindStringResource(module, 2), "second two");
  platform::win32::WithdrawStringTable(module);
  EXPECT_EQ(platform::win32::FindStringResource(module, 3), nullptr);
}

TEST(Win32Menu, PopupsBelongToTheirBarAndReadBackInOrder) {
  const int before = platform::win32::LiveMenuCount();
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  EXPECT_TRUE(AppendMenuA(popup, MF_STRING, 37432, "System Configuration..."));
  EXPECT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 0, "ignored"));
  EXPECT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<uintptr_t>(popup), "Peripherals"));
  EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, 12345, "not a menu"));
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(popup, 0), 37432u);
  EXPECT_EQ(GetMenuItemID(popup, 1), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(popup, 2), static_cast<UINT>(-1));
  const auto items = platform::win32::MenuItems(popup);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "System Configuration...");
  EXPECT_EQ(items[1].text, "");
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(platform::win32::LiveMenuCount(), before) << "the popup goes with its bar";
  EXPECT_FALSE(DestroyMenu(popup));
  EXPECT_EQ(GetMenuItemCount(popup), -1);
}

// The user's choice comes from the script by item text; what is not offered, or not
// choosable, closes the menu with no choice, and every menu shown is in the journal.
TEST(Win32Menu, APopupMenuAnswersOnlyAScriptedChoiceItOffers) {
  platform::win32::ClearPopupChoices();
  platform::JournalTake();
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 1, "OFF");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING | MF_GRAYED, 2, "Grey");
  AppendMenuA(popup, MF_STRING, 3, "ON");
  constexpr UINT kFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
  for (const char* choice : {"ON", "Grey", "on", "OFF"}) platform::win32::ScriptPopupChoice(choice);
  EXPECT_EQ(TrackPopupMenu(popup, kFlags, 4, 9, 0, nullptr, nullptr), 3);
  EXPECT_EQ(TrackPopupMenu(popup, kFlags, 4, 9, 0, nullptr, nullptr), 0) << "a greyed item cannot be chosen";
  EXPECT_EQ(TrackPopupMenu(popup, kFlags, 4, 9, 0, nullptr, nullptr), 0) << "texts match exactly";
  EXPECT_EQ(platform::win32::ClearPopupChoices(), 1u) << "one choice left for a later menu";
  EXPECT_EQ(TrackPopupMenu(popup, kFlags, 4, 9, 0, nullptr, nullptr), 0) << "no script: the user closed it";
  EXPECT_EQ(TrackPopupMenu(nullptr, kFlags, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(platform::JournalTake(), (std::vector<std::string>{
                                         "TrackPopupMenu at 4,9 [OFF|-|Grey|ON] \"ON\" -> 3",
                                         "TrackPopupMenu at 4,9 [OFF|-|Grey|ON] \"Grey\" not offered -> 0",
                                         "TrackPopupMenu at 4,9 [OFF|-|Grey|ON] \"on\" not offered -> 0",
                                         "TrackPopupMenu at 4,9 [OFF|-|Grey|ON] closed -> 0",
                                     }));
  DestroyMenu(popup);
}

// A submenu's item is chosen through the submenus' texts; the submenu itself, or a path
// that leaves the menus, chooses nothing.
TEST(Win32Menu, ASubmenuItemIsChosenThroughItsPath) {
  using platform::win32::ScriptPopupPath;
  platform::win32::ClearPopupChoices();
  platform::JournalTake();
  HMENU popup = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  AppendMenuA(inner, MF_STRING, 7, "Data...");
  AppendMenuA(popup, MF_STRING, 1, "Delete");
  AppendMenuA(popup, MF_POPUP, reinterpret_cast<uintptr_t>(inner), "New");
  constexpr UINT kFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
  ScriptPopupPath({"New", "Data..."});
  ScriptPopupPath({"New"});
  ScriptPopupPath({"Delete", "Data..."});
  ScriptPopupPath({"New", "Data...", "More"});
  EXPECT_EQ(TrackPopupMenu(popup, kFlags, 0, 0, 0, nullptr, nullptr), 7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TrackPopupMenu(popup, kFlags, 0, 0, 0, nullptr, nullptr), 0) << i;
  const std::vector<std::string> journal = platform::JournalTake();
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0], "TrackPopupMenu at 0,0 [Delete|New] \"New > Data...\" -> 7");
  EXPECT_EQ(journal[1], "TrackPopupMenu at 0,0 [Delete|New] \"New\" not offered -> 0");
  DestroyMenu(popup);
}

TEST(Win32Screen, TheVirtualScreenSpansEveryMonitorAndThePrimaryIsTheFirst) {
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920);
  platform::win32::SetMonitors({{0, 0, 1600, 900}, {-1280, -200, 0, 824}, {1600, 0, 2400, 600}});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 900);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3680);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1100);
  EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 17);
  platform::win32::SetMonitors({});
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920) << "no monitors leaves the primary";
}

}  // namespace
