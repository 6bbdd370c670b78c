// A function's variable table with a frame allocator, its function information, and blocks of
// frame bytes with as many real uses as a test asks for.
#pragma once

#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/frame/CgFrameLayout.h"
#include "compiler_core/codegen/frame/CgFrameStorageAllocator.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <memory>
#include <vector>

class FrameFixture : public CodegenConsoleFixture {
 protected:
  explicit FrameFixture(int32_t autoLayoutMode = 3)
      : table(new CgVariableTab(0, true, false, autoLayoutMode)),
        maker(std::make_unique<CgCvmMaker>(nullptr, *table, near_memory)),
        frame(new CgFrameStorageAllocator(1, target)) {
    RegisterBeMessages();
    table->AddAllocator(frame);
  }
  ~FrameFixture() override {
    nodes.clear();  // the trees leave the locations' users before the table goes
    maker.reset();
    if (!info) delete table;
    info.reset();
  }

  // A frame variable of `size` bytes at `alignment`, used `uses` times.
  CgVariableLocation* Auto(uint32_t size, uint32_t alignment = 1, uint32_t uses = 1) {
    CgVariableLocation* location = table->TemporaryLocation(size, alignment);
    location->SetAllocator(frame);
    for (uint32_t i = 0; i < uses; ++i) nodes.emplace_back(maker->MakeQuitExpr(location->Type(), maker->MakeLoadOf(*location)));
    return location;
  }
  // `later` interferes with `earlier` (the later index is a member of the earlier one's set).
  static void Interfere(CgVariableLocation& earlier, CgVariableLocation& later) {
    SmallBitSet set = earlier.Interference();
    set.Insert(uint32_t(later.Number() - earlier.Number() - 1));
    earlier.SetInterference(set);
  }
  // Made on the first call; the information then owns the table.
  CgFunctionInfo& Info(bool forceNew = true) {
    if (info) return *info;
    CgFunctionInfo::Fields fields;
    fields.table = table;
    fields.forceNewLayout = forceNew;
    fields.frameLayoutMaker = CgMakeFrameLayout;
    info = std::make_unique<CgFunctionInfo>(std::move(fields));
    return *info;
  }
  // The location's two offsets, {frame pointer, CFA}.
  static std::pair<int32_t, int32_t> OffsetsOf(const CgVariableLocation& location) {
    std::pair<int32_t, int32_t> offsets{INT32_MIN, INT32_MIN};
    location.FramePointerOffset(offsets.first);
    location.CfaOffset(offsets.second);
    return offsets;
  }

  RecordingInterface target;
  CgVariableTab* table;  // owned by the function information once it is made
  std::unique_ptr<CgFunctionInfo> info;
  std::unique_ptr<CgCvmMaker> maker;
  CgFrameStorageAllocator* frame;
  std::vector<std::unique_ptr<CgCvm>> nodes;
};
