/* The tables of the run-time library's type-information classes, which no library here
   supplies yet; the type information of the program's classes only takes their addresses. */
const void* const _ZTVN10__cxxabiv117__class_type_infoE[4];
const void* const _ZTVN10__cxxabiv120__si_class_type_infoE[4];
const void* const _ZTVN10__cxxabiv121__vmi_class_type_infoE[4];
