// A driver bound to the kernel with the debugger services library loaded: the
// front-end and dialog services are in the kernel's list, the groups have not
// looked for them yet, and the journal, trace and script start empty.
#pragma once

#include "driver/protocol/eclipse/DbgFrontendServices.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <string>
#include <vector>

class FrontendTest : public FrameworkTest {
protected:
  void SetUp() override;
  void TearDown() override;
  void UseMode(platform::orvikcore::UsingMode mode) { platform::orvikcore::SetUsingMode(mode); }
  // The journal lines since the last call.
  std::vector<std::string> Journal();

  QssFrontendService& frontend = *QssFrontendService::GetFrontendService();
  QssDialogService& dialogs = *QssDialogService::GetDialogService();
};
