// Writes the binary file that an annotated byte fixture describes.
#include <cstdio>
#include <exception>

#include "hex_fixture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("usage: hex_to_binary FIXTURE.hex OUTPUT\n");
    return 2;
  }
  try {
    using namespace scorgen::testing;
    writeFile(argv[2], bytesToString(parseHexFixture(readFile(argv[1]))));
  } catch (const std::exception& error) {
    std::printf("%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
