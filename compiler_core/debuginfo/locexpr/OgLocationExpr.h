// Location expressions: where a variable lives, as a reference-counted tree of nodes that
// the debug-information writers encode and the list files print. Each node kind prints
// itself through a Printer, which carries the stream and the optional node numbering.
#pragma once

#include <map>
#include <ostream>

#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class OgLocationExpr : public GeRcObjectShare {
 public:
  class Printer;

  // The plain text form, for list files and dumps: no node numbers, outer precedence 0.
  void Print(std::ostream& stream) const;

 protected:
  friend class Printer;
  // Writes this node; outerPrecedence tells whether it needs parentheses.
  virtual void PrintNode(Printer& printer, int outerPrecedence) const = 0;
};

class OgLocationExpr::Printer {
 public:
  // With numbering on, every node is written after its number (in the order nodes are first
  // met, from 0) and "#", at precedence 14.
  Printer(std::ostream& stream, bool numberNodes) : stream_(stream), numberNodes_(numberNodes) {}

  // Holds a reference to node while it prints.
  void Print(const GeRcPtr<OgLocationExpr>& node, int outerPrecedence);
  std::ostream& Stream() { return stream_; }

 private:
  static constexpr int kNumberedPrecedence = 14;

  std::ostream& stream_;
  bool numberNodes_;
  std::map<const OgLocationExpr*, int> numbers_;
};
