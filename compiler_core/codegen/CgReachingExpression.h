// What a common-subexpression node part asks of the live range it belongs to: the expression
// a read would evaluate, and the registration of parts and of copies made of them.
#pragma once

class BeCvm;
class CgCseCvmBase;

class CgReachingExpression {
 public:
  virtual ~CgReachingExpression() = default;
  // The expression of the one definition; null with none or several.
  virtual BeCvm* ReachingExpression() const = 0;
  // Reads (kinds 48, 63, 65) and definitions (kinds 49, 64, 66) go to their own lists.
  virtual void Register(CgCseCvmBase& part) = 0;
  // A copy joins the list of its source's kind.
  virtual void RegisterCopy(CgCseCvmBase& copy, const CgCseCvmBase& source) = 0;
};
