/* Free lists of the symbol table's small records: a record is taken from its family's free list
   or cut from region 0, and given back singly or as a whole list. Records are never returned to
   the region; a family's free list lives as long as the compilation. */
#pragma once

#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstring>

/* A cleared record of the family; `Record` begins with its `next` link. */
template <class Record>
Record* take_free_record(Record*& free_list) {
  Record* record = free_list;
  if (record)
    free_list = record->next;
  else
    record = static_cast<Record*>(alloc_in_region(0, sizeof(Record)));
  std::memset(static_cast<void*>(record), 0, sizeof(Record));
  return record;
}

/* Gives back the list that starts at `first`: its last record is linked to the old free list. */
template <class Record>
void give_back_record_list(Record* first, Record*& free_list) {
  if (!first) return;
  Record* last = first;
  while (last->next) last = last->next;
  last->next = free_list;
  free_list = first;
}

template <class Record>
void give_back_record(Record* record, Record*& free_list) {
  record->next = free_list;
  free_list = record;
}
