// The frame stack and the stack-usage record: each change of depth is counted on the record's
// stack, whose deepest depth follows. Every mismatch of pushes and pops ends the compilation.
#include "compiler_core/lowlevel/BeStack.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <exception>

// A BeStack lists its elements with the newest in front and passes each change of depth to a usage
// record, which keeps the current and the deepest depth per key. Push and Pop share ChangeDepth,
// so the running total and the record move together. Releasing only sets an element's kind to 0;
// its bytes count until it is popped. Enter, Leave and the destructor check that no elements are
// left over.
void BeStackUsage::RaiseDeepest(const BeStackKey& key) {
  const auto current = static_cast<uint32_t>(current_.Find(key));
  if (current > static_cast<uint32_t>(deepest_.Find(key))) deepest_.Set(key, static_cast<int32_t>(current));
}

void BeStackUsage::SetDepth(const BeStackKey& key, int32_t depth) {
  current_.Set(key, depth);
  RaiseDeepest(key);
}

// From depth 10, adding 4 raises the deepest to at least 14; taking the 4 away again leaves the
// deepest alone.
void BeStackUsage::AddDepth(const BeStackKey& key, int32_t delta) {
  current_.Add(key, delta);
  RaiseDeepest(key);
}

BeStack::BeStack(const BeStackKey* key, BeStackUsage* usage) : key_(key), usage_(usage) {
  if (!key_ && !usage_) FatalGeneralError("BeStack - Constructor - frame and container is 0");
  // The fallback key lives inside the usage record, which must then outlive this stack.
  if (!key_) key_ = &usage_->Identifier();
}

BeStack::~BeStack() noexcept(false) {
  // A stop that unwinds through the owner already reported the fault; a second throw here
  // would end the compiler without its report and its exit status.
  if (!elements_.empty() && std::uncaught_exceptions() == 0) FatalGeneralError("BeStack - Leave - Stack still contains elements");
}

void BeStack::ChangeDepth(int32_t delta) {
  total_ += delta;
  if (usage_) usage_->AddDepth(*key_, delta);
}

void BeStack::Enter(int32_t depth) {
  if (!elements_.empty()) FatalGeneralError("BeStack - Enter - Stack not empty");
  // The total counts from 0 whatever depth is passed; only the record starts at that depth.
  total_ = 0;
  if (!usage_) return;
  usage_->SetDepth(*key_, depth);
  usage_->TakeSnapshot();
}

void BeStack::Leave() {
  if (!elements_.empty()) FatalGeneralError("BeStack - Leave - Stack still contains elements");
}

// The returned position is the handle that Release and OffsetToElement take.
BeStack::Position BeStack::Push(uint16_t kind, uint32_t size) {
  ChangeDepth(static_cast<int32_t>(size));
  elements_.push_front({kind, size});
  return elements_.begin();
}

uint32_t BeStack::Pop() {
  if (elements_.empty()) FatalGeneralError("Trying to pop too much");
  const uint32_t size = elements_.front().size;
  elements_.pop_front();
  ChangeDepth(-static_cast<int32_t>(size));
  return size;
}

uint32_t BeStack::PopToElement(uint16_t kind) {
  if (kind == 0) FatalGeneralError("BeStack - PopToElement - invalid kind of stack element");
  uint32_t popped = 0;
  for (;;) {
    if (elements_.empty()) FatalGeneralError("BeStack - PopToElement - ran out of stack before finding the elem");
    // Tested before Pop, which removes the element. The match is popped and counted too: sizes 2
    // and 4 with the match second give 6.
    const bool found = elements_.front().kind == kind;
    popped += Pop();
    if (found) return popped;
  }
}

// Gives the sum PopToElement would return, without popping.
uint32_t BeStack::SizeToElement(uint16_t kind) const {
  if (kind == 0) FatalGeneralError("BeStack - SizeToElement - invalid kind of stack element");
  uint32_t size = 0;
  for (const Element& element : elements_) {
    size += element.size;
    if (element.kind == kind) return size;
  }
  FatalGeneralError("BeStack - SizeToElement - ran out of stack before finding the elem");
}

uint32_t BeStack::Release(Position position) {
  position->kind = 0;
  // Nothing is popped yet, hence 0 bytes; the depth falls only when the element is popped.
  return 0;
}

void BeStack::ReleaseToElement(uint16_t kind) {
  if (kind == 0) FatalGeneralError("BeStack - ReleaseToElement - invalid kind of stack element");
  // Marks from the top down to and including the match; without a match, all elements end up
  // released.
  for (Element& element : elements_) {
    const bool found = element.kind == kind;
    element.kind = 0;
    if (found) return;
  }
}

// Stops at the first element still in use: released 2 and 4 above a live 8 give 6, and released
// ones below the 8 stay.
uint32_t BeStack::PopReleased() {
  uint32_t popped = 0;
  while (!elements_.empty() && elements_.front().kind == 0) popped += Pop();
  return popped;
}

uint32_t BeStack::SizeOfReleased() const {
  uint32_t size = 0;
  for (auto element = elements_.begin(); element != elements_.end() && element->kind == 0; ++element)
    size += element->size;
  return size;
}

// Sums the elements above the position and not the element itself, so the top one has offset 0.
uint32_t BeStack::OffsetToElement(Position position) const {
  uint32_t offset = 0;
  for (auto element = elements_.begin(); element != elements_.end(); ++element) {
    if (element == position) return offset;
    offset += element->size;
  }
  FatalGeneralError("BeStack - OffsetToElement - Didn't find the element");
}

// Leaves the elements alone and, unlike Enter, takes no snapshot.
void BeStack::Reset(int32_t depth) {
  total_ = 0;
  if (usage_) usage_->SetDepth(*key_, depth);
}

// Moves the depth without an element, so no later Pop undoes it.
void BeStack::AdjustDepth(int32_t delta) { ChangeDepth(delta); }
