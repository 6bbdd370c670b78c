// Interning of call-frame cells and their printed forms.
#include "compiler_core/debuginfo/BtCellPool.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"

#include <gtest/gtest.h>

namespace {

// Cells are interned, so equal requests give the same pointer and cells can be compared by
// address. Each part of a request counts: kind, frame or resource, offset and width.
TEST(BtCellPool, EqualRequestsAnswerOneCell) {
  BtCellFixture f;
  EXPECT_EQ(f.pool.ResourceCell(f.a), f.A);
  EXPECT_EQ(f.A->size, 8);
  EXPECT_EQ(f.pool.FrameCell(f.cfa, 2, 8), f.F(2));
  EXPECT_NE(f.pool.FrameCell(f.cfa, 2, 16), f.F(2));
  EXPECT_NE(f.F(3), f.F(2));
  EXPECT_EQ(f.pool.FrameAddress(f.cfa, -2), f.pool.FrameAddress(f.cfa, -2));
  // The address of a frame offset is a value, the cell at that offset a place, so equal numbers do
  // not make them one cell.
  EXPECT_NE(f.pool.FrameAddress(f.cfa, 2), f.F(2));
  EXPECT_EQ(f.pool.Void(), f.pool.Void());

  const BtCell* plusTwo = f.pool.ResourceOffset(f.sp, 2);
  EXPECT_EQ(f.pool.ResourceOffset(f.sp, 2), plusTwo);
  EXPECT_NE(f.pool.ResourceOffset(f.sp, 3), plusTwo);
  EXPECT_EQ(plusTwo->base, f.SP);
  EXPECT_NE(f.pool.ResourceOffset(f.a, 2), plusTwo);

  OgLocationExprRef literal = OgLocationExpr::MakeLiteral(7);
  // The two literals are separate objects with the same content. The pool must compare what
  // expressions say, not which object they are.
  EXPECT_EQ(f.pool.ExpressionValue(OgLocationExpr::MakeLiteral(7)), f.pool.ExpressionValue(literal));
  EXPECT_NE(f.pool.ExpressionValue(OgLocationExpr::MakeLiteral(8)), f.pool.ExpressionValue(literal));
  EXPECT_NE(f.pool.ExpressionLocation(literal, 8), f.pool.ExpressionValue(literal));
}

// The exception to interning: each request makes a new cell, even for the same width. Two hidden
// values can thus never share one cell by accident.
TEST(BtCellPool, HideoutsAreNumberedInTurn) {
  BtCellFixture f;
  const BtCell* first = f.pool.Hideout(8);
  const BtCell* second = f.pool.Hideout(8);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->number, first->number + 1);
  EXPECT_TRUE(first->IsLocation());
}

TEST(BtCellPool, KindsTellPlacesFromValues) {
  BtCellFixture f;
  EXPECT_TRUE(f.A->IsLocation() && !f.A->IsValue());
  EXPECT_TRUE(f.F(1)->IsLocation());
  EXPECT_TRUE(f.pool.FrameAddress(f.cfa, 1)->IsValue());
  EXPECT_TRUE(f.pool.ResourceOffset(f.sp, 1)->IsValue());
  EXPECT_TRUE(f.pool.Void()->IsValue());
}

TEST(BtCell, PrintedForms) {
  BtCellFixture f;
  OgLocationExprRef literal = OgLocationExpr::MakeLiteral(7);
  EXPECT_EQ(Printed(*f.A), "A");
  // The resources do not share one bit size, so a frame cell shows its own.
  EXPECT_EQ(Printed(*f.F(-2)), "[-2]:8");
  // Numbering starts at 0 in a fresh pool. Another hideout requested earlier in this test would
  // change the printed name.
  EXPECT_EQ(Printed(*f.pool.Hideout(8)), "Hideout_0");
  EXPECT_EQ(Printed(*f.pool.ExpressionLocation(literal, 8)), "@(7)");
  EXPECT_EQ(Printed(*f.pool.ExpressionValue(literal)), "7");
  EXPECT_EQ(Printed(*f.pool.Void()), "void");
  EXPECT_EQ(Printed(*f.pool.ResourceOffset(f.sp, 2)), "SP + 2");
}

// Builds its own names table because the fixture's 16-bit SP would make every frame cell print its
// width. With only 8-bit resources, a width is shown just where it differs from 8.
TEST(BtCell, FrameCellsOfSharedWidthAndFramesAmongSeveral) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = names.AddResource("A", 8);
  OgCfiResourceRef b = names.AddResource("B", 8);
  OgCfiFrameRef first = names.AddStackFrame(a, 3);
  BtCellPool pool;
  EXPECT_EQ(Printed(*pool.FrameCell(first, 1, 8)), "[1]");
  EXPECT_EQ(Printed(*pool.FrameCell(first, 1, 16)), "[1]:16");
  // From here on the table holds two frames, so a bare [1] would be ambiguous and the frame's name
  // is printed in front. The checks above have to run before this line.
  OgCfiFrameRef second = names.AddStackFrame(b, 3);
  EXPECT_EQ(Printed(*pool.FrameCell(second, 1, 8)), second.Name() + "[1]");
  EXPECT_EQ(Printed(*pool.FrameAddress(second, 4)), second.Name() + "+4");
}

}  // namespace
