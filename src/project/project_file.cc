// The project file: keyword lines in a global section and per-track sections.
#include "project/project_file.h"

#include <cstdio>

#include "project/line_reader.h"

namespace scorgen {

void resetProjectParser() {}

void readProjectFile(const std::string& name) {
  InputFile file(name.c_str(), "r");
  if (!file) {
    std::printf("missing projectfile >%s<\n\n", name.c_str());
    return;
  }
  std::printf("\tprojectfile\t: %s\n", name.c_str());
}

}  // namespace scorgen
