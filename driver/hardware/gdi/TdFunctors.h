// Small function-object bases of the hardware drivers: a predicate over one kind of key,
// and an operation over elements that ANDs each element's success into one status flag.
#pragma once

namespace TdFunctors {

template <typename T>
class CompareFunctor {
public:
  virtual ~CompareFunctor() = default;
  virtual bool operator()(const T& value) const = 0;
};

template <typename T>
class StatusFunctor {
public:
  virtual ~StatusFunctor() = default;
  virtual void operator()(const T& value) = 0;
  bool Status() const { return status_; }

protected:
  void Note(bool success) { status_ = status_ && success; }

private:
  bool status_ = true;
};

}  // namespace TdFunctors
