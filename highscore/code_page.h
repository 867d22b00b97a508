// Text at the edge of the highscore file: the program holds UTF-8, the file one Windows-1252 byte
// per character. Also the character counting that the 255-character limits need, since a
// character of UTF-8 text may take up to four bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every byte has a character, so reading never fails; the five bytes that Windows-1252 leaves
// unassigned become the control characters of the same number, as Windows decodes them.
std::string Windows1252ToUtf8(std::string_view bytes);

// One byte per character; a character that Windows-1252 lacks, and each byte of malformed UTF-8,
// becomes "?".
std::string Utf8ToWindows1252(std::string_view text);

// Whether a Unicode character has a byte of its own in Windows-1252, so that it survives the file.
// Input that will be stored can refuse the others instead of letting them turn into "?".
bool Windows1252CanStore(char32_t character);

// The first `count` characters of `text` (all of it when it is shorter). A byte of malformed UTF-8
// counts as one character.
std::string Utf8Left(std::string_view text, std::size_t count);
