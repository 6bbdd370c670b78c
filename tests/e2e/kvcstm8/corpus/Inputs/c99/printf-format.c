/* A small formatter in the style of a firmware printf: integers in any base with width, zero
   padding, left alignment and sign, strings with precision, characters, and the output sent
   through a callback so that one routine serves a buffer and a serial port. */
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>

typedef void (*emit_fn)(void *context, char c);

struct buffer_sink { char *data; size_t size; size_t used; };

static void emit_to_buffer(void *context, char c)
{
  struct buffer_sink *sink = context;
  /* Keeps one byte free for the terminator; writing the test as an addition also makes it hold for
     size 0. used goes on counting past the end, so it gives the full length of the output. */
  if (sink->used + 1 < sink->size)
    sink->data[sink->used] = c;
  sink->used++;
}

static const char digits_lower[] = "0123456789abcdef";
static const char digits_upper[] = "0123456789ABCDEF";

struct spec {
  bool left;
  bool zero;
  bool plus;
  bool upper;
  uint8_t width;
  /* Negative means no limit, while 0 prints no characters of a string. Only format_string looks at
     it. */
  int8_t precision;
};

static unsigned emit_padding(emit_fn emit, void *context, char fill, int count)
{
  unsigned written = 0;
  /* A zero or negative count emits nothing, so callers can pass width minus length without
     checking it. */
  while (count-- > 0) {
    emit(context, fill);
    ++written;
  }
  return written;
}

static unsigned format_unsigned(emit_fn emit, void *context, unsigned long value, unsigned base,
                                const struct spec *s, char sign)
{
  char text[12];
  uint8_t length = 0;
  const char *digits = s->upper ? digits_upper : digits_lower;
  /* Digits come out lowest first and are emitted in reverse below. Testing at the end lets the
     value 0 still produce one digit. */
  do {
    text[length++] = digits[value % base];
    value /= base;
  } while (value != 0 && length < sizeof text);
  /* The sign takes up width too: -42 in width 5 leaves 2 for padding. */
  int pad = (int)s->width - length - (sign != 0);
  unsigned written = 0;
  /* Spaces go before the sign but zeros after it, so -42 prints as two spaces and -42 under %5d,
     and as -0042 under %05d. Left alignment overrides zero padding. */
  if (!s->left && !s->zero)
    written += emit_padding(emit, context, ' ', pad);
  if (sign) {
    emit(context, sign);
    ++written;
  }
  if (!s->left && s->zero)
    written += emit_padding(emit, context, '0', pad);
  while (length > 0) {
    emit(context, text[--length]);
    ++written;
  }
  if (s->left)
    written += emit_padding(emit, context, ' ', pad);
  return written;
}

static unsigned format_string(emit_fn emit, void *context, const char *text, const struct spec *s)
{
  size_t length = 0;
  if (text == NULL)
    text = "(null)";
  /* The precision shortens the text before padding is worked out, so the width applies to what is
     really printed. */
  while (text[length] != '\0' && (s->precision < 0 || length < (size_t)s->precision))
    ++length;
  int pad = (int)s->width - (int)length;
  unsigned written = 0;
  if (!s->left)
    written += emit_padding(emit, context, ' ', pad);
  for (size_t i = 0; i < length; ++i)
    emit(context, text[i]);
  written += (unsigned)length;
  if (s->left)
    written += emit_padding(emit, context, ' ', pad);
  return written;
}

/* Returns the number of characters emitted and writes no terminator; that is left to the caller,
   as is va_end. */
unsigned format_v(emit_fn emit, void *context, const char *format, va_list args)
{
  unsigned written = 0;
  for (const char *p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      emit(context, *p);
      ++written;
      continue;
    }
    struct spec s = { false, false, false, false, 0, -1 };
    /* p rests on the last character consumed while p[1] looks ahead, so the switch can step onto
       the conversion letter with one increment. Flags may come in any order and repeat. */
    for (;; ++p) {
      if (p[1] == '-') s.left = true;
      else if (p[1] == '0') s.zero = true;
      else if (p[1] == '+') s.plus = true;
      else break;
    }
    /* Leading zeros were already taken as flags, so "04" means zero padding with width 4. */
    while (p[1] >= '0' && p[1] <= '9')
      s.width = (uint8_t)(s.width * 10 + (*++p - '0'));
    if (p[1] == '.') {
      ++p;
      /* A point with no digits after it means precision 0. */
      s.precision = 0;
      while (p[1] >= '0' && p[1] <= '9')
        s.precision = (int8_t)(s.precision * 10 + (*++p - '0'));
    }
    bool is_long = false;
    if (p[1] == 'l') {
      is_long = true;
      ++p;
    }
    switch (*++p) {
    case 'd':
    case 'i': {
      /* The type read must match what was passed, or the later arguments are misread; the l
         modifier decides between the two. */
      long value = is_long ? va_arg(args, long) : va_arg(args, int);
      char sign = value < 0 ? '-' : (s.plus ? '+' : 0);
      /* Negating as unsigned is defined even for the most negative long, whose magnitude does not
         fit in a long. */
      unsigned long magnitude = value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
      written += format_unsigned(emit, context, magnitude, 10, &s, sign);
      break;
    }
    case 'u':
      written += format_unsigned(emit, context, is_long ? va_arg(args, unsigned long) : va_arg(args, unsigned), 10,
                                 &s, 0);
      break;
    case 'X':
      s.upper = true;
      /* fall through */
    case 'x':
      written += format_unsigned(emit, context, is_long ? va_arg(args, unsigned long) : va_arg(args, unsigned), 16,
                                 &s, 0);
      break;
    case 'o':
      written += format_unsigned(emit, context, va_arg(args, unsigned), 8, &s, 0);
      break;
    case 'c':
      /* A char passed through variable arguments arrives as int. Width and alignment are not
         applied here. */
      emit(context, (char)va_arg(args, int));
      ++written;
      break;
    case 's':
      written += format_string(emit, context, va_arg(args, const char *), &s);
      break;
    case '%':
      emit(context, '%');
      ++written;
      break;
    case '\0':
      /* A format ending in a lone percent sign must return here, since the loop's increment would
         step beyond the terminator. */
      return written;
    default:
      /* An unknown conversion is printed as written and takes no argument. */
      emit(context, '%');
      emit(context, *p);
      written += 2;
      break;
    }
  }
  return written;
}

int format_buffer(char *buffer, size_t size, const char *format, ...)
{
  struct buffer_sink sink = { buffer, size, 0 };
  va_list args;
  va_start(args, format);
  unsigned written = format_v(emit_to_buffer, &sink, format, args);
  va_end(args);
  /* Terminates after the text, or in the last byte if it was cut short; a buffer of size 0 is not
     touched. The returned count is that of the uncut text, so a result of size or more means
     truncation. */
  if (size > 0)
    buffer[sink.used < size ? sink.used : size - 1] = '\0';
  return (int)written;
}

int main(void)
{
  char line[40];
  int n = format_buffer(line, sizeof line, "t=%5d %-4s|%04X %+ld %c%%", -42, "ok", 0xBEEFu, 123456L, 'z');
  return n == 29 && line[0] == 't' ? 0 : 1;
}
