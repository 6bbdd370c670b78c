; memcpy(destination, source, count): copies ascending and returns the destination. With
; 16-bit pointers (DATA24 0) the destination is in X, the source in Y and the count in ?w0;
; with 24-bit ones the destination is in ?e0, the source in ?e1 and the count in X.
        ROUTINE memcpy
        IF      DATA24
        USES    ?move2424_v_e0_e1_x
        GOTO    ?move2424_v_e0_e1_x ; ?e0 comes back
        ELSE
        USES    ?move1616_v_x_y_tos16
        PUSHW   X
        PUSH    ?b1                 ; the count, as the copy finds it
        PUSH    ?b0
        CALLTO  ?move1616_v_x_y_tos16
        ADD     SP, #2
        POPW    X
        RETURN
        ENDIF
