// Set-up shared by the front-end service tests.
#include "tests/driver/protocol/frontend/FrontendTest.h"

#include "platform/orvikcore/IfProgressBar.h"
#include "platform/win32/CallJournal.h"

void FrontendTest::SetUp() {
  FrameworkTest::SetUp();
  Bind();
  platform::qvueservices::Attach();
  // The driver opens the module before any test reaches into it.
  ASSERT_NE(EclipseFrontend(), nullptr);
  ForgetFrontendServices();
  dialogs.Reset();
  frontend.TakeOutgoing();
  platform::qvueservices::TakeTrace();
  platform::orvikcore::ReleaseProgressCancel();
  UseMode(platform::orvikcore::UsingMode::Eclipse);
}

void FrontendTest::TearDown() {
  EXPECT_FALSE(platform::NextScriptedAnswer()) << "a scripted answer was not used";
  FrameworkTest::TearDown();
}

std::vector<std::string> FrontendTest::Journal() { return platform::JournalTake(); }
