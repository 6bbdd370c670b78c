// The MFC resource chain: the current resource module first, then the extension
// modules in the order they joined, then the main program.
#include "platform/mfc/AfxModule.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Resources.h"

#include <gtest/gtest.h>

namespace {

// Registers three string tables under different module handles with overlapping ids, so the text
// found for an id shows which module answered. FakeModule makes the handles, which serve only to
// tell modules apart: FakeModule(2) is 0x2000. The tables and the resource handle outlast the
// test's locals, so its last lines take them back.
HMODULE FakeModule(int n) { return reinterpret_cast<HMODULE>(0x1000 * n); }

TEST(ResourceChain, SearchesCurrentModuleThenExtensionsThenProgram) {
  static const Win32StringResource first[] = {{1, "first"}, {2, "first two"}};
  static const Win32StringResource second[] = {{2, "second two"}, {3, "second three"}};
  static const Win32StringResource program[] = {{3, "program three"}, {4, "program four"}};
  platform::win32::RegisterStringTable(FakeModule(1), first, 2);
  platform::win32::RegisterStringTable(FakeModule(2), second, 2);
  platform::win32::RegisterStringTable(GetModuleHandleA(nullptr), program, 2);
  AFX_EXTENSION_MODULE extension;
  ASSERT_TRUE(AfxInitExtensionModule(extension, FakeModule(2)));
  AfxSetResourceHandle(FakeModule(1));
  {
    // The extension stays in the chain only while this object lives, so the end of the block
    // removes it.
    CDynLinkLibrary library(extension);
    const struct {
      UINT id;
      // Ids 2 and 3 each stand in two tables and settle the order between them; id 5 is in none,
      // so LoadString must fail.
      const char* text;
    } cases[] = {{1, "first"}, {2, "first two"}, {3, "second three"}, {4, "program four"}, {5, ""}};
    for (const auto& c : cases) {
      CString text;
      EXPECT_EQ(bool(text.LoadString(c.id)), *c.text != 0);
      EXPECT_EQ(text.Str(), c.text);
    }
  }
  CString text;
  ASSERT_TRUE(text.LoadString(3));
  EXPECT_EQ(text.Str(), "program three") << "a destroyed extension leaves the chain";
  AfxSetResourceHandle(nullptr);
  AfxTermExtensionModule(extension);
  for (int n : {1, 2}) platform::win32::WithdrawStringTable(FakeModule(n));
  platform::win32::WithdrawStringTable(GetModuleHandleA(nullptr));
}

}  // namespace
