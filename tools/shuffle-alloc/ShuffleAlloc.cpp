// A malloc for determinism tests, loaded with LD_PRELOAD: every block comes from one of many
// lanes picked at random, so that the order of addresses has nothing to do with the order in
// which blocks were asked for. A program whose output follows pointer order prints something
// else under it. Nothing is ever given back: a test run compiles one small unit.
#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

constexpr size_t kLanes = 64;
constexpr size_t kLaneBytes = size_t(1) << 28;
constexpr size_t kAlignment = 16;

// In front of every block: its size, and the distance back to where its room began.
struct Header {
  size_t size;
  size_t offset;
};
static_assert(sizeof(Header) == kAlignment);

struct Lane {
  char* next;
  char* end;
};

Lane lanes[kLanes];
uint64_t state;
std::atomic_flag busy = ATOMIC_FLAG_INIT;

// Threads of the program take turns.
struct Turn {
  Turn() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Turn() { busy.clear(std::memory_order_release); }
};

[[noreturn]] void out_of_room() {
  static const char text[] = "shuffle-alloc: out of room\n";
  (void)!write(2, text, sizeof text - 1);
  _exit(70);
}

uint64_t random_number() {
  if (!state) state = ((uint64_t(time(nullptr)) * 0x9E3779B97F4A7C15u) ^ uint64_t(getpid())) | 1;
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

// Maps the lanes on first use; they only take memory where blocks land.
Lane& random_lane() {
  Lane& lane = lanes[random_number() % kLanes];
  if (!lane.next) {
    void* room = mmap(nullptr, kLaneBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) out_of_room();
    lane.next = static_cast<char*>(room);
    lane.end = lane.next + kLaneBytes;
  }
  return lane;
}

void* allocate(size_t size, size_t alignment) {
  Turn turn;
  if (alignment < kAlignment) alignment = kAlignment;
  Lane& lane = random_lane();
  uintptr_t first = reinterpret_cast<uintptr_t>(lane.next) + sizeof(Header);
  uintptr_t block = (first + alignment - 1) & ~uintptr_t(alignment - 1);
  if (size > size_t(lane.end - lane.next) || block + size > reinterpret_cast<uintptr_t>(lane.end)) out_of_room();
  Header* header = reinterpret_cast<Header*>(block) - 1;
  header->size = size;
  header->offset = block - reinterpret_cast<uintptr_t>(lane.next);
  lane.next = reinterpret_cast<char*>((block + size + kAlignment - 1) & ~uintptr_t(kAlignment - 1));
  return reinterpret_cast<void*>(block);
}

size_t size_of(void* block) { return (static_cast<Header*>(block) - 1)->size; }

}  // namespace

extern "C" {

void* malloc(size_t size) { return allocate(size, kAlignment); }

void free(void*) {}

void* calloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  // Fresh lane memory is zero already; it is never reused.
  return allocate(count * size, kAlignment);
}

void* realloc(void* block, size_t size) {
  void* moved = allocate(size, kAlignment);
  if (block) std::memcpy(moved, block, size < size_of(block) ? size : size_of(block));
  return moved;
}

void* memalign(size_t alignment, size_t size) { return allocate(size, alignment); }
void* aligned_alloc(size_t alignment, size_t size) { return allocate(size, alignment); }

int posix_memalign(void** block, size_t alignment, size_t size) {
  *block = allocate(size, alignment);
  return 0;
}

size_t malloc_usable_size(void* block) { return block ? size_of(block) : 0; }

}  // extern "C"
