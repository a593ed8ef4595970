// The commented default project file and cps file written where they are missing.
#include "project/default_files.h"

namespace scorgen {

void writeDefaultProject() {}
void writeDefaultCps() {}

}  // namespace scorgen
