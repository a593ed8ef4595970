ksmps = 10
nchnls = 2

; global volume
givol = 0.3


; SoundFont engine: FluidSynth inside Csound, reverb and chorus off,
; 16 channels and 256 voices as in FluidSynth's player
gisfengine	fluidEngine	0, 0, 16, 256
gisoundfont1	fluidLoad	"gm.sf2", gisfengine, 0
gisoundfonts[]	fillarray	0, gisoundfont1
; every channel starts on program 0 of bank 0, channel 10 (drums) on bank 128
ichannel	= 0
while ichannel < 16 do
	fluidProgramSelect	gisfengine, ichannel, gisoundfont1, (ichannel == 9 ? 128 : 0), (ichannel == 9 ? 0 : 0)
ichannel	+= 1
od

	instr soundfontout

; the engine's sound: FluidSynth's gain 0.5 (the engine's own is 0.2), full scale at 0dbfs;
; above 80 percent of full scale a soft clip keeps the peaks of loud files inside it
igain	= 0dbfs * 0.5 / 0.2
aleft, aright	fluidOut	gisfengine
aleft	clip	aleft * igain, 0, 0dbfs, 0.8
aright	clip	aright * igain, 0, 0dbfs, 0.8
	outs	aleft, aright

	endin

	alwayson	"soundfontout"


;--------------------------------------------
;      instrument for miditrack 1
;--------------------------------------------

	instr 1

; plays from the SoundFont >gm.sf2< (SoundFont 1)
if p4 >= 128 goto message
; a note: p4 MIDI key (69 sounds at 440 Hz), p5 velocity, p6 MIDI channel 1 to 16
	fluidNote	gisfengine, p6 - 1, p4, p5
	goto	done
message:
; a channel message for the engine, p5 MIDI channel 1 to 16:
; p4 176 control change (p6 controller, p7 value), 192 program change
; (p6 program, p7 bank, p8 SoundFont), 224 pitch bend (p6, p7 data bytes)
ichannel	= p5 - 1
if p4 != 176 goto program
	fluidCCi	gisfengine, ichannel, p6, p7
	goto	done
program:
if p4 != 192 goto bend
	fluidProgramSelect	gisfengine, ichannel, gisoundfonts[p(8)], p7, p6
	goto	done
bend:
if p4 != 224 goto done
	xtratim	1 / kr	; one control period at least, for the message below
	fluidControl	gisfengine, 224, ichannel, p6, p7
done:

	endin

