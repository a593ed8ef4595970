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

; simple sine function
f100 0 2048 10 1

; control change message byte1 101 byte2 000
; channel messages set the channel state of instr channelstate, which the instruments read:
; p3 below 0.0001 keeps the order of the messages of one time (0.0000nnnnn for the n-th);
; p4 176 control change, 224 pitch bend, 208 channel pressure, 160 key pressure; p5 MIDI channel;
; p6 p7 controller value, the bend's two data bytes (low, high), pressure 0, or key pressure
i "channelstate"    0.00000 0.000000001 176  1 101   0
; control change message byte1 100 byte2 000
i "channelstate"    0.00000 0.000000002 176  1 100   0
; control change message byte1 006 byte2 012
i "channelstate"    0.00000 0.000000003 176  1   6  12
; control change message byte1 038 byte2 000
i "channelstate"    0.00000 0.000000004 176  1  38   0
; control change message byte1 101 byte2 127
i "channelstate"    0.00000 0.000000005 176  1 101 127
; control change message byte1 100 byte2 127
i "channelstate"    0.00000 0.000000006 176  1 100 127
; pitch bend data byte1 0 byte2 96
i "channelstate"    0.25000 0.000000001 224  1   0  96
; pitch bend data byte1 0 byte2 32
i "channelstate"    0.25000 0.000000002 224  2   0  32
; modulation control 127
i "channelstate"    0.50000 0.000000001 176  1   1 127
; channel pressure data 64
i "channelstate"    0.50000 0.000000002 208  2  64   0
; aftertouch data byte1 69 byte2 48
i "channelstate"    0.50000 0.000000003 160  1  69  48
i01    0.00000   1.0000  1760.00000  25300  1 ;  A3 ch01 
i01    0.00000   1.0000   880.00000  20240  2 ;  A2 ch02 

; noteoff =     2   noteon  =     2   polyaft =     1
; control =     7   program =     0   chnpres =     1
; pchbend =     2   systems =     3   defs    =     0

; end of track


;--------------------------------------------
;      miditrack 2     instrument 2
;--------------------------------------------
; p1 = instr
; p2 = start
; p3 = duration
; p4 = midinote
; p5 = midichannel
; volume control 80
; channel messages set the channel state of instr channelstate, which the instruments read:
; p3 below 0.0001 keeps the order of the messages of one time (0.0000nnnnn for the n-th);
; p4 176 control change, 224 pitch bend, 208 channel pressure, 160 key pressure; p5 MIDI channel;
; p6 p7 controller value, the bend's two data bytes (low, high), pressure 0, or key pressure
i "channelstate"    0.00000 0.000000007 176  2   7  80
; expression control 100
i "channelstate"    0.00000 0.000000008 176  2  11 100
; pan control 0
i "channelstate"    0.00000 0.000000009 176  2  10   0
; program number 5 (GM Electric Piano 2)
; System Exclusive Data / Id = 126 = 0x7e
; 0x7f 0x09 0x01 0xf7 
i02    0.00000   1.0000  88  2 ;  E3 ch02 
; reset all controllers 0
i "channelstate"    1.00000 0.000000001 176  2 121   0

; noteoff =     1   noteon  =     1   polyaft =     0
; control =     4   program =     1   chnpres =     0
; pchbend =     0   systems =     2   defs    =     0

; end of track

; conversion took 0 seconds

; end of score
e
