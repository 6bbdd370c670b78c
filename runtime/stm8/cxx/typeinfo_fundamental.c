/* The type information of one fundamental type and of the plain and const pointers to it,
   which every unit takes from here: compiled once per type, CODE its encoding ("i" for int),
   so that a program links only the types it names. */
#include "typeinfo.h"

#define JOIN(a, b) a##b
#define NAMED(prefix, code) JOIN(prefix, code)
#define TEXT(code) #code
#define STRING(code) TEXT(code)

const char NAMED(_ZTS, CODE)[] = STRING(CODE);
const char NAMED(_ZTSP, CODE)[] = "P" STRING(CODE);
const char NAMED(_ZTSPK, CODE)[] = "PK" STRING(CODE);

const struct kvrt_type_info NAMED(_ZTI, CODE) = {KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv123__fundamental_type_infoE),
                                                 NAMED(_ZTS, CODE)};

const struct kvrt_pointer_type_info NAMED(_ZTIP, CODE) = {
    {KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv119__pointer_type_infoE), NAMED(_ZTSP, CODE)}, 0, &NAMED(_ZTI, CODE)};

const struct kvrt_pointer_type_info NAMED(_ZTIPK, CODE) = {
    {KVRT_ADDRESS_POINT(_ZTVN10__cxxabiv119__pointer_type_infoE), NAMED(_ZTSPK, CODE)}, 1, &NAMED(_ZTI, CODE)};
