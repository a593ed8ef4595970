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

; Hello
i01    0.00000   1.0000  1046.50226  25300 ;  C3 ch01 
; System Exclusive Data / Yamaha
; 0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 
; 0x0c 0xf7 
; Lyric: la la
; unexpected end of midifile
