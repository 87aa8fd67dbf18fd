#pragma once
// The unit's error list (answer to "F") and the texts of its entries from the definition
// files "DErrAnst.dat" (pending errors, one character each) and "DErrDSfG.dat" (DSfG error
// bits). Texts are single-byte (Latin-1) byte strings as the files hold them.

#include <array>
#include <string>
#include <vector>

// File names, looked up in the program's folder.
extern const char* const ErrAnstFileName; // "DErrAnst.dat"
extern const char* const ErrDSfGFileName; // "DErrDSfG.dat"

// The DSfG error word of an answer whose word is no unsigned decimal number.
constexpr int DSfGWordUnreadable = -1;

// Splits the answer STX "F" [#k + 4 characters]... pending characters [US word] ETX into the
// three fatal-error fields (after "#1", "#2", "#3"), the pending-error characters and the
// DSfG error word. Reads only inside the answer. The fields and the pending errors lie before
// the first US, the DSfG word after it and nothing else: a field cut off after its marker
// (fewer than 4 characters before the US or the ETX) holds the characters that are there and
// still takes its place, so when it reaches the US there are no pending errors. Of the DSfG
// word only bits 0..15 count; a word that is no unsigned decimal number gives
// DSfGWordUnreadable, an answer without US the word 0.
void DecodeFehlerliste(const std::string& AAnswer, std::string& AErr1, std::string& AErr2, std::string& AErr3,
                       std::string& APending, int& ADSfGWord);

// The texts of the pending-error characters, read from DErrAnst.dat once for a whole list and
// not again for every character: an answer may list a million pending errors, all described
// by the same short file. Each character has its text: that of the first line whose key (the
// part before the first ';') is the character, else "unbekannter Fehler" + " " + the character.
class TErrAnstTexts
{
public:
  TErrAnstTexts();
  // Reads DErrAnst.dat in ADir. False when the file cannot be opened or read; the texts found
  // up to then are kept, every other character stays unknown.
  bool Load(const std::string& ADir);
  const std::string& Text(char AChar) const { return FTexts[static_cast<unsigned char>(AChar)]; }

private:
  std::array<std::string, 256> FTexts;
};

// One text per character of APending, in order: the text of the first line of DErrAnst.dat in
// ADir whose key (the part before the first ';') is that character, else "unbekannter Fehler"
// + " " + the character. AList is emptied first. False when AList is missing or the file
// cannot be opened or read; then every entry not found so far is still listed as unknown, so
// the list always holds one text per character.
bool LoadErrAnstTexts(const std::string& APending, std::vector<std::string>* AList, const std::string& ADir);

// As LoadErrAnstTexts for the set bits of AWord (1, 2, 4 ... 32768, rising) and the decimal
// keys of DErrDSfG.dat; unknown: "unbekannter Fehler" + " " + the bit value. Bits above 15
// are ignored.
bool LoadErrDSfGTexts(int AWord, std::vector<std::string>* AList, const std::string& ADir);
