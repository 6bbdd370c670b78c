/* dynamic_cast of a pointer to a polymorphic class: from the table of the object `sub` points
   to (a subobject of class `source`), the complete object and its type; then, as C++ asks, the
   one `target` subobject of which `sub` is a public base (a cast down), else, when `sub` is a
   public base of the complete object, the one public `target` base of it (a cast across); null
   when neither is unique. The compiler's hint about the path is not needed for that. The walk
   keeps its pending bases in a fixed stack, enough for any hierarchy this target can hold; a
   deeper one aborts rather than give a wrong answer. */
#include "cxxrt.h"
#include "typeinfo.h"

#define ENTRY_BYTES sizeof(kvrt_table_entry)
#define PENDING 8
#define BASE_VIRTUAL 1
#define BASE_PUBLIC 2

typedef const struct kvrt_type_info type_info;

/* A table entry's value: big-endian, signed, as wide as an entry. */
static long entry_value(const unsigned char *entry) {
  long value = (signed char)entry[0];
  unsigned char i;
  for (i = 1; i < ENTRY_BYTES; ++i) value = value * 256 + entry[i];
  return value;
}

static const unsigned char *table_of(const unsigned char *object) { return *(const unsigned char *const *)object; }

/* One walk over every subobject of the complete object finds what both casts need: the target
   subobjects that hold `sub` as a public base (each base pending with the target around it),
   whether `sub` is a public base of the complete object, and its public target subobjects. */
struct search {
  type_info *source;
  const unsigned char *sub;
  type_info *target;
  unsigned char sub_is_public;
  unsigned char down_count; /* 0, 1, or 2 for several */
  unsigned char across_count;
  const unsigned char *down;
  const unsigned char *across;
};

#define PUBLIC_IN_WHOLE 1
#define PUBLIC_IN_TARGET 2

struct pending {
  type_info *type;
  const unsigned char *address;
  const unsigned char *target; /* the target subobject this one is part of, or null */
  unsigned char flags;
};

/* A virtual base reached along several paths is one subobject: found once, at one address. */
static void note(const unsigned char *address, const unsigned char **found, unsigned char *count) {
  if (*count && address == *found) return;
  if (!*count) *found = address;
  *count = *count ? 2 : 1;
}

static void visit(const struct pending *node, struct search *s) {
  if (node->type == s->source && node->address == s->sub) {
    if (node->flags & PUBLIC_IN_WHOLE) s->sub_is_public = 1;
    if (node->target && (node->flags & PUBLIC_IN_TARGET)) note(node->target, &s->down, &s->down_count);
  }
  if (node->type == s->target && (node->flags & PUBLIC_IN_WHOLE)) note(node->address, &s->across, &s->across_count);
}

/* A base of `node`, `offset` bytes into it, public or not. */
static void push_base(struct pending *stack, unsigned char *depth, const struct pending *node, type_info *type,
                      long offset, unsigned char is_public, type_info *target) {
  struct pending *base;
  if (*depth == PENDING) abort();
  base = &stack[(*depth)++];
  base->type = type;
  base->address = node->address + offset;
  base->target = node->type == target ? node->address : node->target;
  base->flags = 0;
  if (is_public && (node->flags & PUBLIC_IN_WHOLE)) base->flags |= PUBLIC_IN_WHOLE;
  if (is_public && (node->type == target || (node->flags & PUBLIC_IN_TARGET))) base->flags |= PUBLIC_IN_TARGET;
}

static void walk(type_info *type, const unsigned char *whole, struct search *s) {
  struct pending stack[PENDING];
  unsigned char depth = 0;
  struct pending node;
  stack[0].type = type;
  stack[0].address = whole;
  stack[0].target = 0;
  stack[0].flags = PUBLIC_IN_WHOLE;
  depth = 1;
  while (depth) {
    const void *kind;
    node = stack[--depth];
    kind = node.type->table;
    visit(&node, s);
    if (kind == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv120__si_class_type_infoE)) {
      push_base(stack, &depth, &node, ((const struct kvrt_si_class_type_info *)node.type)->base, 0, 1, s->target);
    } else if (kind == KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv121__vmi_class_type_infoE)) {
      const struct kvrt_vmi_class_type_info *info = (const struct kvrt_vmi_class_type_info *)node.type;
      unsigned int i;
      for (i = 0; i < info->base_count; ++i) {
        long flags = info->bases[i].offset_flags;
        long offset = (flags - (flags & 0xFF)) / 256;
        if (flags & BASE_VIRTUAL) offset = entry_value(table_of(node.address) + offset);
        push_base(stack, &depth, &node, info->bases[i].type, offset, (flags & BASE_PUBLIC) ? 1 : 0, s->target);
      }
    }
  }
}

/* A handler's match of a thrown class: the unique public base of `target` type. */
void *__kvrt_public_base(type_info *type, const void *object, type_info *target) {
  struct search s;
  s.source = 0;
  s.sub = 0;
  s.target = target;
  s.sub_is_public = s.down_count = s.across_count = 0;
  walk(type, (const unsigned char *)object, &s);
  return s.across_count == 1 ? (void *)s.across : 0;
}

void *__dynamic_cast(const void *sub, type_info *source, type_info *target, int hint) {
  const unsigned char *table = table_of((const unsigned char *)sub);
  struct search s;
  (void)hint;
  s.source = source;
  s.sub = (const unsigned char *)sub;
  s.target = target;
  s.sub_is_public = s.down_count = s.across_count = 0;
  walk((type_info *)(size_t)entry_value(table - ENTRY_BYTES), s.sub + entry_value(table - 2 * ENTRY_BYTES), &s);
  if (s.down_count == 1) return (void *)s.down;
  /* A cast across starts from a public base of the complete object. */
  if (s.sub_is_public && s.across_count == 1) return (void *)s.across;
  return 0;
}
