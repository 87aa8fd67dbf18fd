// Decoders of the service answers: the bit texts of the status words, the connection
// logbook, the participant statistics, the PIN counter, the commissioning time and the
// connection status.

#include "device/latin1_text.h"
#include "device/service_answers.h"
#include "device/status_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace
{
// The record and field separators of the service answers, as strings for concatenation.
const std::string US = "\x1F", RS = "\x1E";

// One status getter, one bit and the text expected for it.
struct TBitCase
{
  const char* Name;
  void (*Get)(int, std::string&);
  int Bit;
  const char* Text; // UTF-8
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TBitCase& C, std::ostream* AOut) { *AOut << C.Name; }

// The suite runs once per BitCases entry and is named by its Name.
class StatusBitTexts : public testing::TestWithParam<TBitCase>
{};

TEST_P(StatusBitTexts, Text)
{
  // The preset "stale" shows that the getter replaces the text, also for bits that have no text.
  std::string Text = "stale";
  GetParam().Get(GetParam().Bit, Text);
  // The getter's bytes are compared with what Latin1 makes of the UTF-8 literal.
  EXPECT_EQ(Text, Latin1(GetParam().Text));
}

// These are spot checks: assigned bits, unassigned bits inside 0..15 (e.g. modem bit 3 and bit
// 10), and bits outside the range such as 16 and -1, which all give "Unbekannt".
const TBitCase BitCases[] = {
    {"ModemBit0", GetModemStatusText, 0, "CONNECT erkannt - es folgen Daten"},
    {"ModemBit1", GetModemStatusText, 1, "Bereit für Datenübertragung"},
    {"ModemBit3", GetModemStatusText, 3, "Unbekannt"},
    {"ModemBit10", GetModemStatusText, 10, "Unbekannt"},
    {"ModemBit15", GetModemStatusText, 15, "Zentrale anrufen"},
    {"ModemBit16", GetModemStatusText, 16, "Unbekannt"},
    {"ModemBitNegative", GetModemStatusText, -1, "Unbekannt"},
    {"GPRSBit2", GetGPRSStatusText, 2, " at**reset wird ausgeführt"},
    {"GPRSBit7", GetGPRSStatusText, 7, "Unbekannt"},
    {"GPRSBit15", GetGPRSStatusText, 15, "TCP-Listen ist parametriert"},
    {"GSMBit3", GetGSMStatusText, 3, "+COPS scheint plausibel"},
    {"GSMBit5", GetGSMStatusText, 5, "Unbekannt"},
    {"GSMBit7", GetGSMStatusText, 7, "Fehler im PIN-Dialog"},
    {"GSMBit8", GetGSMStatusText, 8, "Unbekannt"},
    {"AktionBit2", GetGPRSAktionText, 2, "Modul rücksetzen"},
    {"AktionBit11", GetGPRSAktionText, 11, "Unbekannt"},
    {"AktionBit13", GetGPRSAktionText, 13, "PPP-IP Check, PING, soll ausgeführt werden"},
    {"AnrufBit0", GetDSfGAnrufStatusText, 0, "DSfG-Zentrale 1 soll angerufen werden"},
    {"AnrufBit3", GetDSfGAnrufStatusText, 3, "DSfG-Zentrale 4 soll angerufen werden"},
    {"AnrufBit4", GetDSfGAnrufStatusText, 4, "DSfG-Zentrale 1 wird gerade angerufen"},
    {"AnrufBit7", GetDSfGAnrufStatusText, 7, "DSfG-Zentrale 4 wird gerade angerufen"},
    {"AnrufBit8", GetDSfGAnrufStatusText, 8, "Unbekannt"},
};
// The empty prefix names the tests after Name alone, which gtest requires to be a unique
// identifier of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, StatusBitTexts, testing::ValuesIn(BitCases),
                         [](const testing::TestParamInfo<TBitCase>& I) { return std::string(I.param.Name); });

// Every (word, bit) text of the five status words, bit 0 first; "" stands for "Unbekannt".
struct TStatusWordTable
{
  const char* Name;
  void (*Get)(int, std::string&);
  std::array<const char*, 16> Texts; // UTF-8
};
void PrintTo(const TStatusWordTable& T, std::ostream* AOut) { *AOut << T.Name; }

class StatusWordTable : public testing::TestWithParam<TStatusWordTable>
{};

TEST_P(StatusWordTable, EveryBitHasItsText)
{
  const TStatusWordTable& T = GetParam();
  for (int Bit = 0; Bit < 16; ++Bit)
  {
    // An entry whose first character is NUL, that is "", stands for "Unbekannt".
    const char* Expected = *T.Texts[static_cast<size_t>(Bit)] != 0 ? T.Texts[static_cast<size_t>(Bit)] : "Unbekannt";
    std::string Text = "stale";
    T.Get(Bit, Text);
    EXPECT_EQ(Text, Latin1(Expected)) << "bit " << Bit;
  }
  // Below 0 and above 15, including 31, every word gives "Unbekannt".
  for (int Bit : {-1, 16, 31})
  {
    std::string Text = "stale";
    T.Get(Bit, Text);
    EXPECT_EQ(Text, "Unbekannt") << "bit " << Bit;
  }
}

// Each table lists all 16 bits in order, so an entry moved to another index shows up as a failure
// at that bit.
const TStatusWordTable StatusWordTables[] = {
    {"ModemStatus",
     GetModemStatusText,
     {"CONNECT erkannt - es folgen Daten", "Bereit für Datenübertragung", "Modem versendet Daten", "",
      "Modem wird gerade initialisiert", "Es läuft PIN-Dialog", "Transparenz Modem <-> RS232",
      "Ankündigung Wechsel in RCM", "Modem soll/muss inaktiv sein", "RING erkannt", "", "Modem rücksetzen",
      "Modem neu initialisieren", "Zeitserver anrufen", "DSfG-Zentrale anrufen", "Zentrale anrufen"}},
    {"GPRSStatus",
     GetGPRSStatusText,
     {"GPRS-Modul, GPRS3, erkannt", "GPRS-Modus parametriert", " at**reset wird ausgeführt", "GPRS3 ist im RC-Modus",
      "CSD-Anruf, RING, wenn nicht TCPLISTEN", "CSD-Anruf getätigt", "Server angerufen", "",
      "CSD-Anruf, RING, wenn nicht LISTENING", "", "", "CSD-Anruf, abgehend, im LISTENING",
      "Server in TCPLISTEN angerufen", "RING in LISTENING angenommen", "LISTENING aktiv, +PPP-IP SETUP bzw. OK",
      "TCP-Listen ist parametriert"}},
    {"GSMStatus",
     GetGSMStatusText,
     {"PIN-Dialog erfolgreich", "Im Heimnetz eingebucht", "Roaming", "+COPS scheint plausibel", "", "", "",
      "Fehler im PIN-Dialog", "", "", "", "", "", "", "", ""}},
    {"GPRSAktion",
     GetGPRSAktionText,
     {"GPRS Verbindung aufbauen", "GPRS Verbindung trennen", "Modul rücksetzen", "Modul initialisieren",
      "Verbindung zum Server wieder neu aufbauen", "", "", "", "", "", "", "", "PPP-IP Check wird ausgeführt",
      "PPP-IP Check, PING, soll ausgeführt werden", "", ""}},
    {"DSfGAnrufStatus",
     GetDSfGAnrufStatusText,
     {"DSfG-Zentrale 1 soll angerufen werden", "DSfG-Zentrale 2 soll angerufen werden",
      "DSfG-Zentrale 3 soll angerufen werden", "DSfG-Zentrale 4 soll angerufen werden",
      "DSfG-Zentrale 1 wird gerade angerufen", "DSfG-Zentrale 2 wird gerade angerufen",
      "DSfG-Zentrale 3 wird gerade angerufen", "DSfG-Zentrale 4 wird gerade angerufen", "", "", "", "", "", "", "",
      ""}},
};
INSTANTIATE_TEST_SUITE_P(, StatusWordTable, testing::ValuesIn(StatusWordTables),
                         [](const testing::TestParamInfo<TStatusWordTable>& I) { return std::string(I.param.Name); });

TEST(Verbindungslogbuch, RecordsAndFields)
{
  // The records start after the third "_"; records are separated by US and fields by RS.
  const std::string Answer = "_T_3_01.11.2026 10:00:00" + RS + "00:01:02" + RS + "Anruf|erfolgreich|ok" + RS +
                             "Nr:17:a" + RS + "ignored" + US + "02.11.2026" + RS + "00:00:05" + US + US +
                             "03.11.2026" + RS + "x" + RS + "y" + RS + "ohne Doppelpunkt" + US;
  const std::vector<TServiceRow> Rows = DecodeVerbindungslogbuch(Answer);
  ASSERT_EQ(Rows.size(), 4u);
  // In the third field '|' becomes a space, and "Nr:17:a" keeps what follows its first ':'; the
  // fifth field "ignored" is not part of the row.
  EXPECT_EQ(Rows[0], (TServiceRow{"01.11.2026 10:00:00", "00:01:02", "Anruf erfolgreich ok", "17:a"}));
  EXPECT_EQ(Rows[1], (TServiceRow{"02.11.2026", "00:00:05"}));
  EXPECT_EQ(Rows[2], TServiceRow{}) << "an empty record gives its empty row";
  // "ohne Doppelpunkt" has no ':', so its cell is empty; the trailing US adds no fifth row.
  EXPECT_EQ(Rows[3], (TServiceRow{"03.11.2026", "x", "y", ""}));
  // Fewer than three "_": no data.
  EXPECT_TRUE(DecodeVerbindungslogbuch("_T_5").empty());
  EXPECT_TRUE(DecodeVerbindungslogbuch("").empty());
}

TEST(Teilnehmerstatistik, RowsAndClearedCount)
{
  // Records are separated by RS and cells by US, and the part after the last RS ("7") is the
  // cleared count; the first record's leading "T" is skipped.
  const std::string Answer = "TAA" + US + "3" + US + "2" + US + "1" + US + "0" + US + "4" + US + "30" + US + "5" +
                             US + "extra" + RS + "B." + US + "1" + US + "1" + US + "0" + US + "1" + RS + "W*" + US +
                             "0" + US + "0" + US + "0" + US + "7" + RS + RS + "7";
  const TTeilnehmerStatistik S = DecodeTeilnehmerstatistik(Answer);
  EXPECT_EQ(S.Geloescht, "7");
  ASSERT_EQ(S.Rows.size(), 4u);
  // "AA" is the bus address A with state letter A → "Aktiv"; the fourth counter 0 → "Nein", "30"
  // gains "s", and "extra" is not part of the row.
  EXPECT_EQ(S.Rows[0], (TServiceRow{"A", "Aktiv", "3", "2", "1", "Nein", "4", "30s", "5"}));
  EXPECT_EQ(S.Rows[1], (TServiceRow{"B", "Nicht aktiv", "1", "1", "0", "Ja"}));
  // The state '*' → "Busadr. Gerät", and the fourth counter 7, which is neither 0 nor 1, →
  // "Undefiniert".
  EXPECT_EQ(S.Rows[2], (TServiceRow{"W", Latin1("Busadr. Gerät"), "0", "0", "0", "Undefiniert"}));
  EXPECT_EQ(S.Rows[3], (TServiceRow{"", ""})) << "an empty record gives its empty row";
  // Without a bus address there is no state to name; the counters still show.
  EXPECT_EQ(DecodeTeilnehmerstatistik("T" + US + "4" + RS + "1").Rows, (std::vector<TServiceRow>{{"", "", "4"}}));
  // Only the final part: no row.
  const TTeilnehmerStatistik Empty = DecodeTeilnehmerstatistik("T12");
  EXPECT_TRUE(Empty.Rows.empty());
  EXPECT_EQ(Empty.Geloescht, "12");
  EXPECT_TRUE(DecodeTeilnehmerstatistik("").Rows.empty());
}

TEST(PinCounterLine, CounterAndCopy)
{
  // The counter follows "1B34" up to RS, and the copy follows RS; when either part is missing, its
  // place stays blank.
  EXPECT_EQ(PinCounterLine("1B343" + RS + "0"), Latin1("PIN-Fehlerzähler: 3  Kopie: 0"));
  EXPECT_EQ(PinCounterLine("1B342"), Latin1("PIN-Fehlerzähler: 2  Kopie: "));
  EXPECT_EQ(PinCounterLine("1B3"), Latin1("PIN-Fehlerzähler:   Kopie: "));
}

TEST(InbetriebnahmeText, UnixHexOrInvalid)
{
  // "5A3B2C1D" is read as hex Unix seconds: 0x5A3B2C1D = 1513827357.
  EXPECT_EQ(InbetriebnahmeText("I5A3B2C1D"), "21.12.2017 03:35:57");
  EXPECT_EQ(InbetriebnahmeText("Ixyz"), Latin1("Ungültiger UNIX-Zeitstempel"));
  EXPECT_EQ(InbetriebnahmeText("I"), Latin1("Ungültiger UNIX-Zeitstempel"));
  EXPECT_EQ(InbetriebnahmeText(""), Latin1("Ungültiger UNIX-Zeitstempel"));
}

TEST(Verbindungsstatus, FiveKnownWordsAndAnUnknownOne)
{
  std::vector<TStatusWordLines> Lines;
  std::string Bad = "stale";
  // The words after "1B36" are hex and separated by US; the first five go to the modem, GPRS, GSM,
  // GPRS-Aktion and DSfG-Anruf tables.
  ASSERT_TRUE(DecodeVerbindungsstatus("1B36" "0402" + US + "8000" + US + "0" + US + "00" + US + "10" + US + "18005",
                                      Lines, Bad));
  // On success Bad is cleared, even though it was preset to "stale".
  EXPECT_EQ(Bad, "");
  ASSERT_EQ(Lines.size(), 6u);
  EXPECT_EQ(Lines[0].Heading(), "Modem-Status: 0402");
  // 0x0402 sets bits 1 and 10; bit 10 has no text in the modem table, hence "Unbekannt".
  EXPECT_EQ(Lines[0].BitLines(), (std::vector<std::string>{Latin1("  Bereit für Datenübertragung"), "  Unbekannt"}));
  EXPECT_EQ(Lines[1].BitLines(), (std::vector<std::string>{"  TCP-Listen ist parametriert"}));
  EXPECT_EQ(Lines[2].Heading(), "GSM-Status: 0");
  EXPECT_TRUE(Lines[2].BitLines().empty());
  // The heading keeps the word as it was sent ("00"), not as a formatted number.
  EXPECT_EQ(Lines[3].Heading(), "GPRS-Aktion: 00");
  EXPECT_TRUE(Lines[3].BitLines().empty());
  // 0x10 sets bit 4 of the DSfG-Anruf word.
  EXPECT_EQ(Lines[4].BitLines(), (std::vector<std::string>{"  DSfG-Zentrale 1 wird gerade angerufen"}));
  // Further words have no table; bits above 15 are not looked at.
  EXPECT_EQ(Lines[5].Heading(), "Unbekannter Verbindungsstatus: 18005");
  // 0x18005 sets bits 0, 2, 15 and 16; only bits 0 to 15 produce lines.
  EXPECT_EQ(Lines[5].BitLines(),
            (std::vector<std::string>{"Unbekannter Status (Bit 0)", "Unbekannter Status (Bit 2)",
                                      "Unbekannter Status (Bit 15)"}));
}

TEST(Verbindungsstatus, StopsAtAWordThatIsNoHexNumber)
{
  std::vector<TStatusWordLines> Lines;
  std::string Bad;
  // "-1" is not hex, so decoding stops there: Bad receives the word, and only the first word's
  // lines remain.
  EXPECT_FALSE(DecodeVerbindungsstatus("1B36" "0001" + US + "-1" + US + "0002", Lines, Bad));
  EXPECT_EQ(Bad, "-1");
  ASSERT_EQ(Lines.size(), 1u);
  // An empty word is no number either: it ends the decoding, it is not read as 0.
  Bad = "stale";
  EXPECT_FALSE(DecodeVerbindungsstatus("1B36" "0001" + US + US + "0002", Lines, Bad));
  EXPECT_EQ(Bad, "");
  // Lines is refilled on each call rather than appended to, so it holds only the first word again.
  ASSERT_EQ(Lines.size(), 1u);
  // "1B3" has no words, which counts as success with no lines.
  EXPECT_TRUE(DecodeVerbindungsstatus("1B3", Lines, Bad));
  EXPECT_TRUE(Lines.empty());
}
} // namespace
