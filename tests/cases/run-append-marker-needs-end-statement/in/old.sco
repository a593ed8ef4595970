; an old score whose last conversion ended early
; end of score
i1 0 1
; end of score, says a MIDI text
e
i1 1 1
