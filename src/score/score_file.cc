// The score file that every writer of the conversion appends to.
#include "score/score_file.h"

namespace scorgen {

std::FILE* scoreFile = nullptr;

}  // namespace scorgen
