; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; midifiles with format 0 often have no TIME event
; so bar comments are set to the worlds default of 4/4
; qticks: 96

;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; volume control 2
; bar 2
i01    0.00000   7.9896 ;  D3 ch01 
; volume control 3
; tempo
t 0 120.0000 
; noteoff =     3   noteon  =     3   polyaft =     0
; control =     4   program =     0   chnpres =     0
; pchbend =     0   systems =     3   defs    =     0

; conversion took 0 seconds

; end of score
e
