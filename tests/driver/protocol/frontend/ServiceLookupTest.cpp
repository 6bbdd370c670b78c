// Finding the front end's services in the kernel's list, and the groups that
// look them up once.
#include "tests/driver/protocol/frontend/FrontendTest.h"

namespace {

class Named : public DkService {
public:
  explicit Named(const char* id) : id_(id) {}
  const char* GetServiceTypeId() override { return id_; }
  const char* GetProviderId() override { return "test"; }

private:
  const char* id_;
};

intptr_t Handle(DkService* service) { return reinterpret_cast<intptr_t>(service); }

class ServiceLookupTest : public FrontendTest {};

TEST_F(ServiceLookupTest, TheFirstServiceWithTheIdentifierWinsAndMustBeOfTheAskedKind) {
  Named impostor(kFrontendServiceId);
  Named other("com.zrn.qvue.other.service");
  platform::qvueservices::Detach();
  kernel.AddHostService(Handle(&other));
  kernel.AddHostService(Handle(&impostor));
  platform::qvueservices::Attach();

  QssFrontendService* found = &frontend;
  EXPECT_TRUE(FindFrontendService(found, kFrontendServiceId));
  EXPECT_EQ(found, nullptr);
  QssDialogService* dialog = nullptr;
  EXPECT_TRUE(FindDialogService(dialog, kDialogServiceId));
  EXPECT_EQ(dialog, &dialogs);

  // Identifiers compare byte for byte.
  found = &frontend;
  EXPECT_FALSE(FindFrontendService(found, "com.zrn.qvue.Frontend.service"));
  EXPECT_FALSE(FindFrontendService(found, "com.zrn.qvue.frontend.servic"));
  EXPECT_EQ(found, &frontend);

  kernel.RemoveHostService(Handle(&impostor));
  EXPECT_TRUE(FindFrontendService(found, kFrontendServiceId));
  EXPECT_EQ(found, &frontend);
}

TEST_F(ServiceLookupTest, AGroupLooksOnceAndKeepsWhatItFound) {
  platform::qvueservices::Detach();
  const FrontendServicePair& early = EnsureFrontendServices(FrontendGroup::ProgressBars);
  EXPECT_EQ(early.frontend, nullptr);
  EXPECT_EQ(early.dialogs, nullptr);

  platform::qvueservices::Attach();
  EXPECT_EQ(EnsureFrontendServices(FrontendGroup::ProgressBars).frontend, nullptr);
  const FrontendServicePair& late = EnsureFrontendServices(FrontendGroup::MessageBoxes);
  EXPECT_EQ(late.frontend, &frontend);
  EXPECT_EQ(late.dialogs, &dialogs);

  platform::qvueservices::Detach();
  EXPECT_EQ(EnsureFrontendServices(FrontendGroup::MessageBoxes).dialogs, &dialogs);
}

}  // namespace
