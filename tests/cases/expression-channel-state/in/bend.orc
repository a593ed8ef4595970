;ORC a sine that bends and swells with its MIDI channel (p4 midinote, the key + 24; p5 channel)
ichannel = p5
kbend    = gkmidibend[ichannel]
kvolume  = gkmidicontrol[ichannel][7] / 127
kgain    port kvolume * kvolume, 0.005
aright   poscil 8000 * kgain, cpsmidinn(p4 - 24 + kbend)
aleft    = aright
