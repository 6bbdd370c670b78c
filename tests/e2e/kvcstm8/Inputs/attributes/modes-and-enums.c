/* What `mode` and `packed` make of integer, floating and enum types (char is 1 byte, short and
   int 2, long 4, float 4 on this target); each array has a negative size when a check fails. */
typedef int int8 __attribute__((mode(QI)));
typedef unsigned int uint16 __attribute__((mode(HI)));
typedef int int32 __attribute__((__mode__(__SI__)));
typedef int byte_int __attribute__((mode(byte)));
typedef float single __attribute__((mode(SF)));
typedef const int const_int8 __attribute__((mode(QI)));
int check_qi[sizeof(int8) == 1 ? 1 : -1];
int check_hi[sizeof(uint16) == 2 && (uint16)-1 > 0 ? 1 : -1];
int check_si[sizeof(int32) == 4 && (int32)-1 < 0 ? 1 : -1];
int check_byte[sizeof(byte_int) == 1 ? 1 : -1];
int check_sf[sizeof(single) == 4 ? 1 : -1];

enum __attribute__((packed)) small_state { IDLE, RUNNING, STOPPED };
enum trailing_packed { LOW = -1, HIGH = 100 } __attribute__((packed));
enum plain_state { OFF, ON };
enum __attribute__((mode(SI))) wide_state { FIRST, SECOND };
int check_packed_head[sizeof(enum small_state) == 1 ? 1 : -1];
int check_packed_trailing[sizeof(enum trailing_packed) == 1 ? 1 : -1];
int check_plain_enum[sizeof(enum plain_state) == 2 ? 1 : -1];
int check_mode_enum[sizeof(enum wide_state) == 4 ? 1 : -1];
const_int8 read_only = 1;

/* After a variable's or a member's declarator the mode makes the declared type, as after a
   typedef's; a later definition of the same type agrees with the first declaration. */
int byte_sized __attribute__((mode(QI)));
long half_word __attribute__((mode(HI))) = 32767;
extern int four_bytes __attribute__((mode(SI)));
long four_bytes;
struct moded_members {
  int small __attribute__((mode(QI)));
  unsigned bits : 3 __attribute__((mode(QI)));
};
int check_variable[sizeof(byte_sized) == 1 ? 1 : -1];
int check_initialized[sizeof(half_word) == 2 ? 1 : -1];
int check_members[sizeof(struct moded_members) == 2 ? 1 : -1];
void moded_locals(void) {
  static int local_byte __attribute__((mode(QI)));
  int check_local[sizeof(local_byte) == 1 ? 1 : -1];
  (void)check_local;
}

/* A mode among the specifiers sizes an array's elements; after a parameter's declarator it makes
   the parameter's type. */
int __attribute__((mode(QI))) byte_elements[3];
int check_elements[sizeof(byte_elements) == 3 ? 1 : -1];
int byte_parameter(int p __attribute__((mode(QI)))) {
  int check_parameter[sizeof(p) == 1 ? 1 : -1];
  (void)check_parameter;
  return p;
}

/* A mode after one declarator is that declarator's alone; before the type or among the
   specifiers it is every declarator's; a type name and a name inside parentheses take it too. */
int first_byte __attribute__((mode(QI))), second_int, *int_pointer;
__attribute__((mode(QI))) int leading_a, leading_b;
int __attribute__((mode(SI))) among_a, among_b;
int (__attribute__((mode(QI))) parenthesized);
int check_declarators[sizeof first_byte == 1 && sizeof second_int == 2 && sizeof *int_pointer == 2 ? 1 : -1];
int check_leading[sizeof leading_a == 1 && sizeof leading_b == 1 ? 1 : -1];
int check_among[sizeof among_a == 4 && sizeof among_b == 4 ? 1 : -1];
int check_type_name[sizeof((int __attribute__((mode(QI))))0) == 1 && sizeof parenthesized == 1 ? 1 : -1];
