// The simulator family's pages whose location is copied as typed: the location-only page,
// the immediate page (the access and the action) and the log page (condition, message and
// task restriction); the last two show the hardware family's pages of those kinds.
#pragma once

#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbpPage.h"
#include "platform/mfc/CView.h"

#include <cstdint>
#include <string>

namespace Dbp {

class BpLocOnlyPage final : public BpPage {
public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kLocation = 11632;

  BpLocOnlyPage();
  void LoadFromDescriptor(LocOnlyDescriptor& descriptor) { location_ = descriptor.location; }
  bool StoreToDescriptor(LocOnlyDescriptor& descriptor) {
    descriptor.location = location_;
    return true;
  }

protected:
  void DoDataExchange(CDataExchange* exchange) override;
};

class BpDataImmPage final : public BpPage {
public:
  static const CRuntimeClass kRuntimeClass;

  BpDataImmPage();
  const AFX_MSGMAP* GetMessageMap() const override;
  void LoadFromDescriptor(DataImmDescriptor& descriptor);
  bool StoreToDescriptor(DataImmDescriptor& descriptor);

protected:
  void DoDataExchange(CDataExchange* exchange) override;

private:
  LRESULT OnHelp();

  // 0 read, 1 write: the radio buttons in their order.
  int access_ = 0;
  std::string action_;
};

class BpLogPage final : public BpPage {
public:
  static const CRuntimeClass kRuntimeClass;

  BpLogPage();
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;
  void LoadFromDescriptor(LogDescriptor& descriptor);
  bool StoreToDescriptor(LogDescriptor& descriptor);

protected:
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void OnTask(UINT id);
  LRESULT OnHelp();

  std::string condition_;
  // 0 the condition is true, 1 its value changed.
  int conditionKind_ = 0;
  std::string message_;
  int macroStyle_ = 0;
  bool taskSpecific_ = false;
  uint32_t task_ = 0;
};

}  // namespace Dbp
