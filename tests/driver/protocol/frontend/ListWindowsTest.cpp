// List windows registered once and shown in either front end: as a window of the
// IDE's desktop, or as a list-window service that the front end reaches through
// the kernel's service list.
#include "driver/protocol/frontend/DbgListWindows.h"
#include "platform/qvueservices/QssListWindowServices.h"
#include "tests/driver/protocol/frontend/FrontendTest.h"

#include <gmock/gmock.h>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;

namespace {

class Rows : public IfListModel2, public IfFlatListModel, public IfTreeListModel {
public:
  Rows(bool flat, bool tree) : flat_(flat), tree_(tree) {}
  IfFlatListModel* GetFlatListModel() override { return flat_ ? this : nullptr; }
  IfTreeListModel* GetTreeListModel() override { return tree_ ? this : nullptr; }
  int GetColumnCount() override { return 2; }
  int GetRowCount() override { return 3; }
  std::wstring GetCellText(int row, int column) override { return Cell(row, column); }
  int GetChildCount(int64_t parent) override { return parent == -1 ? 3 : 0; }
  int64_t GetChild(int64_t, int index) override { return index; }
  std::wstring GetCellText(int64_t row, int column) override { return Cell(static_cast<int>(row), column); }

private:
  static std::wstring Cell(int row, int column) { return std::to_wstring(row) + L"," + std::to_wstring(column); }
  bool flat_;
  bool tree_;
};

class Models : public IfListModelFactory {
public:
  Models(std::string name, bool flat = true, bool tree = false) : name_(std::move(name)), flat_(flat), tree_(tree) {}
  std::string GetWindowName() override { return name_; }
  std::wstring GetDisplayName() override { return L"Caption of " + std::wstring(name_.begin(), name_.end()); }
  IfListModel2* CreateModel() override {
    ++made;
    return new Rows(flat_, tree_);
  }
  int made = 0;

private:
  std::string name_;
  bool flat_;
  bool tree_;
};

// Model factories live as long as the library, as the windows' own do.
class ListWindowsTest : public FrontendTest {
protected:
  DkService* ServiceOf(const std::string& name) {
    DkAnnounceServiceProvider();
    std::vector<DkService*> services;
    GetKernelServices(services);
    for (DkService* service : services)
      if (service && service->GetServiceTypeId() == ListWindowServiceTypeId(name)) return service;
    return nullptr;
  }
};

TEST_F(ListWindowsTest, IdentifiersAreBuiltFromTheWindowName) {
  EXPECT_EQ(ListWindowServiceTypeId("DRIVER_DATA_LOG"), "com.zrn.qvue.listwindow.DRIVER_DATA_LOG.service");
  EXPECT_EQ(ListWindowProviderId("DRIVER_DATA_LOG"), "com.zrn.qvue.listwindow.DRIVER_DATA_LOG.service.provider");
  EXPECT_EQ(ListWindowViewId("DRIVER_DATA_LOG"), "com.zrn.ide.debugger.listwindow.ui.DRIVER_DATA_LOG.view");
}

TEST_F(ListWindowsTest, TheFrontEndGetsOneServiceMadeOnDemand) {
  static Models models("DRIVER_DATA_LOG");
  RegisterListWindow(&models, nullptr);
  EXPECT_EQ(models.made, 0);
  auto* service = dynamic_cast<QssFlatListWindowService*>(ServiceOf("DRIVER_DATA_LOG"));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(ServiceOf("DRIVER_DATA_LOG"), service);
  EXPECT_EQ(models.made, 1);
  EXPECT_STREQ(service->GetProviderId(), "com.zrn.qvue.listwindow.DRIVER_DATA_LOG.service.provider");
  EXPECT_EQ(service->DisplayName(), L"Caption of DRIVER_DATA_LOG");
  EXPECT_EQ(service->Handler(), nullptr);
  EXPECT_EQ(service->Model()->GetRowCount(), 3);
  EXPECT_EQ(service->Model()->GetCellText(2, 1), L"2,1");

  std::unique_ptr<IfListModel2> model(CreateListModel("DRIVER_DATA_LOG"));
  EXPECT_NE(model, nullptr);
  EXPECT_EQ(CreateListModel("DRIVER_DATA"), nullptr);

  ShowListWindow("DRIVER_DATA_LOG");
  EXPECT_THAT(Journal(), ElementsAre("QssDialogService DisplayView com.zrn.ide.debugger.listwindow.ui.DRIVER_DATA_LOG.view"));
}

TEST_F(ListWindowsTest, ATreeFaceMakesATreeServiceAndAModelWithoutFacesNone) {
  static Models tree("TREE_WINDOW", true, true);
  static Models none("FACELESS_WINDOW", false, false);
  RegisterListWindow(&tree, nullptr);
  RegisterListWindow(&none, nullptr);
  auto* service = dynamic_cast<QssTreeListWindowService*>(ServiceOf("TREE_WINDOW"));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Model()->GetChildCount(-1), 3);
  EXPECT_EQ(ServiceOf("FACELESS_WINDOW"), nullptr);
}

TEST_F(ListWindowsTest, RegisteringANameAgainReplacesItsEntries) {
  static Models first("SAMPLES");
  static Models second("SAMPLES");
  RegisterListWindow(&first, nullptr);
  RegisterListWindow(&second, nullptr);
  delete CreateListModel("SAMPLES");
  EXPECT_EQ(first.made, 0);
  EXPECT_EQ(second.made, 1);
}

TEST_F(ListWindowsTest, TheIdeMakesItsOwnWindowsAndKeepsNoModelFactory) {
  UseMode(UsingMode::Ide);
  static Models models("IDE_ONLY_WINDOW");
  std::vector<std::string> names{"IDE_ONLY_WINDOW", "OTHER"};
  RegisterListWindow(&models, &names);
  EXPECT_EQ(CreateListModel("IDE_ONLY_WINDOW"), nullptr);
  EXPECT_EQ(GetListWindow("IDE_ONLY_WINDOW"), nullptr);

  ShowListWindow("IDE_ONLY_WINDOW");
  IfListWindow2* window = GetVisibleListWindow("IDE_ONLY_WINDOW");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetListWindow("IDE_ONLY_WINDOW"), window);
  IfListModel2* model = GetVisibleListModel("IDE_ONLY_WINDOW");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetFlatListModel()->GetCellText(0, 1), L"0,1");
  IfDesktop::Instance().HideWindow("IDE_ONLY_WINDOW");
  EXPECT_EQ(GetVisibleListModel("IDE_ONLY_WINDOW"), nullptr);
  EXPECT_EQ(GetListModel("IDE_ONLY_WINDOW"), model);
  EXPECT_THAT(Journal(), ElementsAre("IfMakeListWindowFactory IDE_ONLY_WINDOW",
                                     "IfDesktop::CreateWnd IDE_ONLY_WINDOW shown"));
  IfDesktop::Instance().CloseAll();
}

}  // namespace
