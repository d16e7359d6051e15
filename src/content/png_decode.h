#pragma once

#include <cstddef>
#include <string>

namespace content {

// Decodes every row of a PNG that passed checkPng, and the chunks after them, as the renderer
// will when it first draws the art: what is wrong with the compressed pixel data (a damaged
// stream, rows cut short or left over, an unknown filter), or empty when all of it decodes.
// A row at a time in the file's own format, so that checking costs no memory of the picture's
// size.
std::string pngDecodeProblem(const unsigned char* bytes, std::size_t count);

}  // namespace content
