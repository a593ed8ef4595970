; first score
; end of score
e
; second score
i1 0 1
; end of score
e
; trailing text that goes with the old end
