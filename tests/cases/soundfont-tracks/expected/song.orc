sr = 44100
kr = 4410
ksmps = 10
nchnls = 2

; global volume
givol = 0.3


; SoundFont engine: FluidSynth inside Csound, reverb and chorus off,
; 16 channels and 256 voices as in FluidSynth's player
gisfengine	fluidEngine	0, 0, 16, 256
gisoundfont1	fluidLoad	"gm.sf2", gisfengine, 0
gisoundfont2	fluidLoad	"kit.sf2", gisfengine, 0
gisoundfonts[]	fillarray	0, gisoundfont1, gisoundfont2
; every channel starts on program 0 of bank 0, channel 10 (drums) on bank 128
ichannel	= 0
while ichannel < 16 do
	fluidProgramSelect	gisfengine, ichannel, gisoundfont1, (ichannel == 9 ? 128 : 0), (ichannel == 9 ? 0 : 0)
ichannel	+= 1
od

; the presets of each SoundFont: SoundFont x 32768 + bank x 128 + program
gisfpresets[]	fillarray	-1, \
	32768, 32787, 33811, 49152, \
	65550, 81936

; each channel's controllers as the engine has them (parameter numbers 98 to 101
; none, 127), whether its data entry goes to an NRPN (1) or an RPN (0), its bank for
; the next program change and whether it is a drum part (channel 10)
gisfcc[]	init	16 * 128
gisfnrpn[]	init	16
gisfbank[]	init	16
gisfdrum[]	init	16
; (a drum part's bank stays where it was, 128 for channel 10 as at the start)
gisfdrum[9]	= 1
gisfbank[9]	= 128
; the bank-select style of the last reset: 0 GS, 1 GM, 2 XG
gisfstyle	init	0
ichannel	= 0
while ichannel < 16 do
icontroller	= 98
while icontroller <= 101 do
gisfcc[ichannel * 128 + icontroller]	= 127
icontroller	+= 1
od
ichannel	+= 1
od

; FluidSynth's player hands an event to its engine in the first 64-frame block whose
; millisecond clock (the block's first frame, in whole milliseconds) has reached the
; event's time, and the engine plays it from the next block on; the engine here renders
; the same blocks and takes a message from the block after the control period that
; sends it: sfPlace gives the control period (counted from the start) that sends an
; event of time itime on to the block where FluidSynth plays it. Two notes of one key
; thus lie as many frames apart as there, and the tail of the first adds to the second
; in the same phase. A time here may lie up to 10 microseconds after the event's, as
; the score prints beats to five places: it counts in the millisecond before (the player
; too sends an event up to half a tick early)
	opcode	sfPlace, i, i
itime	xin
imilliseconds	= ceil(itime * 1000 - 0.01)
iblock	= ceil(imilliseconds * sr / 64000 - 1e-9)
	xout	floor(iblock * 64 / ksmps) + 1
	endop

; channel pressure: FluidSynth's default modulator makes it vibrato, 50 cents of
; vibLfoToPitch at full pressure; the fluid opcodes have no channel pressure, so it
; goes in as an NRPN of generator 6 (vibLfoToPitch, 2 cents a step), and the
; channel's own parameter numbers and data entry LSB are set again after it
	opcode	sfPressure, 0, ii
ichannel, ipressure	xin
idata	= 8192 + round(ipressure * 25 / 127)
ibase	= ichannel * 128
	fluidCCi	gisfengine, ichannel, 99, 120
	fluidCCi	gisfengine, ichannel, 98, 6
	fluidCCi	gisfengine, ichannel, 38, idata % 128
	fluidCCi	gisfengine, ichannel, 6, int(idata / 128)
	fluidCCi	gisfengine, ichannel, 38, gisfcc[ibase + 38]
	fluidCCi	gisfengine, ichannel, 99, gisfcc[ibase + 99]
	fluidCCi	gisfengine, ichannel, 98, gisfcc[ibase + 98]
if gisfnrpn[ichannel] == 0 then
	fluidCCi	gisfengine, ichannel, 101, gisfcc[ibase + 101]
endif
	endop

; a control change, as FluidSynth takes it: 99 sets 98 to 0; reset all controllers
; (121) sets data entry to 0, the parameter numbers to none and the pressure to 0
	opcode	sfControl, 0, iii
ichannel, icontroller, ivalue	xin
ibase	= ichannel * 128
	fluidCCi	gisfengine, ichannel, icontroller, ivalue
gisfcc[ibase + icontroller]	= ivalue
if icontroller == 0 || icontroller == 32 then
; bank select as FluidSynth takes it in the style of the last reset: GS (the
; default) 0 sets the bank of a melodic channel, 32 does nothing, a drum part
; keeps bank 128; GM ignores both; XG makes a channel a drum part with 0 at
; 120 and more, melodic below, and 32 sets the bank
if gisfstyle == 0 && icontroller == 0 && gisfdrum[ichannel] == 0 then
gisfbank[ichannel]	= ivalue
elseif gisfstyle == 2 && icontroller == 0 then
gisfdrum[ichannel]	= (ivalue >= 120 ? 1 : 0)
elseif gisfstyle == 2 then
gisfbank[ichannel]	= ivalue
endif
elseif icontroller == 98 || icontroller == 99 then
gisfnrpn[ichannel]	= 1
if icontroller == 99 then
gisfcc[ibase + 98]	= 0
endif
elseif icontroller == 100 || icontroller == 101 then
gisfnrpn[ichannel]	= 0
elseif icontroller == 121 then
gisfcc[ibase + 38]	= 0
gisfcc[ibase + 98]	= 127
gisfcc[ibase + 99]	= 127
gisfcc[ibase + 100]	= 127
gisfcc[ibase + 101]	= 127
	sfPressure	ichannel, 0
endif
	endop

; 1 when SoundFont ifont has program iprogram of bank ibank
	opcode	sfHasPreset, i, iii
ifont, ibank, iprogram	xin
ipreset	= ifont * 32768 + ibank * 128 + iprogram
ihas	= 0
index	= 0
while index < lenarray(gisfpresets) do
if gisfpresets[index] == ipreset then
ihas	= 1
endif
index	+= 1
od
	xout	ihas
	endop

; a program change on the channel's bank, as FluidSynth resolves it: a drum part
; plays bank 128 (kit 0 for a kit the SoundFont lacks), a melodic channel falls
; back to bank 0, then to program 0 of bank 0
	opcode	sfProgram, 0, iii
ichannel, iprogram, ifont	xin
ibank	= gisfbank[ichannel]
if gisfdrum[ichannel] == 1 then
ibank	= 128
if sfHasPreset(ifont, ibank, iprogram) == 0 && sfHasPreset(ifont, ibank, 0) == 1 then
iprogram	= 0
endif
elseif sfHasPreset(ifont, ibank, iprogram) == 0 then
if sfHasPreset(ifont, 0, iprogram) == 1 then
ibank	= 0
elseif sfHasPreset(ifont, 0, 0) == 1 then
ibank	= 0
iprogram	= 0
endif
endif
	fluidProgramSelect	gisfengine, ichannel, gisoundfonts[ifont], ibank, iprogram
	endop

; the system-exclusive messages that FluidSynth acts on: GM System On (1), GS
; reset (2) and XG System On (3) set the bank-select style and reset the engine
; as FluidSynth's system reset does: every voice off, every channel's controllers,
; bend range, drum part and program as at the start; the GS rhythm part (4) makes
; channel ichannel a drum part (ivalue 1, 2) or melodic (0) and selects program 0
	opcode	sfSystem, 0, iiii
ikind, ichannel, ivalue, ifont	xin
if ikind == 4 then
if gisfstyle == 0 then
gisfdrum[ichannel]	= (ivalue == 0 ? 0 : 1)
	sfProgram	ichannel, 0, ifont
endif
	igoto	sysdone
endif
gisfstyle	= (ikind == 1 ? 1 : (ikind == 2 ? 0 : 2))
index	= 0
while index < 16 do
	fluidCCi	gisfengine, index, 120, 0
index	+= 1
od
index	= 0
while index < 16 do
	sfControl	index, 121, 0
; what reset all controllers keeps: volume, pan, balance, bank, effects, sound controllers
	sfControl	index, 7, 100
	sfControl	index, 39, 0
	sfControl	index, 10, 64
	sfControl	index, 42, 0
	sfControl	index, 8, 64
	sfControl	index, 40, 0
icontroller	= 70
while icontroller <= 95 do
if icontroller <= 79 || icontroller >= 91 then
	sfControl	index, icontroller, 0
endif
icontroller	+= 1
od
; the bend range of two semitones (RPN 0), then no parameter selected
	sfControl	index, 101, 0
	sfControl	index, 100, 0
	sfControl	index, 38, 0
	sfControl	index, 6, 2
	sfControl	index, 101, 127
	sfControl	index, 100, 127
	sfControl	index, 6, 0
gisfcc[index * 128 + 6]	= 0
gisfnrpn[index]	= 0
gisfbank[index]	= (index == 9 ? 128 : 0)
gisfdrum[index]	= (index == 9 ? 1 : 0)
	sfProgram	index, 0, 1
index	+= 1
od
sysdone:
	endop

gksfbent	init	0
gksfpeak	init	0

	instr soundfontout

; the engine's sound: FluidSynth's gain 0.5 (the engine's own is 0.2), full scale at 0dbfs;
; above 80 percent of full scale a soft clip keeps the peaks of loud files inside it;
; gksfbent counts the samples it bends, gksfpeak is the peak of each control period
igain	= 0dbfs * 0.5 / 0.2
ibend	= 0dbfs * 0.8
aleft, aright	fluidOut	gisfengine
aleft	= aleft * igain
aright	= aright * igain
gksfpeak	= 0
kindex	= 0
while kindex < ksmps do
ksample	= abs(vaget(kindex, aleft))
gksfpeak	= max(gksfpeak, ksample)
if ksample > ibend then
gksfbent	+= 1
endif
kindex	+= 1
od
kindex	= 0
while kindex < ksmps do
ksample	= abs(vaget(kindex, aright))
gksfpeak	= max(gksfpeak, ksample)
if ksample > ibend then
gksfbent	+= 1
endif
kindex	+= 1
od
aleft	clip	aleft, 0, 0dbfs, 0.8
aright	clip	aright, 0, 0dbfs, 0.8
	outs	aleft, aright

	endin

	alwayson	"soundfontout"

	instr soundfonttail

; the score's last statement, at the end of the last track: the performance runs
; on while the engine sounds, until its output has stayed below -90 dBFS for 0.1 s
; (at most p4 seconds)
; and the other tracks' instruments have ended;
; then it ends the performance and prints the count of bent samples; at its start
; the pedals go up, as FluidSynth's player releases every note at the end of the file
ichannel	= 0
while ichannel < 16 do
	sfControl	ichannel, 64, 0
	sfControl	ichannel, 66, 0
ichannel	+= 1
od
	xtratim	p4
ksilent	init	0
ksilent	= (gksfpeak < 0dbfs * 10 ^ (-90 / 20) ? ksilent + 1 / kr : 0)
kothers	= 0 + active(3)
if kothers == 0 && (ksilent >= 0.1 || timeinsts() >= p3 + p4 - 1.5 / kr) then
	printf	"SoundFont engine: %d samples bent by the soft clip above 80 percent of full scale\n", 1, gksfbent
	event	"e", 0, 0
endif

	endin


;--------------------------------------------
;      instrument for miditrack 1
;--------------------------------------------

	instr 1

; plays from the SoundFont >gm.sf2< (SoundFont 1)
; a statement of the score starts its copy, p1 + 0.5, in the control period that
; sfPlace gives, a note's copy lasting to the one of the note's end; the copy plays
if frac(p1) != 0 goto placed
inow	= round(times:i() * kr)
istart	sfPlace	p2
iend	sfPlace	p2 + p3
; (a message keeps its p3, its place among the messages of its time)
ilength	= (p4 >= 128 ? p3 : (iend - istart) / kr)
	schedule	p1 + 0.5, max(istart - inow, 0) / kr, ilength, p4, p5, p6, p7, p8
	turnoff
	goto	done
placed:
if p4 >= 128 goto message
; a note: p4 MIDI key (69 sounds at 440 Hz), p5 velocity, p6 MIDI channel 1 to 16
	fluidNote	gisfengine, p6 - 1, p4, p5
	goto	done
message:
; a channel message for the engine, p5 MIDI channel 1 to 16:
; p4 176 control change (p6 controller, p7 value), 192 program change
; (p6 program, p8 SoundFont), 208 channel pressure (p6), 224 pitch bend
; (p6, p7 data bytes), 160 key pressure (p6 key, p7 pressure: the fluid opcodes pass
; it to no one, and FluidSynth's default modulators give it no effect either),
; 240 system-exclusive message (p6 which, p7 its value, p8 SoundFont)
ichannel	= p5 - 1
if p4 != 176 goto program
	sfControl	ichannel, p6, p7
	goto	done
program:
if p4 != 192 goto pressure
	sfProgram	ichannel, p6, p8
	goto	done
pressure:
if p4 != 208 goto system
	sfPressure	ichannel, p6
	goto	done
system:
if p4 != 240 goto bend
	sfSystem	p6, p5 - 1, p7, p8
	goto	done
bend:
if p4 != 224 && p4 != 160 goto done
	xtratim	1 / kr	; one control period at least, for the message below
	fluidControl	gisfengine, p4, ichannel, p6, p7
done:

	endin


;--------------------------------------------
;      instrument for miditrack 2
;--------------------------------------------

	instr 2

; plays from the SoundFont >kit.sf2< (SoundFont 2)
; a statement of the score starts its copy, p1 + 0.5, in the control period that
; sfPlace gives, a note's copy lasting to the one of the note's end; the copy plays
if frac(p1) != 0 goto placed
inow	= round(times:i() * kr)
istart	sfPlace	p2
iend	sfPlace	p2 + p3
; (a message keeps its p3, its place among the messages of its time)
ilength	= (p4 >= 128 ? p3 : (iend - istart) / kr)
	schedule	p1 + 0.5, max(istart - inow, 0) / kr, ilength, p4, p5, p6, p7, p8
	turnoff
	goto	done
placed:
if p4 >= 128 goto message
; a note: p4 MIDI key (69 sounds at 440 Hz), p5 velocity, p6 MIDI channel 1 to 16
	fluidNote	gisfengine, p6 - 1, p4, p5
	goto	done
message:
; a channel message for the engine, p5 MIDI channel 1 to 16:
; p4 176 control change (p6 controller, p7 value), 192 program change
; (p6 program, p8 SoundFont), 208 channel pressure (p6), 224 pitch bend
; (p6, p7 data bytes), 160 key pressure (p6 key, p7 pressure: the fluid opcodes pass
; it to no one, and FluidSynth's default modulators give it no effect either),
; 240 system-exclusive message (p6 which, p7 its value, p8 SoundFont)
ichannel	= p5 - 1
if p4 != 176 goto program
	sfControl	ichannel, p6, p7
	goto	done
program:
if p4 != 192 goto pressure
	sfProgram	ichannel, p6, p8
	goto	done
pressure:
if p4 != 208 goto system
	sfPressure	ichannel, p6
	goto	done
system:
if p4 != 240 goto bend
	sfSystem	p6, p5 - 1, p7, p8
	goto	done
bend:
if p4 != 224 && p4 != 160 goto done
	xtratim	1 / kr	; one control period at least, for the message below
	fluidControl	gisfengine, p4, ichannel, p6, p7
done:

	endin


;--------------------------------------------
;      instrument for miditrack 3
;--------------------------------------------

	instr 3

; WAV sample instrument of track 3 needs parameter amplitude
; not specified but set automatically by SCORGEN

iamp	= givol*(p4/32767)

kgate	expseg	iamp*1.00,p3*.8,iamp*1.00,p3*.2,.001

a1	soundin	"tone.wav", 0, 0

	aright	= a1*kgate
	outs	aright, aright

	endin

