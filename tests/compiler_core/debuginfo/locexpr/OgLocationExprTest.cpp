// Printing a location expression: the plain form, the reference held while printing, and
// node numbering.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "compiler_core/debuginfo/locexpr/OgLocationExpr.h"

namespace {

// A node that only prints; what it would compare or visit plays no part here.
class PrintOnly : public OgLocationExpr {
 public:
  void Accept(OgLocationExprVisitor&) const override {}
  bool Equals(const OgLocationExpr&) const override { return false; }
  NodeKind Kind() const override { return kCode; }
  bool Less(const OgLocationExpr&) const override { return false; }
};

// A leaf that records how it was printed.
class Leaf : public PrintOnly {
 public:
  explicit Leaf(std::string name) : name_(std::move(name)) {}
  mutable bool sharedWhilePrinting = false;

 protected:
  void PrintNode(Printer& printer, int outerPrecedence) const override {
    sharedWhilePrinting = IsShared();
    printer.Stream() << name_ << "@" << outerPrecedence;
  }

 private:
  std::string name_;
};

class Sum : public PrintOnly {
 public:
  Sum(OgLocationExpr* a, OgLocationExpr* b) : a_(a), b_(b) {}

 protected:
  void PrintNode(Printer& printer, int) const override {
    printer.Stream() << "(";
    printer.Print(a_, 4);
    printer.Stream() << "+";
    printer.Print(b_, 4);
    printer.Stream() << ")";
  }

 private:
  GeRcPtr<OgLocationExpr> a_, b_;
};

TEST(OgLocationExpr, PrintsPlainAndHoldsAReference) {
  Leaf* leaf = new Leaf("r");
  GeRcPtr<OgLocationExpr> held(leaf);
  std::ostringstream out;
  held->Print(out);
  EXPECT_EQ(out.str(), "r@0");
  EXPECT_TRUE(leaf->sharedWhilePrinting);
  EXPECT_FALSE(held->IsShared()) << "the printing reference is released";
}

TEST(OgLocationExpr, NumbersNodesInTheOrderFirstMet) {
  GeRcPtr<OgLocationExpr> shared(new Leaf("x"));
  GeRcPtr<OgLocationExpr> sum(new Sum(shared.Get(), shared.Get()));
  std::ostringstream numbered;
  OgLocationExpr::Printer printer(numbered, true);
  printer.Print(sum, 0);
  EXPECT_EQ(numbered.str(), "0#(1#x@14+1#x@14)");

  std::ostringstream plain;
  sum->Print(plain);
  EXPECT_EQ(plain.str(), "(x@4+x@4)");
}

}  // namespace
