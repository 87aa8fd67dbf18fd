/*
 * Holds the German texts for bits 0..15 of the five status words and hands them out in single-byte
 * form; each public getter only passes its table to BitText. A null entry, an element a table
 * leaves without an initialiser, and a bit outside 0..15 all give "Unbekannt". Every call converts
 * the text again, so the caller always gets its own string.
 */
#include "device/status_texts.h"

#include "device/latin1_text.h"

#include <array>

namespace
{
// Texts by bit 0..15 in UTF-8; nullptr: no text.
using TBitTexts = std::array<const char*, 16>;

// Bits 3 and 10 have no text.
const TBitTexts ModemStatus = {
    "CONNECT erkannt - es folgen Daten", "Bereit für Datenübertragung", "Modem versendet Daten", nullptr,
    "Modem wird gerade initialisiert", "Es läuft PIN-Dialog", "Transparenz Modem <-> RS232",
    "Ankündigung Wechsel in RCM", "Modem soll/muss inaktiv sein", "RING erkannt", nullptr, "Modem rücksetzen",
    "Modem neu initialisieren", "Zeitserver anrufen", "DSfG-Zentrale anrufen", "Zentrale anrufen"};

const TBitTexts GPRSStatus = {"GPRS-Modul, GPRS3, erkannt", "GPRS-Modus parametriert", " at**reset wird ausgeführt",
                              "GPRS3 ist im RC-Modus", "CSD-Anruf, RING, wenn nicht TCPLISTEN", "CSD-Anruf getätigt",
                              "Server angerufen", nullptr, "CSD-Anruf, RING, wenn nicht LISTENING", nullptr, nullptr,
                              "CSD-Anruf, abgehend, im LISTENING", "Server in TCPLISTEN angerufen",
                              "RING in LISTENING angenommen", "LISTENING aktiv, +PPP-IP SETUP bzw. OK",
                              "TCP-Listen ist parametriert"};

// Only bits 0..7 are listed; the other eight elements are value-initialised to nullptr, so bits
// 8..15 read as "Unbekannt".
const TBitTexts GSMStatus = {"PIN-Dialog erfolgreich", "Im Heimnetz eingebucht", "Roaming", "+COPS scheint plausibel",
                             nullptr, nullptr, nullptr, "Fehler im PIN-Dialog"};

// Bits 5..11 are null, and bits 14 and 15 have no initialiser and are null as well.
const TBitTexts GPRSAktion = {"GPRS Verbindung aufbauen", "GPRS Verbindung trennen", "Modul rücksetzen",
                              "Modul initialisieren", "Verbindung zum Server wieder neu aufbauen", nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, "PPP-IP Check wird ausgeführt",
                              "PPP-IP Check, PING, soll ausgeführt werden"};

// Bits 8..15 have no initialiser and give "Unbekannt".
const TBitTexts DSfGAnrufStatus = {
    "DSfG-Zentrale 1 soll angerufen werden", "DSfG-Zentrale 2 soll angerufen werden",
    "DSfG-Zentrale 3 soll angerufen werden", "DSfG-Zentrale 4 soll angerufen werden",
    "DSfG-Zentrale 1 wird gerade angerufen", "DSfG-Zentrale 2 wird gerade angerufen",
    "DSfG-Zentrale 3 wird gerade angerufen", "DSfG-Zentrale 4 wird gerade angerufen"};

void BitText(const TBitTexts& ATexts, int ABit, std::string& AText)
{
  // The range check comes before the index: ABit -1 or 16 would otherwise read outside the array;
  // instead such a bit takes the "Unbekannt" text.
  const char* Text = ABit >= 0 && ABit < 16 ? ATexts[static_cast<size_t>(ABit)] : nullptr;
  // The tables are written in UTF-8; Latin1 turns the chosen text into the single-byte form the
  // service texts use.
  AText = Latin1(Text != nullptr ? Text : "Unbekannt");
}
} // namespace

// Every getter writes through AText and always fills it, so an unknown bit never leaves an older
// text in place.
void GetModemStatusText(int ABit, std::string& AText) { BitText(ModemStatus, ABit, AText); }
void GetGPRSStatusText(int ABit, std::string& AText) { BitText(GPRSStatus, ABit, AText); }
void GetGSMStatusText(int ABit, std::string& AText) { BitText(GSMStatus, ABit, AText); }
void GetGPRSAktionText(int ABit, std::string& AText) { BitText(GPRSAktion, ABit, AText); }
void GetDSfGAnrufStatusText(int ABit, std::string& AText) { BitText(DSfGAnrufStatus, ABit, AText); }
