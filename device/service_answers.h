#pragma once
// Decoders of the answers to the service commands (as SendCommand hands them out: the text
// between STX and ETX, beginning with the command). Every decoder reads only inside its
// answer: a short or missing part gives an empty field or no row, never a read beyond the
// text. Texts are single-byte (Latin-1).

#include "device/service_row.h"

#include <cstddef>
#include <string>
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
  size_t Index;     // the word's place in the answer from 0; the first five are the known words
  std::string Word; // as the unit sent it
  unsigned Bits;    // its bits 0..15

  std::string Heading() const;
  std::vector<std::string> BitLines() const; // from bit 0 up
};
bool DecodeVerbindungsstatus(const std::string& AAnswer, std::vector<TStatusWordLines>& ALines,
                             std::string& ABadWord);
