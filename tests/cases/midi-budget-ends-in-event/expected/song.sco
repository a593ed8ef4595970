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

; simple sine function
f100 0 2048 10 1

; note off with key 60 velocity 247 out of range ignored
; list of lost midi note on events in this track
i01    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 
; end of list of lost midi note on events in this track

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     0   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f99 0 2048 10 1

i02    0.00000   1.0000  1174.65907  25300 ;  D3 ch01 
; end of system exclusive

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track

; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
