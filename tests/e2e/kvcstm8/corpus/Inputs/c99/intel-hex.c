/* An Intel HEX record parser as a bootloader has it: hexadecimal digits decoded through a
   switch and arithmetic, records checked by their two's-complement checksum, extended
   linear and segment addresses, data written through a page buffer that is flushed when
   the address leaves the page, and errors reported through an enum and a static table. */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

enum hex_status { HEX_OK, HEX_DONE, HEX_BAD_START, HEX_BAD_DIGIT, HEX_BAD_LENGTH, HEX_BAD_CHECKSUM, HEX_BAD_TYPE };

static const char *const status_text[] = {
  [HEX_OK] = "ok",
  [HEX_DONE] = "done",
  [HEX_BAD_START] = "missing ':'",
  [HEX_BAD_DIGIT] = "bad digit",
  [HEX_BAD_LENGTH] = "bad length",
  [HEX_BAD_CHECKSUM] = "bad checksum",
  [HEX_BAD_TYPE] = "bad record type",
};

enum record_type { DATA = 0, END_OF_FILE = 1, EXTENDED_SEGMENT = 2, START_SEGMENT = 3, EXTENDED_LINEAR = 4, START_LINEAR = 5 };

struct record {
  uint8_t length;
  uint16_t offset;
  enum record_type type;
  /* Bounds the accepted length; parse_record turns away longer records before storing any data. */
  uint8_t data[32];
};

#define PAGE_SIZE 64u
struct page_writer {
  uint32_t page;              /* address of the buffered page, or UINT32_MAX */
  uint8_t bytes[PAGE_SIZE];
  uint16_t flushes;
  /* Receives a page-aligned address and a full page each time. The bytes belong to the writer and
     are overwritten when the next page begins. */
  void (*program)(uint32_t address, const uint8_t *bytes, size_t count);
};

static int digit_value(char c)
{
  switch (c) {
  case '0': case '1': case '2': case '3': case '4':
  case '5': case '6': case '7': case '8': case '9':
    return c - '0';
  case 'a': case 'b': case 'c': case 'd': case 'e': case 'f':
    return c - 'a' + 10;
  case 'A': case 'B': case 'C': case 'D': case 'E': case 'F':
    return c - 'A' + 10;
  default:
    return -1;
  }
}

/* Moves the cursor and adds to the sum only when both digits are valid; on failure the caller's
   state is unchanged. */
static bool read_byte(const char **text, uint8_t *out, uint8_t *sum)
{
  int high = digit_value((*text)[0]);
  /* The second character is read only after a valid first one, so a string ending at the first is
     not read past its terminator. */
  int low = high < 0 ? -1 : digit_value((*text)[1]);
  if (low < 0)
    return false;
  *out = (uint8_t)(high << 4 | low);
  *sum = (uint8_t)(*sum + *out);
  *text += 2;
  return true;
}

/* Reads the fields in wire order with one running sum. On an error r may be partly filled, so
   callers must check the status before using it. Text after the checksum is ignored. */
enum hex_status parse_record(const char *text, struct record *r)
{
  uint8_t sum = 0, byte, checksum;
  if (*text++ != ':')
    return HEX_BAD_START;
  if (!read_byte(&text, &r->length, &sum))
    return HEX_BAD_DIGIT;
  if (r->length > sizeof r->data)
    return HEX_BAD_LENGTH;
  uint8_t high, low;
  if (!read_byte(&text, &high, &sum) || !read_byte(&text, &low, &sum) || !read_byte(&text, &byte, &sum))
    return HEX_BAD_DIGIT;
  r->offset = (uint16_t)(high << 8 | low);
  /* Checked before the checksum is known, so a damaged type byte above 5 reports a bad type. The
     check also keeps the cast within the enum. */
  if (byte > START_LINEAR)
    return HEX_BAD_TYPE;
  r->type = (enum record_type)byte;
  for (uint8_t i = 0; i < r->length; ++i)
    if (!read_byte(&text, &r->data[i], &sum))
      return HEX_BAD_DIGIT;
  if (!read_byte(&text, &checksum, &sum))
    return HEX_BAD_DIGIT;
  /* The checksum byte is part of the sum, so a good record totals 0 modulo 256. For the record
     020000040000FA, 02 + 04 + FA is 0x100, which leaves 0. */
  return sum == 0 ? HEX_OK : HEX_BAD_CHECKSUM;
}

static void flush(struct page_writer *w)
{
  /* UINT32_MAX is not a multiple of 64, so it cannot be mistaken for a real page. */
  if (w->page == UINT32_MAX)
    return;
  w->program(w->page, w->bytes, sizeof w->bytes);
  ++w->flushes;
  w->page = UINT32_MAX;
}

static void write_byte(struct page_writer *w, uint32_t address, uint8_t value)
{
  /* Clears the low six bits: address 0x8045 belongs to page 0x8040 and lands at index 5. */
  uint32_t page = address & ~(uint32_t)(PAGE_SIZE - 1u);
  if (page != w->page) {
    /* The old page must go out before its address and bytes are replaced. The new buffer is filled
       with 0xFF, so positions no record sets are programmed with that value. */
    flush(w);
    w->page = page;
    for (size_t i = 0; i < PAGE_SIZE; ++i)
      w->bytes[i] = 0xFF;
  }
  w->bytes[address % PAGE_SIZE] = value;
}

struct loader {
  uint32_t base;
  uint32_t start;
  struct page_writer writer;
};

enum hex_status load_line(struct loader *l, const char *line)
{
  struct record r;
  enum hex_status status = parse_record(line, &r);
  if (status != HEX_OK)
    return status;
  switch (r.type) {
  case DATA:
    for (uint8_t i = 0; i < r.length; ++i)
      write_byte(&l->writer, l->base + r.offset + i, r.data[i]);
    return HEX_OK;
  case END_OF_FILE:
    /* The last page has no later address to push it out, so the end record has to flush it. */
    flush(&l->writer);
    return HEX_DONE;
  case EXTENDED_SEGMENT:
    /* A segment counts in units of 16 bytes: 0x1000 gives the base 0x10000. */
    l->base = (uint32_t)((uint16_t)(r.data[0] << 8 | r.data[1])) << 4;
    return r.length == 2 ? HEX_OK : HEX_BAD_LENGTH;
  case EXTENDED_LINEAR:
    /* Supplies the upper 16 bits of the address; the offset of each data record is added to it. */
    l->base = (uint32_t)r.data[0] << 24 | (uint32_t)r.data[1] << 16;
    return r.length == 2 ? HEX_OK : HEX_BAD_LENGTH;
  case START_SEGMENT:
  case START_LINEAR:
    l->start = (uint32_t)r.data[0] << 24 | (uint32_t)r.data[1] << 16 | (uint16_t)(r.data[2] << 8 | r.data[3]);
    return r.length == 4 ? HEX_OK : HEX_BAD_LENGTH;
  }
  return HEX_BAD_TYPE;
}

static uint32_t programmed_bytes;
static void count_program(uint32_t address, const uint8_t *bytes, size_t count)
{
  (void)address;
  (void)bytes;
  /* Grows by 64 per flush, however few bytes of the page were set. */
  programmed_bytes += count;
}

const char *load_image(const char *const *lines, size_t count)
{
  /* The page has to start as UINT32_MAX. Left at zero, page 0 would seem to be buffered already,
     and its first write would skip the 0xFF fill. */
  struct loader l = { .base = 0, .writer = { .page = UINT32_MAX, .program = count_program } };
  for (size_t i = 0; i < count; ++i) {
    enum hex_status status = load_line(&l, lines[i]);
    /* An end record counts as success, and lines after it are not read. */
    if (status == HEX_DONE)
      break;
    if (status != HEX_OK)
      return status_text[status];
  }
  return status_text[HEX_OK];
}

int main(void)
{
  static const char *const image[] = {
    ":020000040000FA",
    ":10800000AE17FF90AE0000CD809EAE0001CD80A4F4",
    ":00000001FF",
  };
  const char *result = load_image(image, sizeof image / sizeof image[0]);
  return result[0] == 'o' && programmed_bytes == PAGE_SIZE ? 0 : 1;
}
