/* The run-time type information objects as the compiler lays them out: each begins with the
   pointer into its kind's table (at the table's address point) and the type's name; the class
   kinds add their bases, the pointer kinds the pointee. Table entries are as wide as a
   function's address, offsets among them too. */
#ifndef KVRT_TYPEINFO_H
#define KVRT_TYPEINFO_H

typedef void (*kvrt_table_entry)(void);

struct kvrt_type_info {
  const void *table;
  const char *name;
};

struct kvrt_si_class_type_info {
  struct kvrt_type_info type;
  const struct kvrt_type_info *base;
};

/* offset_flags: the base's offset from the derived class's start, shifted left by 8; for a
   virtual base the place of the entry that holds the offset, from the table's address point.
   Bit 0 marks a virtual base, bit 1 a public one. */
struct kvrt_base_class {
  const struct kvrt_type_info *type;
  long offset_flags;
};

struct kvrt_vmi_class_type_info {
  struct kvrt_type_info type;
  unsigned int flags;
  unsigned int base_count;
  struct kvrt_base_class bases[1];
};

struct kvrt_pointer_type_info {
  struct kvrt_type_info type;
  unsigned int flags; /* 1 const, 2 volatile */
  const struct kvrt_type_info *pointee;
};

extern const kvrt_table_entry _ZTVN10__cxxabiv117__class_type_infoE[];
extern const kvrt_table_entry _ZTVN10__cxxabiv120__si_class_type_infoE[];
extern const kvrt_table_entry _ZTVN10__cxxabiv121__vmi_class_type_infoE[];
extern const kvrt_table_entry _ZTVN10__cxxabiv123__fundamental_type_infoE[];
extern const kvrt_table_entry _ZTVN10__cxxabiv119__pointer_type_infoE[];

/* A kind's table as the objects point into it. */
#define KVRT_ADDRESS_POINT(table) ((const void *)&(table)[2])

#endif
