/* A fixed pool of list nodes instead of malloc: a free list threaded through the nodes, a
   singly linked list kept sorted with a pointer to the link being changed, removal through a
   pointer to pointer, a container-of macro built on offsetof, and iteration with callbacks. */
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>

struct list_link { struct list_link *next; };

typedef struct {
  uint16_t key;
  int16_t value;
  struct list_link link;
} entry_t;

#define CONTAINER_OF(ptr, type, member) ((type *)((char *)(ptr) - offsetof(type, member)))
#define POOL_SIZE 8

static entry_t pool[POOL_SIZE];
static struct list_link *free_list;
static struct list_link *sorted;

static void pool_init(void)
{
  free_list = NULL;
  for (int i = POOL_SIZE - 1; i >= 0; --i) {
    pool[i].link.next = free_list;
    free_list = &pool[i].link;
  }
}

static entry_t *pool_take(void)
{
  struct list_link *l = free_list;
  if (!l)
    return NULL;
  free_list = l->next;
  return CONTAINER_OF(l, entry_t, link);
}

static void pool_give(entry_t *e)
{
  e->link.next = free_list;
  free_list = &e->link;
}

static bool insert(uint16_t key, int16_t value)
{
  entry_t *e = pool_take();
  if (!e)
    return false;
  e->key = key;
  e->value = value;
  struct list_link **at = &sorted;
  while (*at && CONTAINER_OF(*at, entry_t, link)->key < key)
    at = &(*at)->next;
  e->link.next = *at;
  *at = &e->link;
  return true;
}

static bool remove_key(uint16_t key)
{
  for (struct list_link **at = &sorted; *at; at = &(*at)->next) {
    entry_t *e = CONTAINER_OF(*at, entry_t, link);
    if (e->key == key) {
      *at = e->link.next;
      pool_give(e);
      return true;
    }
  }
  return false;
}

static void for_each(void (*visit)(const entry_t *, void *), void *context)
{
  for (const struct list_link *l = sorted; l; l = l->next)
    visit(CONTAINER_OF(l, const entry_t, link), context);
}

static void add_value(const entry_t *e, void *context) { *(int32_t *)context += e->value; }

int main(void)
{
  pool_init();
  static const uint16_t keys[] = { 30, 10, 20, 50, 40 };
  for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i)
    insert(keys[i], (int16_t)(keys[i] * 2));
  remove_key(20);
  remove_key(99);
  int32_t total = 0;
  for_each(add_value, &total);
  return (int)(total & 0x7F);
}
