; an earlier score
i01 0 1
; conversion took 0 seconds

; end of score
e
