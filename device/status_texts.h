#pragma once
// The texts of the bits of the five status words of the connection status (answer to "1B36"):
// Modem-Status, GPRS-Status, GSM-Status, GPRS-Aktion and DSfG-Anrufstatus. A bit without a
// text, and any bit outside 0..15, gives "Unbekannt". Texts are single-byte (Latin-1).

#include <string>

void GetModemStatusText(int ABit, std::string& AText);
void GetGPRSStatusText(int ABit, std::string& AText);
void GetGSMStatusText(int ABit, std::string& AText);
void GetGPRSAktionText(int ABit, std::string& AText);
void GetDSfGAnrufStatusText(int ABit, std::string& AText);
