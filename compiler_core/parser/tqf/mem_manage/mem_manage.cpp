/* Region storage, tracked heap blocks and text buffers of the front end. A region keeps a
   list of blocks; when a block cannot serve a request its unused tail is cut off as a piece
   and given back, and given-back pieces merge with their neighbours until a whole heap
   allocation is free again and returns to the heap. */
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/util/GeAlloc.h"

#include <cstring>
#include <limits>

region_block** region_table = nullptr;
int32_t region_table_capacity = 0;
int32_t highest_region_number = 0;
int32_t file_scope_region_number = 0;
region_block* region_free_list = nullptr;
tracked_allocation* tracked_malloc_list = nullptr;
tracked_allocation* tracked_resizable_list = nullptr;
text_buffer* text_buffer_list = nullptr;

namespace {

tracked_allocation static_tracked_records[static_tracked_allocations];
int32_t static_tracked_records_used = 0;

size_t round_up_8(size_t size) { return (size + 7) & ~size_t(7); }

/* Sizes are kept in 32 bits, as on the 32-bit host: larger requests cannot be met. */
void check_size_fits(size_t size) {
  if (size > std::numeric_limits<uint32_t>::max()) catastrophic_error(ec_out_of_memory);
}

bool is_whole_heap_block(const region_block* block) {
  return block->size != 0 && block->end == reinterpret_cast<const char*>(block) + block->size;
}

size_t block_room(const region_block* block) { return size_t(block->end - block->avail); }

void trim_block(region_block* block) {
  if (block_room(block) >= min_trim_piece) {
    auto piece = reinterpret_cast<region_block*>(block->avail);
    piece->start = piece->avail = block->avail + region_block_header_size;
    piece->end = block->end;
    piece->size = 0;
    piece->closed = 0;
    block->end = block->avail;
    release_block(piece);
  }
  block->closed = 1;
}

region_block* take_free_block(size_t needed, bool small, size_t limit) {
  for (region_block** link = &region_free_list; *link; link = &(*link)->next) {
    region_block* block = *link;
    size_t total = size_t(block->end - block->start) + region_block_header_size;
    if (total < needed + region_block_header_size) continue;
    if (small && total > limit) continue;
    *link = block->next;
    return block;
  }
  return nullptr;
}

void get_region_block(int32_t region, size_t needed, bool small) {
  size_t limit = small ? small_block_limit : region_block_limit;
  region_block* block = take_free_block(needed, small, limit);
  if (!block) {
    size_t total = region_block_header_size + needed;
    total = round_up_8(total < limit ? limit : total);
    check_size_fits(total);
    block = static_cast<region_block*>(general_alloc(total));
    block->size = uint32_t(total);
    block->start = reinterpret_cast<char*>(block) + region_block_header_size;
    block->end = reinterpret_cast<char*>(block) + total;
  }
  block->avail = block->start;
  block->closed = 0;
  block->next = region_table[region];
  region_table[region] = block;
}

void check_region(int32_t region, const char* function_text) {
  if (region < 0 || region > highest_region_number) assertion_failed(function_text, "bad region number");
}

void ensure_region_table(int32_t region) {
  if (region < region_table_capacity) return;
  int32_t capacity = region + region_table_increment;
  size_t old_bytes = size_t(region_table_capacity) * sizeof(region_block*);
  size_t new_bytes = size_t(capacity) * sizeof(region_block*);
  region_table = static_cast<region_block**>(realloc_general(region_table, old_bytes, new_bytes));
  il_header.region_scope = static_cast<il_scope**>(realloc_general(il_header.region_scope, old_bytes, new_bytes));
  for (int32_t i = region_table_capacity; i < capacity; ++i) {
    region_table[i] = nullptr;
    il_header.region_scope[i] = nullptr;
  }
  region_table_capacity = capacity;
}

void open_region(int32_t region) {
  ensure_region_table(region);
  get_region_block(region, 0, false);
}

/* Pieces belong to a heap block that is freed whole, so they are dropped before the sweep. */
void unlink_pieces(region_block** link) {
  while (*link) {
    if ((*link)->size == 0) {
      *link = (*link)->next;
      continue;
    }
    link = &(*link)->next;
  }
}

void free_whole_blocks(region_block* block) {
  while (block) {
    region_block* next = block->next;
    if (block->size == 0) assertion_failed("release_all_il_memory:", "piece left after unlinking pieces");
    general_free(block);
    block = next;
  }
}

tracked_allocation* new_tracked_record(tracked_allocation*& list) {
  tracked_allocation* record;
  if (static_tracked_records_used < static_tracked_allocations) {
    record = &static_tracked_records[static_tracked_records_used++];
  } else {
    record = static_cast<tracked_allocation*>(general_alloc(sizeof(tracked_allocation)));
  }
  record->next = list;
  list = record;
  return record;
}

void* tracked_alloc_in(tracked_allocation*& list, size_t size) {
  check_size_fits(size);
  void* block = general_alloc(size);
  tracked_allocation* record = new_tracked_record(list);
  record->block = block;
  record->size = uint32_t(size);
  return block;
}

void free_recorded_block(void* block, tracked_allocation* list) {
  tracked_allocation* record = find_memory_allocation(block, list);
  record->block = nullptr;
  record->size = 0;
  general_free(block);
}

}  // namespace

void* general_alloc(size_t size) {
  // A zero-byte request may legitimately answer null; one byte never does unless memory is out.
  void* block = GeAlloc(size ? size : 1);
  if (!block) catastrophic_error(ec_out_of_memory);
  return block;
}

void* general_realloc(void* block, size_t size) {
  void* grown = GeRealloc(block, size ? size : 1);
  if (!grown) catastrophic_error(ec_out_of_memory);
  return grown;
}

void general_free(void* block) { GeFree(block); }

void* alloc_in_region(int32_t region, size_t size) {
  check_region(region, "alloc_in_region:");
  check_size_fits(size);
  size = round_up_8(size);
  region_block* block = region_table[region];
  if (!block) assertion_failed("alloc_in_region:", "region has no storage");
  if (block_room(block) < size + 8) {
    bool small = block->closed != 0;
    if (!block->closed) trim_block(block);
    get_region_block(region, size + 8, small);
    block = region_table[region];
  }
  void* storage = block->avail;
  block->avail += size;
  return storage;
}

void* alloc_in_region_or_heap(int32_t region, size_t size) {
  if (region == -1) return tracked_malloc(size);
  return alloc_in_region(region, size);
}

int32_t new_region_number() {
  if (highest_region_number == std::numeric_limits<int32_t>::max()) catastrophic_error(ec_program_too_large);
  int32_t region = highest_region_number + 1;
  open_region(region);
  highest_region_number = region;
  return region;
}

void free_il_region(int32_t region) {
  check_region(region, "free_il_region:");
  if (region_table[region]) trim_block(region_table[region]);
}

void release_block(region_block* block) {
  if (is_whole_heap_block(block)) {
    general_free(block);
    return;
  }
  region_block** link = &region_free_list;
  while (*link) {
    region_block* listed = *link;
    bool listed_before = listed->end == reinterpret_cast<char*>(block) && block->size == 0;
    bool listed_after = block->end == reinterpret_cast<char*>(listed) && listed->size == 0;
    if (!listed_before && !listed_after) {
      link = &listed->next;
      continue;
    }
    *link = listed->next;
    if (listed_before) {
      listed->end = block->end;
      block = listed;
    } else {
      block->end = listed->end;
    }
    if (is_whole_heap_block(block)) {
      general_free(block);
      return;
    }
  }
  block->next = region_free_list;
  region_free_list = block;
}

void release_region_blocks(int32_t region) {
  check_region(region, "release_region_blocks:");
  for (region_block* block = region_table[region]; block;) {
    region_block* next = block->next;
    release_block(block);
    block = next;
  }
  region_table[region] = nullptr;
  il_header.region_scope[region] = nullptr;
}

bool address_in_region(int32_t region, const void* address) {
  check_region(region, "address_in_region:");
  auto* byte = static_cast<const char*>(address);
  for (const region_block* block = region_table[region]; block; block = block->next)
    if (byte >= block->start && byte < block->end) return true;
  return false;
}

void release_all_il_memory() {
  if (!region_table) return;
  for (int32_t region = highest_region_number; region >= 1; --region) unlink_pieces(&region_table[region]);
  unlink_pieces(&region_table[0]);
  unlink_pieces(&region_free_list);
  for (int32_t region = highest_region_number; region >= 0; --region) {
    free_whole_blocks(region_table[region]);
    region_table[region] = nullptr;
    il_header.region_scope[region] = nullptr;
  }
  free_whole_blocks(region_free_list);
  region_free_list = nullptr;
}

void create_initial_regions() {
  highest_region_number = 0;
  file_scope_region_number = 1;
  open_region(0);
  open_region(1);
  highest_region_number = 1;
}

void open_unit_file_scope_region() {
  if (!in_secondary_translation_unit) return;
  file_scope_region_number = new_region_number();
}

void* tracked_malloc(size_t size) { return tracked_alloc_in(tracked_malloc_list, size); }

void free_tracked_block(void* block) { free_recorded_block(block, tracked_malloc_list); }

void* alloc_resizable(size_t size) { return tracked_alloc_in(tracked_resizable_list, size); }

void* realloc_general(void* block, size_t old_size, size_t new_size) {
  if (!block) return alloc_resizable(new_size);
  tracked_allocation* record = find_memory_allocation(block, tracked_resizable_list);
  if (record->size != old_size) assertion_failed("realloc_general:", "old size incorrect");
  check_size_fits(new_size);
  record->block = general_realloc(block, new_size);
  record->size = uint32_t(new_size);
  return record->block;
}

void free_resizable(void* block, size_t size) {
  if (!block) {
    if (size != 0) assertion_failed("free_resizable:", "Freed NULL pointer with size.");
    return;
  }
  free_recorded_block(block, tracked_resizable_list);
}

tracked_allocation* find_memory_allocation(void* block, tracked_allocation* list) {
  // Cleared records hold null, so a null block never names an allocation.
  for (tracked_allocation* record = list; record && block; record = record->next) {
    if (record->block == block) return record;
  }
  assertion_failed("find_memory_allocation:", "no previous allocation");
}

text_buffer* alloc_text_buffer(size_t initial_capacity) {
  auto buffer = static_cast<text_buffer*>(tracked_malloc(sizeof(text_buffer)));
  buffer->capacity = initial_capacity;
  buffer->length = 0;
  buffer->increment = initial_capacity;
  buffer->data = initial_capacity ? static_cast<char*>(general_alloc(initial_capacity)) : nullptr;
  buffer->next = text_buffer_list;
  text_buffer_list = buffer;
  return buffer;
}

void reset_text_buffer(text_buffer* buffer) { buffer->length = 0; }

void expand_text_buffer(text_buffer* buffer, size_t needed) {
  if (buffer->capacity >= needed) return;
  size_t increment = buffer->increment ? buffer->increment : 1;
  size_t capacity = (needed + increment - 1) / increment * increment;
  buffer->data = static_cast<char*>(buffer->data ? general_realloc(buffer->data, capacity) : general_alloc(capacity));
  buffer->capacity = capacity;
  buffer->increment = increment * 2;
}

void add_to_text_buffer(text_buffer* buffer, const char* bytes, size_t count) {
  expand_text_buffer(buffer, buffer->length + count);
  if (count) std::memcpy(buffer->data + buffer->length, bytes, count);
  buffer->length += count;
}

void set_text_buffer_length_from_end(text_buffer* buffer, const char* pointer) {
  if (!buffer->data || pointer < buffer->data || pointer >= buffer->data + buffer->capacity)
    assertion_failed("set_text_buffer_length_from_end:", "pointer outside the buffer");
  buffer->length = size_t(pointer - buffer->data);
}

void drop_text_buffer_terminator(text_buffer* buffer) {
  if (buffer->length != 0 && buffer->data[buffer->length - 1] == '\0') --buffer->length;
}

void mem_manage_pre_init() {
  text_buffer_list = nullptr;
  region_table = nullptr;
  region_table_capacity = 0;
  il_header.region_scope = nullptr;
}

void mem_manage_one_time_init() {
  f_register_trans_unit_variable(&file_scope_region_number, sizeof(file_scope_region_number), 0);
  region_free_list = nullptr;
  // The owner table grows with the region table, so neither is kept without the other.
  region_table = nullptr;
  region_table_capacity = 0;
  il_header.region_scope = nullptr;
}
