// An outline: one piece of source from which a stretch of sync points comes. It knows the
// container that made it and a run-wide number (0 for the first). Outlines outlive the
// graphs that name them, since code moves between graphs: they are kept in one module store
// that the module driver empties once the module is written.
#pragma once

#include <cstdint>

class EbkNodeContainer;

class EbkOutline {
public:
  // A new outline in the module store.
  static EbkOutline* Make(EbkNodeContainer* container);
  // Frees every outline made so far; no graph may name one afterwards.
  static void FreeModuleOutlines();

  EbkOutline(const EbkOutline&) = delete;
  EbkOutline& operator=(const EbkOutline&) = delete;

  EbkNodeContainer* Container() const { return container_; }
  // The outline now belongs to the container its code was moved into.
  void MoveTo(EbkNodeContainer* container) { container_ = container; }
  int32_t Number() const { return number_; }

private:
  EbkOutline(EbkNodeContainer* container, int32_t number) : container_(container), number_(number) {}

  EbkNodeContainer* container_;
  int32_t number_;
};

struct EbkOutlineOrder {
  bool operator()(const EbkOutline* a, const EbkOutline* b) const { return a->Number() < b->Number(); }
};
