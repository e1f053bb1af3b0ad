// The PNG beside the SVG, drawn by rsvg-convert (package librsvg2-bin).
#pragma once

#include <string>

namespace vesk::svg {

// OUT with the extension .png: "a/out.svg" gives "a/out.png", "out" gives "out.png".
std::string PngPathFor(const std::string& svg_path);

// Runs rsvg-convert on svg_path, fitting the picture into pixels × pixels, and puts the
// result at png_path through a temporary file in the same folder. The arguments go to
// the program as they are, without a shell. False with a message in error when the
// program is missing, fails or the file cannot be put in place; no temporary file stays.
bool ConvertToPng(const std::string& svg_path, const std::string& png_path, int pixels,
                  std::string& error);

// The program run; tests point it at a stand-in.
void SetConverterForTesting(const std::string& program);

}  // namespace vesk::svg
