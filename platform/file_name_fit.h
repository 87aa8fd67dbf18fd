#pragma once
// Every file name this program makes (a temporary file, a backup moved aside, a log, a name
// proposed from the unit's identification) goes through here: it fits the file system's
// length, and a cut never falls inside a UTF-8 character, so a name made of whole characters
// stays whole.

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// The longest name of one folder entry the file system takes, in bytes.
inline constexpr size_t FileNameMaxBytes = NAME_MAX;

// The longest beginning of AText of at most AMaxBytes bytes that ends between two characters:
// a UTF-8 sequence is kept whole or left out; a byte that begins no whole sequence counts as a
// character of its own.
std::string Utf8Beginning(const std::string& AText, size_t AMaxBytes);

// AParts joined into one name of at most FileNameMaxBytes bytes. Where the whole is longer,
// the parts whose indices ACutOrder lists are cut from their ends (Utf8Beginning), the first
// listed as far as it goes before the next; every other part stays whole. Linear in the
// length of the parts.
std::string FittedName(std::vector<std::string> AParts, std::initializer_list<int> ACutOrder);
