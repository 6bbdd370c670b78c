/* Front-end memory: numbered regions handed out in small pieces and given back only as a
   whole, individually tracked heap blocks (plain and resizable), and growable text buffers.
   No request fails for the caller: exhausted memory is the out-of-memory catastrophe. */
#pragma once

#include <cstddef>
#include <cstdint>

/* A block of region storage: this header, then the usable bytes from `start` to `end`. */
struct region_block {
  region_block* next; /* in the region's block list, or in the free list */
  char* start;
  char* avail;
  char* end;
  uint32_t size;  /* the whole heap allocation, header included; 0 for a piece cut from a block */
  uint8_t closed; /* set once the block has been trimmed */
};

inline constexpr size_t region_block_header_size = sizeof(region_block);
static_assert(region_block_header_size % 8 == 0, "region storage must stay 8-aligned");

/* Tail sizes and block limits of the region allocator. */
inline constexpr size_t min_trim_piece = 1544;
inline constexpr size_t small_block_limit = 2048;
inline constexpr size_t region_block_limit = 65536;
inline constexpr int32_t region_table_increment = 500;

/* The current block of each region (the head of its block list, newest first). */
extern region_block** region_table;
extern int32_t region_table_capacity;
extern int32_t highest_region_number;
/* The current translation unit's file-scope region. */
extern int32_t file_scope_region_number;
/* Region blocks that no region uses. */
extern region_block* region_free_list;

void* alloc_in_region(int32_t region, size_t size);
/* A tracked heap block for region -1, else region storage. */
void* alloc_in_region_or_heap(int32_t region, size_t size);
int32_t new_region_number();
/* Trims the region's current block; its entries stay valid. */
void free_il_region(int32_t region);
void release_region_blocks(int32_t region);
/* Whether `address` lies in one of the region's blocks. */
bool address_in_region(int32_t region, const void* address);
void release_all_il_memory();
void create_initial_regions();
void open_unit_file_scope_region();
/* Gives a region block (or a piece of one) back, merging it with adjacent pieces. */
void release_block(region_block* block);

/* Tracked heap blocks. A record is never freed: freeing its block clears it. */
struct tracked_allocation {
  tracked_allocation* next;
  void* block;
  uint32_t size;
};

inline constexpr int32_t static_tracked_allocations = 1024;

extern tracked_allocation* tracked_malloc_list;
extern tracked_allocation* tracked_resizable_list;

void* tracked_malloc(size_t size);
void free_tracked_block(void* block);
void* alloc_resizable(size_t size);
void* realloc_general(void* block, size_t old_size, size_t new_size);
void free_resizable(void* block, size_t size);
tracked_allocation* find_memory_allocation(void* block, tracked_allocation* list);

/* Heap storage without a record. */
void* general_alloc(size_t size);
void* general_realloc(void* block, size_t size);
void general_free(void* block);

/* A growable text buffer; its storage is reallocated, never tracked. */
struct text_buffer {
  text_buffer* next; /* all text buffers, newest first */
  size_t capacity;
  size_t length;
  size_t increment; /* doubles on every growth */
  char* data;
};

extern text_buffer* text_buffer_list;

text_buffer* alloc_text_buffer(size_t initial_capacity);
void reset_text_buffer(text_buffer* buffer);
void expand_text_buffer(text_buffer* buffer, size_t needed);
void add_to_text_buffer(text_buffer* buffer, const char* bytes, size_t count);
/* The length becomes `pointer` minus the start of the storage. */
void set_text_buffer_length_from_end(text_buffer* buffer, const char* pointer);
void drop_text_buffer_terminator(text_buffer* buffer);

void mem_manage_pre_init();
void mem_manage_one_time_init();
