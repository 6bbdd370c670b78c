// A break target that records what the registries place and take out ("add KIND@ADDR",
// "remove KIND@ADDR"), describes what it holds, and can refuse the Nth placement (with a
// chosen answer), the Nth removal or every resolution.
#pragma once

#include "driver/ui/breakpoints/DbpBreakTarget.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class BreakTargetFake final : public DbpBreakTarget {
public:
  int16_t DriverResolveLocation(BpRequest&) override { return resolveResult; }
  int16_t DriverAddBreakpoint(const BpRequest& request, uint32_t count) override {
    if (onAdd)
      onAdd();
    if (++adds == failAdd)
      return failAddAnswer;
    if (count != 1)
      return -1;
    log.push_back("add " + Name(request));
    links.push_back(request.link);
    placed.push_back({request.location, request.kind, "kind" + std::to_string(request.kind), "d"});
    return 0;
  }
  int16_t DriverRemoveBreakpoint(const BpRequest& request, uint32_t) override {
    if (++removes == failRemove)
      return 7;
    log.push_back("remove " + Name(request));
    auto it = std::find_if(placed.begin(), placed.end(), [&](const DbpPhysicalBreakpoint& p) {
      return p.location == request.location && p.kind == request.kind;
    });
    if (it != placed.end())
      placed.erase(it);
    return 0;
  }
  bool DriverSameBreakpoint(uint32_t a, uint32_t b) override { return a == b; }
  int16_t DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) override {
    if (describeFails)
      return -1;
    list = placed;
    return 0;
  }

  static std::string Name(const BpRequest& request) {
    char text[32];
    std::snprintf(text, sizeof text, "%u@%llx", request.kind,
                  static_cast<unsigned long long>(request.location.GetAddress()));
    return text;
  }

  std::vector<std::string> log;
  // The driver data of each placement, in order.
  std::vector<uintptr_t> links;
  std::vector<DbpPhysicalBreakpoint> placed;
  int adds = 0;
  int failAdd = 0;  // 1-based; 0 never fails
  int16_t failAddAnswer = -1;
  std::function<void()> onAdd;  // called before each placement
  int removes = 0;
  int failRemove = 0;  // answers 7
  int16_t resolveResult = 0;
  bool describeFails = false;
};
