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
; p4 = midinote
; p5 = midivelocity
; note on with key 133 velocity 64 out of range ignored
; note on with key 62 velocity 200 out of range ignored
; note off with key 134 velocity 0 out of range ignored
; note off with key 60 velocity 153 out of range ignored
i01    0.00000   1.0000  84 100 ;  C3 ch01 

; noteoff =     3   noteon  =     3   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track

; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
