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

; type 64 (decimal) 40 (hex) not realised
; program number 0 (GM Acoustic Grand)
; program number 119 (GM Reverse Cymbal)
i01    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 
i01    1.00000   2.5000  1174.65907  22770 ;  D3 ch01 
i01    3.50000   2.5000  1174.65907  12650 ;  D3 ch01 
; single note off  ch 1   60 (0x3c)   64 (0x40)
; volume control 100
; OMNI mode off
; local midicontrol on
; local midicontrol off
; all notes off command
; all notes off shit can not happen!
; OMNI mode on
; modulation control 16
; pan control 64
; expression control 80
; sustain control 127
; reset all controllers 0
; MONO mode on, byte2 2
; POLY mode on
; control change message byte1 020 byte2 003
; aftertouch data byte1 60 byte2 32
; channel pressure data 48
; pitch bend data byte1 0 byte2 64
; bar 1
i01    6.00000   4.0000   293.66477  28336 ;  D1 ch10 Acoustic Snare
; bar 2
i01   10.00000   0.5000   233.08188  28336 ; A#0 ch10 
; list of lost midi note on events in this track
i01   10.50000   0.0000  2093.00452  24288 ;  C4 ch01 
i01   10.50000   0.0000   523.25113  20240 ;  C2 ch02 
; end of list of lost midi note on events in this track
; tempo
t 0 120.0000 
; noteoff =     5   noteon  =     7   polyaft =     1
; control =    17   program =     2   chnpres =     1
; pchbend =     1   systems =     2   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
