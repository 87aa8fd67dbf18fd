#pragma once
// The German texts the device access shows or writes to the monitor, as Latin-1 bytes.

#include <cstdint>
#include <string>

namespace DeviceText {
// Connection
std::string StartSerial(const std::string& ACom);                 // "Starte Verbindung über COMn"
std::string PortCannotOpen(const std::string& ACom);              // "Schnittstelle ... kann nicht geöffnet werden."
std::string PortMissing(const std::string& ACom);                 // "Schnittstelle ... nicht vorhanden."
std::string StartTcp(const std::string& AHost, int32_t APort);   // "Starte Verbindung zu host:port"
std::string TcpFailed(const std::string& AHost, int32_t APort);  // "Es konnte keine Verbindung zu %s:%d ..."
std::string StartModem(const std::string& APhone, int32_t ACom);
std::string ModemPortCannotOpen(int32_t ACom);
std::string ModemPortMissing(int32_t ACom);
std::string ModemPinWrong();
std::string ModemPinLocked();
std::string ModemInitFailed();
std::string ModemDialSendFailed();
std::string ModemDialFailed(const std::string& APhone, int32_t ACode);
std::string ModemAnswerText(int32_t ACode); // texts of the modem's result words
std::string ConnectionMade();               // "Verbindung hergestellt"
std::string ReadKennungFailed();
std::string LoginPasswordWrong();
std::string LoginFailed();
std::string HangUpFailed();
// Device read
std::string SendFailed();                   // "Fehler beim Senden"
std::string MonReadParameterSet();          // " - Lese Parametersatz"
std::string DateSync();                     // " Systemzeit der DFÜ-Einheit ..."
std::string ReadParametersFailed();         // "Fehler beim Lesen der Parameter"
std::string MonReadTeilnehmer();
std::string ReadTeilnehmerFailed();
std::string MonReadNTY(const std::string& ABusNr);
std::string ReadNTYFailed();
std::string MonReadParameters();            // " - Lese Parameter"
std::string InitReadCommandFailed();
} // namespace DeviceText
