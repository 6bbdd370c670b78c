// The per-module lists of pending expressions: the expressions registered while a module is
// assembled, solved, validated and released together. A temporary list can stand in for the
// current one while one inline-assembler statement is emitted.
#pragma once

#include <list>
#include <memory>
#include <vector>

class AeExpression;

class AePendingLists {
public:
  using List = std::list<AeExpression*>;

  AePendingLists() = default;
  AePendingLists(const AePendingLists&) = delete;
  AePendingLists& operator=(const AePendingLists&) = delete;
  // Deletes every expression of every list.
  ~AePendingLists();

  void AddModule(int32_t n);
  void Switch(int32_t n);
  List* Current() const { return current_; }
  void Register(AeExpression* expression);
  void Unregister(AeExpression* expression);
  void PushTemporary();
  void PopTemporary();

private:
  std::vector<std::unique_ptr<List>> modules_;
  List* current_ = nullptr;
  List* saved_ = nullptr;
  std::unique_ptr<List> temporary_;
};
