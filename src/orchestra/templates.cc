// Stand-in until the orchestra subsystem is built.
#include "orchestra/templates.h"
