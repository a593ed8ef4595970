; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; midifiles with format 0 often have no TIME event
; so bar comments are set to the worlds default of 4/4
; qticks: 96
; 45 tracks supported

;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f100 0 2048 10 1

i01    0.00000   1.0000   261.62557  25300 ;  C1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f99 0 2048 10 1

i02    0.00000   1.0000   277.18263  25300 ; C#1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 3     instrument 3
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f98 0 2048 10 1

i03    0.00000   1.0000   293.66477  25300 ;  D1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 4     instrument 4
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f97 0 2048 10 1

i04    0.00000   1.0000   311.12698  25300 ; D#1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 5     instrument 5
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f96 0 2048 10 1

i05    0.00000   1.0000   329.62756  25300 ;  E1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 6     instrument 6
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f95 0 2048 10 1

i06    0.00000   1.0000   349.22823  25300 ;  F1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 7     instrument 7
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f94 0 2048 10 1

i07    0.00000   1.0000   369.99442  25300 ; F#1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 8     instrument 8
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f93 0 2048 10 1

i08    0.00000   1.0000   391.99544  25300 ;  G1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 9     instrument 9
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f92 0 2048 10 1

i09    0.00000   1.0000   415.30470  25300 ; G#1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 10     instrument 10
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f91 0 2048 10 1

i10    0.00000   1.0000   440.00000  25300 ;  A1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 11     instrument 11
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f90 0 2048 10 1

i11    0.00000   1.0000   466.16376  25300 ; A#1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 12     instrument 12
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f89 0 2048 10 1

i12    0.00000   1.0000   493.88330  25300 ;  B1 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 13     instrument 13
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f88 0 2048 10 1

i13    0.00000   1.0000   523.25113  25300 ;  C2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 14     instrument 14
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f87 0 2048 10 1

i14    0.00000   1.0000   554.36526  25300 ; C#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 15     instrument 15
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f86 0 2048 10 1

i15    0.00000   1.0000   587.32954  25300 ;  D2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 16     instrument 16
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f85 0 2048 10 1

i16    0.00000   1.0000   622.25397  25300 ; D#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 17     instrument 17
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f84 0 2048 10 1

i17    0.00000   1.0000   659.25511  25300 ;  E2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 18     instrument 18
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f83 0 2048 10 1

i18    0.00000   1.0000   698.45646  25300 ;  F2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 19     instrument 19
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f82 0 2048 10 1

i19    0.00000   1.0000   739.98885  25300 ; F#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 20     instrument 20
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f81 0 2048 10 1

i20    0.00000   1.0000   783.99087  25300 ;  G2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 21     instrument 21
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f80 0 2048 10 1

i21    0.00000   1.0000   830.60940  25300 ; G#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 22     instrument 22
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f79 0 2048 10 1

i22    0.00000   1.0000   880.00000  25300 ;  A2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 23     instrument 23
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f78 0 2048 10 1

i23    0.00000   1.0000   932.32752  25300 ; A#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 24     instrument 24
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f77 0 2048 10 1

i24    0.00000   1.0000   987.76660  25300 ;  B2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 25     instrument 25
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f76 0 2048 10 1

i25    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 26     instrument 26
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f75 0 2048 10 1

i26    0.00000   1.0000  1108.73052  25300 ; C#3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 27     instrument 27
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f74 0 2048 10 1

i27    0.00000   1.0000  1174.65907  25300 ;  D3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 28     instrument 28
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f73 0 2048 10 1

i28    0.00000   1.0000  1244.50793  25300 ; D#3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 29     instrument 29
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f72 0 2048 10 1

i29    0.00000   1.0000  1318.51023  25300 ;  E3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 30     instrument 30
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f71 0 2048 10 1

i30    0.00000   1.0000  1396.91293  25300 ;  F3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 31     instrument 31
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f70 0 2048 10 1

i31    0.00000   1.0000  1479.97769  25300 ; F#3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 32     instrument 32
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f69 0 2048 10 1

i32    0.00000   1.0000  1567.98174  25300 ;  G3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 33     instrument 33
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f68 0 2048 10 1

i33    0.00000   1.0000  1661.21879  25300 ; G#3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 34     instrument 34
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f67 0 2048 10 1

i34    0.00000   1.0000  1760.00000  25300 ;  A3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 35     instrument 35
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f66 0 2048 10 1

i35    0.00000   1.0000  1864.65505  25300 ; A#3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 36     instrument 36
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f65 0 2048 10 1

i36    0.00000   1.0000  1975.53321  25300 ;  B3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 37     instrument 37
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f64 0 2048 10 1

i37    0.00000   1.0000  2093.00452  25300 ;  C4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 38     instrument 38
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f63 0 2048 10 1

i38    0.00000   1.0000  2217.46105  25300 ; C#4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 39     instrument 39
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f62 0 2048 10 1

i39    0.00000   1.0000  2349.31814  25300 ;  D4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 40     instrument 40
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f61 0 2048 10 1

i40    0.00000   1.0000  2489.01587  25300 ; D#4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 41     instrument 41
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f60 0 2048 10 1

i41    0.00000   1.0000  2637.02046  25300 ;  E4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 42     instrument 42
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f59 0 2048 10 1

i42    0.00000   1.0000  2793.82585  25300 ;  F4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 43     instrument 43
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f58 0 2048 10 1

i43    0.00000   1.0000  2959.95538  25300 ; F#4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 44     instrument 44
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f57 0 2048 10 1

i44    0.00000   1.0000  3135.96349  25300 ;  G4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 45     instrument 45
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration

; simple sine function
f56 0 2048 10 1

i45    0.00000   1.0000  3322.43758  25300 ; G#4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track

; no tempo event: the MIDI default tempo
t 0 120.0000
; conversion took 0 seconds

; end of score
e
