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
i01    0.00000   1.0000 ;  C1 ch01 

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
i02    0.00000   1.0000 ; C#1 ch01 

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
i03    0.00000   1.0000 ;  D1 ch01 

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
i04    0.00000   1.0000 ; D#1 ch01 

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
i05    0.00000   1.0000 ;  E1 ch01 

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
i06    0.00000   1.0000 ;  F1 ch01 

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
i07    0.00000   1.0000 ; F#1 ch01 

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
i08    0.00000   1.0000 ;  G1 ch01 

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
i09    0.00000   1.0000 ; G#1 ch01 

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
i10    0.00000   1.0000 ;  A1 ch01 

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
i11    0.00000   1.0000 ; A#1 ch01 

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
i12    0.00000   1.0000 ;  B1 ch01 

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
i13    0.00000   1.0000 ;  C2 ch01 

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
i14    0.00000   1.0000 ; C#2 ch01 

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
i15    0.00000   1.0000 ;  D2 ch01 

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
i16    0.00000   1.0000 ; D#2 ch01 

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
i17    0.00000   1.0000 ;  E2 ch01 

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
i18    0.00000   1.0000 ;  F2 ch01 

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
i19    0.00000   1.0000 ; F#2 ch01 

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
i20    0.00000   1.0000 ;  G2 ch01 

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
i21    0.00000   1.0000 ; G#2 ch01 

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
i22    0.00000   1.0000 ;  A2 ch01 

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
i23    0.00000   1.0000 ; A#2 ch01 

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
i24    0.00000   1.0000 ;  B2 ch01 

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
i25    0.00000   1.0000 ;  C3 ch01 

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
i26    0.00000   1.0000 ; C#3 ch01 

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
i27    0.00000   1.0000 ;  D3 ch01 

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
i28    0.00000   1.0000 ; D#3 ch01 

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
i29    0.00000   1.0000 ;  E3 ch01 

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
i30    0.00000   1.0000 ;  F3 ch01 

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
i31    0.00000   1.0000 ; F#3 ch01 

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
i32    0.00000   1.0000 ;  G3 ch01 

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
i33    0.00000   1.0000 ; G#3 ch01 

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
i34    0.00000   1.0000 ;  A3 ch01 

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
i35    0.00000   1.0000 ; A#3 ch01 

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
i36    0.00000   1.0000 ;  B3 ch01 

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
i37    0.00000   1.0000 ;  C4 ch01 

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
i38    0.00000   1.0000 ; C#4 ch01 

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
i39    0.00000   1.0000 ;  D4 ch01 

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
i40    0.00000   1.0000 ; D#4 ch01 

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
i41    0.00000   1.0000 ;  E4 ch01 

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
i42    0.00000   1.0000 ;  F4 ch01 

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
i43    0.00000   1.0000 ; F#4 ch01 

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
i44    0.00000   1.0000 ;  G4 ch01 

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
i45    0.00000   1.0000 ; G#4 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
