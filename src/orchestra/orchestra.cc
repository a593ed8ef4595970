// The orchestra file: header, pan variables and one instrument per track.
#include "orchestra/orchestra.h"

namespace scorgen {

void resetOrchestraWriter() {}
int writeTrackOrchestra(int16_t /*trackNumber*/) { return 1; }

}  // namespace scorgen
