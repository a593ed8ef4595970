; SONG.MID - Csound score
; created by Scorgen 0.94u
; Sat Dec 21 12:18:52 1996

; qticks: 96
; tempo
t 0 120.0000 
;--------------------------------------------
;      miditrack 1     instrument 1
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; AIF sample instrument of track 1 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f100 0 128 -17 0 98 36	;map notnum to ftables
f99 0 128 -17 0 36 36	;map notnum to ftable basenot
f98 0 0 1 "tone_c3.aif" 0 4 0 ; 36

i01    0.00000   1.0000  4.01  25300 ; C#2 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     3   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; AIF sample instrument of track 2 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f97 0 128 -17 0 95 36	;map notnum to ftables
f96 0 128 -17 0 36 36	;map notnum to ftable basenot
f95 0 0 1 "tone_c3.aif" 0 4 0 ; 36

i02    1.00000   1.0000  4.02  25300 ;  D2 ch01 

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
; AIF sample instrument of track 3 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f94 0 128 -17 0 92 36	;map notnum to ftables
f93 0 128 -17 0 36 36	;map notnum to ftable basenot
f92 0 0 1 "tone_c3.aif" 0 4 0 ; 36

i03    2.00000   1.0000  4.03  25300 ; D#2 ch01 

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
; AIF sample instrument of track 4 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f91 0 128 -17 0 89 36	;map notnum to ftables
f90 0 128 -17 0 36 36	;map notnum to ftable basenot
f89 0 0 1 "tone_c3.aif" 0 4 0 ; 36

i04    3.00000   1.0000  4.04  25300 ;  E2 ch01 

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
; AIF sample instrument of track 5 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f88 0 128 -17 0 86 36	;map notnum to ftables
f87 0 128 -17 0 36 36	;map notnum to ftable basenot
f86 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 1
i05    4.00000   1.0000  4.05  25300 ;  F2 ch01 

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
; AIF sample instrument of track 6 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f85 0 128 -17 0 83 36	;map notnum to ftables
f84 0 128 -17 0 36 36	;map notnum to ftable basenot
f83 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 1
i06    5.00000   1.0000  4.06  25300 ; F#2 ch01 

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
; AIF sample instrument of track 7 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f82 0 128 -17 0 80 36	;map notnum to ftables
f81 0 128 -17 0 36 36	;map notnum to ftable basenot
f80 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 1
i07    6.00000   1.0000  4.07  25300 ;  G2 ch01 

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
; AIF sample instrument of track 8 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f79 0 128 -17 0 77 36	;map notnum to ftables
f78 0 128 -17 0 36 36	;map notnum to ftable basenot
f77 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 1
i08    7.00000   1.0000  4.08  25300 ; G#2 ch01 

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
; AIF sample instrument of track 9 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f76 0 128 -17 0 74 36	;map notnum to ftables
f75 0 128 -17 0 36 36	;map notnum to ftable basenot
f74 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 2
i09    8.00000   1.0000  4.09  25300 ;  A2 ch01 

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
; AIF sample instrument of track 10 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f73 0 128 -17 0 71 36	;map notnum to ftables
f72 0 128 -17 0 36 36	;map notnum to ftable basenot
f71 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 2
i10    9.00000   1.0000  4.10  25300 ; A#2 ch01 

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
; AIF sample instrument of track 11 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f70 0 128 -17 0 68 36	;map notnum to ftables
f69 0 128 -17 0 36 36	;map notnum to ftable basenot
f68 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 2
i11   10.00000   1.0000  4.11  25300 ;  B2 ch01 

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
; AIF sample instrument of track 12 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f67 0 128 -17 0 65 36	;map notnum to ftables
f66 0 128 -17 0 36 36	;map notnum to ftable basenot
f65 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 2
i12   11.00000   1.0000  5.00  25300 ;  C3 ch01 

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
; AIF sample instrument of track 13 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f64 0 128 -17 0 62 36	;map notnum to ftables
f63 0 128 -17 0 36 36	;map notnum to ftable basenot
f62 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 3
i13   12.00000   1.0000  5.01  25300 ; C#3 ch01 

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
; AIF sample instrument of track 14 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f61 0 128 -17 0 59 36	;map notnum to ftables
f60 0 128 -17 0 36 36	;map notnum to ftable basenot
f59 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 3
i14   13.00000   1.0000  5.02  25300 ;  D3 ch01 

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
; AIF sample instrument of track 15 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f58 0 128 -17 0 56 36	;map notnum to ftables
f57 0 128 -17 0 36 36	;map notnum to ftable basenot
f56 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 3
i15   14.00000   1.0000  5.03  25300 ; D#3 ch01 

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
; AIF sample instrument of track 16 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f55 0 128 -17 0 53 36	;map notnum to ftables
f54 0 128 -17 0 36 36	;map notnum to ftable basenot
f53 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 3
i16   15.00000   1.0000  5.04  25300 ;  E3 ch01 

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
; AIF sample instrument of track 17 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f52 0 128 -17 0 50 36	;map notnum to ftables
f51 0 128 -17 0 36 36	;map notnum to ftable basenot
f50 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 4
i17   16.00000   1.0000  5.05  25300 ;  F3 ch01 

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
; AIF sample instrument of track 18 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f49 0 128 -17 0 47 36	;map notnum to ftables
f48 0 128 -17 0 36 36	;map notnum to ftable basenot
f47 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 4
i18   17.00000   1.0000  5.06  25300 ; F#3 ch01 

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
; AIF sample instrument of track 19 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f46 0 128 -17 0 44 36	;map notnum to ftables
f45 0 128 -17 0 36 36	;map notnum to ftable basenot
f44 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 4
i19   18.00000   1.0000  5.07  25300 ;  G3 ch01 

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
; AIF sample instrument of track 20 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f43 0 128 -17 0 41 36	;map notnum to ftables
f42 0 128 -17 0 36 36	;map notnum to ftable basenot
f41 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 4
i20   19.00000   1.0000  5.08  25300 ; G#3 ch01 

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
; AIF sample instrument of track 21 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f40 0 128 -17 0 38 36	;map notnum to ftables
f39 0 128 -17 0 36 36	;map notnum to ftable basenot
f38 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 5
i21   20.00000   1.0000  5.09  25300 ;  A3 ch01 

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
; AIF sample instrument of track 22 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f37 0 128 -17 0 35 36	;map notnum to ftables
f36 0 128 -17 0 36 36	;map notnum to ftable basenot
f35 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 5
i22   21.00000   1.0000  5.10  25300 ; A#3 ch01 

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
; AIF sample instrument of track 23 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f34 0 128 -17 0 32 36	;map notnum to ftables
f33 0 128 -17 0 36 36	;map notnum to ftable basenot
f32 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 5
i23   22.00000   1.0000  5.11  25300 ;  B3 ch01 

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
; AIF sample instrument of track 24 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f31 0 128 -17 0 29 36	;map notnum to ftables
f30 0 128 -17 0 36 36	;map notnum to ftable basenot
f29 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 5
i24   23.00000   1.0000  4.00  25300 ;  C2 ch01 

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
; AIF sample instrument of track 25 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f28 0 128 -17 0 26 36	;map notnum to ftables
f27 0 128 -17 0 36 36	;map notnum to ftable basenot
f26 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 6
i25   24.00000   1.0000  4.01  25300 ; C#2 ch01 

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
; AIF sample instrument of track 26 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f25 0 128 -17 0 23 36	;map notnum to ftables
f24 0 128 -17 0 36 36	;map notnum to ftable basenot
f23 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 6
i26   25.00000   1.0000  4.02  25300 ;  D2 ch01 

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
; AIF sample instrument of track 27 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f22 0 128 -17 0 20 36	;map notnum to ftables
f21 0 128 -17 0 36 36	;map notnum to ftable basenot
f20 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 6
i27   26.00000   1.0000  4.03  25300 ; D#2 ch01 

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
; AIF sample instrument of track 28 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f19 0 128 -17 0 17 36	;map notnum to ftables
f18 0 128 -17 0 36 36	;map notnum to ftable basenot
f17 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 6
i28   27.00000   1.0000  4.04  25300 ;  E2 ch01 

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
; AIF sample instrument of track 29 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f16 0 128 -17 0 14 36	;map notnum to ftables
f15 0 128 -17 0 36 36	;map notnum to ftable basenot
f14 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 7
i29   28.00000   1.0000  4.05  25300 ;  F2 ch01 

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
; AIF sample instrument of track 30 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f13 0 128 -17 0 11 36	;map notnum to ftables
f12 0 128 -17 0 36 36	;map notnum to ftable basenot
f11 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 7
i30   29.00000   1.0000  4.06  25300 ; F#2 ch01 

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
; AIF sample instrument of track 31 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f10 0 128 -17 0 8 36	;map notnum to ftables
f9 0 128 -17 0 36 36	;map notnum to ftable basenot
f8 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 7
i31   30.00000   1.0000  4.07  25300 ;  G2 ch01 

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
; AIF sample instrument of track 32 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f7 0 128 -17 0 5 36	;map notnum to ftables
f6 0 128 -17 0 36 36	;map notnum to ftable basenot
f5 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 7
i32   31.00000   1.0000  4.08  25300 ; G#2 ch01 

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
; AIF sample instrument of track 33 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f4 0 128 -17 0 2 36	;map notnum to ftables
f3 0 128 -17 0 36 36	;map notnum to ftable basenot
f2 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 8
i33   32.00000   1.0000  4.09  25300 ;  A2 ch01 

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
; AIF sample instrument of track 34 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f1000 0 128 -17 0 998 36	;map notnum to ftables
f999 0 128 -17 0 36 36	;map notnum to ftable basenot
f998 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 8
i34   33.00000   1.0000  4.10  25300 ; A#2 ch01 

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
; AIF sample instrument of track 35 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f997 0 128 -17 0 995 36	;map notnum to ftables
f996 0 128 -17 0 36 36	;map notnum to ftable basenot
f995 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 8
i35   34.00000   1.0000  4.11  25300 ;  B2 ch01 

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
; AIF sample instrument of track 36 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f994 0 128 -17 0 992 36	;map notnum to ftables
f993 0 128 -17 0 36 36	;map notnum to ftable basenot
f992 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 8
i36   35.00000   1.0000  5.00  25300 ;  C3 ch01 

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
; AIF sample instrument of track 37 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f991 0 128 -17 0 989 36	;map notnum to ftables
f990 0 128 -17 0 36 36	;map notnum to ftable basenot
f989 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 9
i37   36.00000   1.0000  5.01  25300 ; C#3 ch01 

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
; AIF sample instrument of track 38 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f988 0 128 -17 0 986 36	;map notnum to ftables
f987 0 128 -17 0 36 36	;map notnum to ftable basenot
f986 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 9
i38   37.00000   1.0000  5.02  25300 ;  D3 ch01 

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
; AIF sample instrument of track 39 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f985 0 128 -17 0 983 36	;map notnum to ftables
f984 0 128 -17 0 36 36	;map notnum to ftable basenot
f983 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 9
i39   38.00000   1.0000  5.03  25300 ; D#3 ch01 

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
; AIF sample instrument of track 40 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f982 0 128 -17 0 980 36	;map notnum to ftables
f981 0 128 -17 0 36 36	;map notnum to ftable basenot
f980 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 9
i40   39.00000   1.0000  5.04  25300 ;  E3 ch01 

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
; AIF sample instrument of track 41 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f979 0 128 -17 0 977 36	;map notnum to ftables
f978 0 128 -17 0 36 36	;map notnum to ftable basenot
f977 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 10
i41   40.00000   1.0000  5.05  25300 ;  F3 ch01 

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
; AIF sample instrument of track 42 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f976 0 128 -17 0 974 36	;map notnum to ftables
f975 0 128 -17 0 36 36	;map notnum to ftable basenot
f974 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 10
i42   41.00000   1.0000  5.06  25300 ; F#3 ch01 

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
; AIF sample instrument of track 43 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f973 0 128 -17 0 971 36	;map notnum to ftables
f972 0 128 -17 0 36 36	;map notnum to ftable basenot
f971 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 10
i43   42.00000   1.0000  5.07  25300 ;  G3 ch01 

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
; AIF sample instrument of track 44 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f970 0 128 -17 0 968 36	;map notnum to ftables
f969 0 128 -17 0 36 36	;map notnum to ftable basenot
f968 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 10
i44   43.00000   1.0000  5.08  25300 ; G#3 ch01 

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
; AIF sample instrument of track 45 needs the two parameters p_pitch and p_amplitude
; not specified in projectfile but set automatically by SCORGEN


f967 0 128 -17 0 965 36	;map notnum to ftables
f966 0 128 -17 0 36 36	;map notnum to ftable basenot
f965 0 0 1 "tone_c3.aif" 0 4 0 ; 36

; bar 11
i45   44.00000   1.0000  5.09  25300 ;  A3 ch01 

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     0   program =     0   chnpres =     0
; pchbend =     0   systems =     1   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
