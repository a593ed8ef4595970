// The channel state of a run with the keyword expression.
#include "orchestra/channel_state.h"

#include "orchestra/soundfont.h"
#include "score/statement_layout.h"

namespace scorgen {

bool playsPerformance(const Settings& settings, const SoundFontPlan& plan) {
  for (int t = 0; t <= highestTrackNumber; ++t) {
    const TrackSettings& track = settings.track(t);
    if (track.selected != 0 && track.expression != 0 && plan.fontOfTrack[static_cast<std::size_t>(t)] == 0) return true;
  }
  return false;
}

namespace {

// The arrays and what they hold, for the users' own instruments as much as
// for the built-in ones.
constexpr const char* stateDeclarations =
    "\n; The channel state: what the statements of instr channelstate in the score have set on\n"
    "; each MIDI channel, indexed by the channel 1 to 16 as p_channel gives a note's (index 0 is\n"
    "; not used). A statement changes it when it starts, before any instrument of that time plays:\n"
    ";   gkmidibend[c]            pitch bend in semitones, -range to +range, 0 in the centre\n"
    ";   gkmidibendrange[c]       the bend range in semitones (RPN 0, coarse and fine; 2 at the start)\n"
    ";   gkmidicontrol[c][n]      controller n, 0 to 127; at the start 7 (volume) 100, 8 (balance)\n"
    ";                            and 10 (pan) 64, 11 (expression) 127, 70 to 79 64, 98 to 101\n"
    ";                            (no RPN or NRPN selected) 127, all others 0\n"
    ";   gkmidipressure[c]        channel pressure, 0 to 127\n"
    ";   gkmidikeypressure[c][k]  polyphonic key pressure of key k, 0 to 127\n"
    "gkmidibend[]\tinit\t17\n"
    "gkmidibendrange[]\tinit\t17\n"
    "gkmidicontrol[][]\tinit\t17, 128\n"
    "gkmidipressure[]\tinit\t17\n"
    "gkmidikeypressure[][]\tinit\t17, 128\n"
    "; the bend's 14-bit value, and 1 while data entry goes to an NRPN, per channel\n"
    "gimidibendvalue[]\tinit\t17\n"
    "gimidinrpn[]\tinit\t17\n\n";

// The values at the start, those of a General MIDI synthesizer (the arrays
// begin at 0); loop_le, which runs at init time alone, keeps the header free
// of performance-time code.
constexpr const char* startValues =
    "ichannel\t= 1\n"
    "midichannel:\n"
    "gkmidibendrange[ichannel]\tinit\t2\n"
    "gimidibendvalue[ichannel]\t= 8192\n"
    "gkmidicontrol[ichannel][7]\tinit\t100\n"
    "gkmidicontrol[ichannel][8]\tinit\t64\n"
    "gkmidicontrol[ichannel][10]\tinit\t64\n"
    "gkmidicontrol[ichannel][11]\tinit\t127\n"
    "gkmidicontrol[ichannel][43]\tinit\t127\n"
    "icontroller\t= 70\n"
    "midisound:\n"
    "gkmidicontrol[ichannel][icontroller]\tinit\t64\n"
    "\tloop_le\ticontroller, 1, 79, midisound\n"
    "icontroller\t= 98\n"
    "midinull:\n"
    "gkmidicontrol[ichannel][icontroller]\tinit\t127\n"
    "\tloop_le\ticontroller, 1, 101, midinull\n"
    "\tloop_le\tichannel, 1, 16, midichannel\n\n";

// Reset all controllers (CC121) as FluidSynth and the General MIDI
// recommendation take it: bank, volume, pan, balance, the sound and effect
// controllers, the mode messages and the bend range stay.
constexpr const char* resetOpcode =
    "\topcode\tmidireset, 0, i\n"
    "; channel ichannel after reset all controllers (CC121)\n"
    "ichannel\txin\n"
    "icontroller\t= 0\n"
    "midicontroller:\n"
    "ikeep\t= 0\n"
    "if icontroller == 0 || icontroller == 32 || icontroller == 7 || icontroller == 39 then\n"
    "ikeep\t= 1\n"
    "elseif icontroller == 8 || icontroller == 40 || icontroller == 10 || icontroller == 42 then\n"
    "ikeep\t= 1\n"
    "elseif (icontroller >= 70 && icontroller <= 79) || (icontroller >= 91 && icontroller <= 95) then\n"
    "ikeep\t= 1\n"
    "elseif icontroller >= 120 then\n"
    "ikeep\t= 1\n"
    "endif\n"
    "if ikeep == 0 then\n"
    "gkmidicontrol[ichannel][icontroller]\tinit\t0\n"
    "endif\n"
    "gkmidikeypressure[ichannel][icontroller]\tinit\t0\n"
    "\tloop_le\ticontroller, 1, 127, midicontroller\n"
    "gkmidicontrol[ichannel][11]\tinit\t127\n"
    "gkmidicontrol[ichannel][43]\tinit\t127\n"
    "gkmidicontrol[ichannel][98]\tinit\t127\n"
    "gkmidicontrol[ichannel][99]\tinit\t127\n"
    "gkmidicontrol[ichannel][100]\tinit\t127\n"
    "gkmidicontrol[ichannel][101]\tinit\t127\n"
    "gkmidipressure[ichannel]\tinit\t0\n"
    "gkmidibend[ichannel]\tinit\t0\n"
    "gimidibendvalue[ichannel]\t= 8192\n"
    "gimidinrpn[ichannel]\t= 0\n"
    "\tendop\n\n";

// The statements: every change is made at init time, so that it is in
// place for the first control period of the notes that start with it,
// whatever their instrument numbers. Data out of range (an edited score)
// changes nothing.
constexpr const char* stateInstrument =
    "\tinstr channelstate\n\n"
    "; a channel message of the score: p4 176 control change (p6 controller, p7 value),\n"
    "; 224 pitch bend (p6, p7 the low and high data bytes), 208 channel pressure (p6),\n"
    "; 160 key pressure (p6 key, p7 pressure); p5 the MIDI channel 1 to 16\n"
    "ichannel\t= int(p5)\n"
    "idata1\t= int(p6)\n"
    "idata2\t= int(p7)\n"
    "if ichannel < 1 || ichannel > 16 || idata1 < 0 || idata1 > 127 || idata2 < 0 || idata2 > 127 igoto done\n"
    "if p4 == 176 then\n"
    "gkmidicontrol[ichannel][idata1]\tinit\tidata2\n"
    "if idata1 == 121 then\n"
    "\tmidireset\tichannel\n"
    "elseif idata1 == 98 || idata1 == 99 then\n"
    "gimidinrpn[ichannel]\t= 1\n"
    "elseif idata1 == 100 || idata1 == 101 then\n"
    "gimidinrpn[ichannel]\t= 0\n"
    "elseif (idata1 == 6 || idata1 == 38) && gimidinrpn[ichannel] == 0 && i(gkmidicontrol, ichannel, 101) == 0 && "
    "i(gkmidicontrol, ichannel, 100) == 0 then\n"
    "; RPN 0, the bend range: data entry (CC6) sets its semitones, its fine part (CC38) the cents\n"
    "irange\t= idata2\n"
    "if idata1 == 38 then\n"
    "irange\t= i(gkmidicontrol, ichannel, 6) + idata2 / 100\n"
    "endif\n"
    "gkmidibendrange[ichannel]\tinit\tirange\n"
    "gkmidibend[ichannel]\tinit\t(gimidibendvalue[ichannel] - 8192) / 8192 * irange\n"
    "endif\n"
    "elseif p4 == 224 then\n"
    "gimidibendvalue[ichannel]\t= idata2 * 128 + idata1\n"
    "gkmidibend[ichannel]\tinit\t(gimidibendvalue[ichannel] - 8192) / 8192 * i(gkmidibendrange, ichannel)\n"
    "elseif p4 == 208 then\n"
    "gkmidipressure[ichannel]\tinit\tidata1\n"
    "elseif p4 == 160 then\n"
    "gkmidikeypressure[ichannel][idata1]\tinit\tidata2\n"
    "endif\n"
    "done:\n\n"
    "\tendin\n\n";

}  // namespace

void writeChannelState(std::FILE* orc) {
  std::fputs(stateDeclarations, orc);
  std::fputs(startValues, orc);
  std::fputs(resetOpcode, orc);
  std::fprintf(orc,
               "\topcode\tmidiglide, k, k\n"
               "; follows kvalue, each change as a straight line of %g ms; the first value as it is\n"
               "kvalue\txin\n"
               "isteps\t= max(1, round(%g * kr))\n"
               "kout\tinit\t0\n"
               "ktarget\tinit\t0\n"
               "kstep\tinit\t0\n"
               "kleft\tinit\t-1\n"
               "if kleft < 0 then\n"
               "kout\t= kvalue\n"
               "ktarget\t= kvalue\n"
               "kleft\t= 0\n"
               "elseif kvalue != ktarget then\n"
               "ktarget\t= kvalue\n"
               "kstep\t= (ktarget - kout) / isteps\n"
               "kleft\t= isteps\n"
               "endif\n"
               "if kleft > 0 then\n"
               "kleft\t-= 1\n"
               "kout\t= (kleft == 0 ? ktarget : kout + kstep)\n"
               "endif\n"
               "\txout\tkout\n"
               "\tendop\n\n",
               glideSeconds * 1000.0, glideSeconds);
  std::fprintf(orc,
               "\topcode\tchannelperformance, kkk, i\n"
               "; what channel ichannel makes of a note of the built-in instruments: kpitch the ratio of\n"
               "; its frequency from bend and vibrato (modulation CC1 and channel pressure each up to %g\n"
               "; cents at %g Hz), kgain the level of volume (CC7) and expression (CC11), each\n"
               "; 40*log10(value/127) dB, kpan the place from 0 (left) to 1 (right) of pan (CC10)\n"
               "ichannel\txin\n"
               "kbend\tmidiglide\tgkmidibend[ichannel]\n"
               "kdepth\tmidiglide\t(gkmidicontrol[ichannel][1] + gkmidipressure[ichannel]) * %g / 127\n"
               "kvibrato\toscil\tkdepth, %g\n"
               "kpitch\t= cent(kbend * 100 + kvibrato)\n"
               "kvolume\t= gkmidicontrol[ichannel][7] / 127\n"
               "kexpression\t= gkmidicontrol[ichannel][11] / 127\n"
               "kgain\tmidiglide\tkvolume * kvolume * kexpression * kexpression\n"
               "kplace\t= gkmidicontrol[ichannel][10]\n"
               "kpan\tmidiglide\t(kplace <= 64 ? kplace / 128 : 0.5 + (kplace - 64) / 126)\n"
               "\txout\tkpitch, kgain, kpan\n"
               "\tendop\n\n",
               vibratoCentsAtFull, vibratoHz, vibratoCentsAtFull, vibratoHz);
  std::fputs(stateInstrument, orc);
}

}  // namespace scorgen
