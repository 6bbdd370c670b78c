// A switch table owns its jump-table label: replacing or dropping it frees the old one.
#include "compiler_core/lowlevel/EbkSwitchTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EbkSwitchTable, OwnsTheLabelAttachedLast) {
  EbkSwitchPlacement placement;
  placement.kind = 1;
  EbkSwitchNode node(std::make_unique<EbkSwitchTable>(EbkSwitchDescription{}, placement, nullptr));
  EXPECT_EQ(node.Table()->Label(), nullptr);
  auto* first = new EbkLabel(0);
  node.SetTableLabel(first);
  EXPECT_EQ(node.Table()->Label(), first);
  EXPECT_EQ(first->Flags() & EbkLabel::kJumpTable, EbkLabel::kJumpTable);
  auto* second = new EbkLabel(7);
  node.Table()->SetLabel(second);  // the first is freed (checked under the sanitizers)
  EXPECT_EQ(node.Table()->Label()->Value(), 7u);
  node.Table()->SetLabel(nullptr);
  EXPECT_EQ(node.Table()->Label(), nullptr);
  EXPECT_EQ(node.Table()->Kind(), 1u);
}

}  // namespace
