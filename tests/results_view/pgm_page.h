// A page rendered by Ghostscript as a binary 8-bit grey map (PGM), for the
// programs that check renderings of the picture files.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct Page {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // White outside the page.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// A header field of a PGM file; "#" starts a comment up to the line end.
inline std::string PgmHeaderField(std::istream& in) {
  std::string field;
  for (;;) {
    in >> std::ws;
    if (in.peek() != '#') break;
    std::string comment;
    std::getline(in, comment);
  }
  in >> field;
  return field;
}

inline bool ReadPgm(const std::string& path, Page& page) {
  std::ifstream in(path, std::ios::binary);
  const std::string magic = PgmHeaderField(in);
  page.width = std::atoi(PgmHeaderField(in).c_str());
  page.height = std::atoi(PgmHeaderField(in).c_str());
  const int maxValue = std::atoi(PgmHeaderField(in).c_str());
  if (magic != "P5" || maxValue != 255 || page.width <= 0 || page.height <= 0) return false;
  in.get();
  page.pixels.resize(static_cast<std::size_t>(page.width) * page.height);
  in.read(reinterpret_cast<char*>(page.pixels.data()),
          static_cast<std::streamsize>(page.pixels.size()));
  return static_cast<bool>(in);
}
