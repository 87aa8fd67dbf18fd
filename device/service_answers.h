#pragma once
// Decoders of the answers to the service commands (as SendCommand hands them out: the text
// between STX and ETX, beginning with the command). Every decoder reads only inside its
// answer: a short or missing part gives an empty field or no row, never a read beyond the
// text. Texts are single-byte (Latin-1).

#include "device/service_row.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>


// Connection logbook ("_T"): the records after the third "_" of the answer, separated by US,
// their fields by RS: Startzeit, Verbindungsdauer, Status ("|" shown as a blank),
// Ordnungsnummer (the part after the field's first ":"). An empty record gives an empty row.
std::vector<TServiceRow> DecodeVerbindungslogbuch(const std::string& AAnswer);

// Participant statistics ("TA"): records separated by RS, fields by US; the last part is the
// number of times the list was cleared. Every other part is a row; one with an empty first
// field has neither bus address nor state.
struct TTeilnehmerStatistik
{
  std::vector<TServiceRow> Rows; // Busadr., Status, then the counters as the table shows them
  std::string Geloescht;         // the last part
};
TTeilnehmerStatistik DecodeTeilnehmerstatistik(const std::string& AAnswer);

// "PIN-Fehlerzähler: <counter>  Kopie: <copy>" from the answer to "1B34" or "1B34C".
std::string PinCounterLine(const std::string& AAnswer);

// The commissioning time of the answer to "I0" or "I1" ("I" + hexadecimal Unix time) in the
// display format, or "Ungültiger UNIX-Zeitstempel".
std::string InbetriebnahmeText(const std::string& AAnswer);

// Connection status ("1B36" + status words separated by US). Each word gives a heading line
// and one line per set bit 0..15 (indented names of the five known words; "Unbekannter
// Status (Bit n)" for further words). False at the first word that is no hexadecimal number
// (an empty word included): ABadWord holds it, ALines what came before.
//
// A word keeps only what the unit sent; its lines are put together when they are asked for,
// from texts built once, so a long answer costs no text per word and bit while it is decoded.
struct TStatusWordLines
{
  // The kinds of word: the five known ones, then every further word alike.
  static constexpr size_t Kinds = 6;

  size_t Index;     // the word's place in the answer from 0; the first five are the known words
  std::string Word; // as the unit sent it
  unsigned Bits;    // its bits 0..15

  std::string Heading() const;
  std::vector<std::string> BitLines() const; // from bit 0 up
  // The heading's lead text (the heading is it followed by Word), and the line of bit ABit
  // (0..15) whether it is set or not: texts built once, to be shown without a copy each.
  std::string_view Title() const;
  const std::string& BitLine(size_t ABit) const;
  // Which kind of word this is (0..Kinds-1): words of one kind share their texts.
  size_t Kind() const { return Index < Kinds - 1 ? Index : Kinds - 1; }
};
bool DecodeVerbindungsstatus(const std::string& AAnswer, std::vector<TStatusWordLines>& ALines,
                             std::string& ABadWord);
