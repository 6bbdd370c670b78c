; ??call_exit_entries: exit's call of the routine that runs the registered exit routines
; (__run_exit_entries, C), in near code that exit finds through a weak reference. The member
; comes into a program with the table's count, which the registration keeps here.
        MEMBER  ??call_exit_entries
        PUBLIC  ??call_exit_entries, __exit_entry_count
        EXTERN  __run_exit_entries
        SECTION .near.bss:DATA:NOROOT(0)
__exit_entry_count:
        DS8     1
        SECTION .near_func.text:CODE:NOROOT(0)
??call_exit_entries:
        IF      FAR
        CALLF   L:__run_exit_entries
        ELSE
        CALL    L:__run_exit_entries
        ENDIF
        RET
        END
