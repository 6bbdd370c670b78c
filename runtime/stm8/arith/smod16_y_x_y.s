; Y = X % Y, signed, with the dividend's sign; by zero the dividend. The quotient routine
; leaves the remainder in Y. Changes X, Y and the flags.
        ROUTINE ?smod16_y_x_y
        USES    ?sdiv16_x_x_y
        GOTO    ?sdiv16_x_x_y
