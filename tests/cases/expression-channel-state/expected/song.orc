ksmps = 10
nchnls = 2

; global volume
givol = 0.2


; The channel state: what the statements of instr channelstate in the score have set on
; each MIDI channel, indexed by the channel 1 to 16 as p_channel gives a note's (index 0 is
; not used). A statement changes it when it starts, before any instrument of that time plays:
;   gkmidibend[c]            pitch bend in semitones, -range to +range, 0 in the centre
;   gkmidibendrange[c]       the bend range in semitones (RPN 0, coarse and fine; 2 at the start)
;   gkmidicontrol[c][n]      controller n, 0 to 127; at the start 7 (volume) 100, 8 (balance)
;                            and 10 (pan) 64, 11 (expression) 127, 70 to 79 64, 98 to 101
;                            (no RPN or NRPN selected) 127, all others 0
;   gkmidipressure[c]        channel pressure, 0 to 127
;   gkmidikeypressure[c][k]  polyphonic key pressure of key k, 0 to 127
gkmidibend[]	init	17
gkmidibendrange[]	init	17
gkmidicontrol[][]	init	17, 128
gkmidipressure[]	init	17
gkmidikeypressure[][]	init	17, 128
; the bend's 14-bit value, and 1 while data entry goes to an NRPN, per channel
gimidibendvalue[]	init	17
gimidinrpn[]	init	17

ichannel	= 1
midichannel:
gkmidibendrange[ichannel]	init	2
gimidibendvalue[ichannel]	= 8192
gkmidicontrol[ichannel][7]	init	100
gkmidicontrol[ichannel][8]	init	64
gkmidicontrol[ichannel][10]	init	64
gkmidicontrol[ichannel][11]	init	127
gkmidicontrol[ichannel][43]	init	127
icontroller	= 70
midisound:
gkmidicontrol[ichannel][icontroller]	init	64
	loop_le	icontroller, 1, 79, midisound
icontroller	= 98
midinull:
gkmidicontrol[ichannel][icontroller]	init	127
	loop_le	icontroller, 1, 101, midinull
	loop_le	ichannel, 1, 16, midichannel

	opcode	midireset, 0, i
; channel ichannel after reset all controllers (CC121)
ichannel	xin
icontroller	= 0
midicontroller:
ikeep	= 0
if icontroller == 0 || icontroller == 32 || icontroller == 7 || icontroller == 39 then
ikeep	= 1
elseif icontroller == 8 || icontroller == 40 || icontroller == 10 || icontroller == 42 then
ikeep	= 1
elseif (icontroller >= 70 && icontroller <= 79) || (icontroller >= 91 && icontroller <= 95) then
ikeep	= 1
elseif icontroller >= 120 then
ikeep	= 1
endif
if ikeep == 0 then
gkmidicontrol[ichannel][icontroller]	init	0
endif
gkmidikeypressure[ichannel][icontroller]	init	0
	loop_le	icontroller, 1, 127, midicontroller
gkmidicontrol[ichannel][11]	init	127
gkmidicontrol[ichannel][43]	init	127
gkmidicontrol[ichannel][98]	init	127
gkmidicontrol[ichannel][99]	init	127
gkmidicontrol[ichannel][100]	init	127
gkmidicontrol[ichannel][101]	init	127
gkmidipressure[ichannel]	init	0
gkmidibend[ichannel]	init	0
gimidibendvalue[ichannel]	= 8192
gimidinrpn[ichannel]	= 0
	endop

	opcode	midiglide, k, k
; follows kvalue, each change as a straight line of 5 ms; the first value as it is
kvalue	xin
isteps	= max(1, round(0.005 * kr))
kout	init	0
ktarget	init	0
kstep	init	0
kleft	init	-1
if kleft < 0 then
kout	= kvalue
ktarget	= kvalue
kleft	= 0
elseif kvalue != ktarget then
ktarget	= kvalue
kstep	= (ktarget - kout) / isteps
kleft	= isteps
endif
if kleft > 0 then
kleft	-= 1
kout	= (kleft == 0 ? ktarget : kout + kstep)
endif
	xout	kout
	endop

	opcode	channelperformance, kkk, i
; what channel ichannel makes of a note of the built-in instruments: kpitch the ratio of
; its frequency from bend and vibrato (modulation CC1 and channel pressure each up to 50
; cents at 5 Hz), kgain the level of volume (CC7) and expression (CC11), each
; 40*log10(value/127) dB, kpan the place from 0 (left) to 1 (right) of pan (CC10)
ichannel	xin
kbend	midiglide	gkmidibend[ichannel]
kdepth	midiglide	(gkmidicontrol[ichannel][1] + gkmidipressure[ichannel]) * 50 / 127
kvibrato	oscil	kdepth, 5
kpitch	= cent(kbend * 100 + kvibrato)
kvolume	= gkmidicontrol[ichannel][7] / 127
kexpression	= gkmidicontrol[ichannel][11] / 127
kgain	midiglide	kvolume * kvolume * kexpression * kexpression
kplace	= gkmidicontrol[ichannel][10]
kpan	midiglide	(kplace <= 64 ? kplace / 128 : 0.5 + (kplace - 64) / 126)
	xout	kpitch, kgain, kpan
	endop

	instr channelstate

; a channel message of the score: p4 176 control change (p6 controller, p7 value),
; 224 pitch bend (p6, p7 the low and high data bytes), 208 channel pressure (p6),
; 160 key pressure (p6 key, p7 pressure); p5 the MIDI channel 1 to 16
ichannel	= int(p5)
idata1	= int(p6)
idata2	= int(p7)
if ichannel < 1 || ichannel > 16 || idata1 < 0 || idata1 > 127 || idata2 < 0 || idata2 > 127 igoto done
if p4 == 176 then
gkmidicontrol[ichannel][idata1]	init	idata2
if idata1 == 121 then
	midireset	ichannel
elseif idata1 == 98 || idata1 == 99 then
gimidinrpn[ichannel]	= 1
elseif idata1 == 100 || idata1 == 101 then
gimidinrpn[ichannel]	= 0
elseif (idata1 == 6 || idata1 == 38) && gimidinrpn[ichannel] == 0 && i(gkmidicontrol, ichannel, 101) == 0 && i(gkmidicontrol, ichannel, 100) == 0 then
; RPN 0, the bend range: data entry (CC6) sets its semitones, its fine part (CC38) the cents
irange	= idata2
if idata1 == 38 then
irange	= i(gkmidicontrol, ichannel, 6) + idata2 / 100
endif
gkmidibendrange[ichannel]	init	irange
gkmidibend[ichannel]	init	(gimidibendvalue[ichannel] - 8192) / 8192 * irange
endif
elseif p4 == 224 then
gimidibendvalue[ichannel]	= idata2 * 128 + idata1
gkmidibend[ichannel]	init	(gimidibendvalue[ichannel] - 8192) / 8192 * i(gkmidibendrange, ichannel)
elseif p4 == 208 then
gkmidipressure[ichannel]	init	idata1
elseif p4 == 160 then
gkmidikeypressure[ichannel][idata1]	init	idata2
endif
done:

	endin


;--------------------------------------------
;      instrument for miditrack 1
;--------------------------------------------

	instr 1

; sinewave instruments need three parameters
; a) p4 - cycles per second
; b) p5 - amplitude
; c) p6 - MIDI channel
; not specified but set automatically by SCORGEN

idur	= p3
icps	= p4
iamp	= p5

amp	linen iamp, -1, idur, min(.02, idur)
ichannel	= p6	; the note's MIDI channel, whose state it follows
kpitch, kgain, kpan	channelperformance	ichannel
again	interp	kgain, 0, 1
apan	interp	kpan, 0, 1

asig	oscil	amp, icps*kpitch, 100
a1	= asig * givol * again

	outs a1*(1-apan), a1*apan

	endin


;--------------------------------------------
;      instrument for miditrack 2
;--------------------------------------------

	instr 2

; ------- included from bend.orc ------
ichannel = p5
kbend    = gkmidibend[ichannel]
kvolume  = gkmidicontrol[ichannel][7] / 127
kgain    port kvolume * kvolume, 0.005
aright   poscil 8000 * kgain, cpsmidinn(p4 - 24 + kbend)
aleft    = aright
; ------- end include ------

	outs aright*(givol*1.00), aleft*(givol*1.00)

	endin

