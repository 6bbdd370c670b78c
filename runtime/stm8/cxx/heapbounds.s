; The heap's section and its bounds for the allocator: the link makes ".heap" as large as the
; memory map says once this member is in the program, and no program without an allocation
; has one.
        MEMBER  ?heap_bounds
        PUBLIC  __heap_bounds
        EXTERN  .heap$$Base, .heap$$Limit
        SECTION .heap:DATA:ROOT(0)
        SECTION .near.rodata:CONST:NOROOT(0)
__heap_bounds:
        IF      DATA24
        DC24    .heap$$Base, .heap$$Limit
        ELSE
        DC16    .heap$$Base, .heap$$Limit
        ENDIF
        END
