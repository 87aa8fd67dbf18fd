/*
 * Builds the German texts that the device access shows while it connects, logs in and reads a
 * unit. Each text is a fresh string made of fixed wording plus the port, host, phone number or
 * code passed in. Literals holding umlauts or ß go through Latin1 and the rest are plain ASCII, so
 * every result ends up in the one encoding the header names.
 */
#include "device/device_texts.h"

#include "device/latin1_text.h"

namespace DeviceText {

// Only the literal with the umlaut goes through Latin1; the port name is appended as given, so
// ACom "COM3" makes the text end in "über COM3".
std::string StartSerial(const std::string& ACom) { return Latin1("Starte Verbindung über ") + ACom; }
std::string PortCannotOpen(const std::string& ACom)
{
  return "Schnittstelle " + ACom + Latin1(" kann nicht geöffnet werden.");
}
std::string PortMissing(const std::string& ACom) { return "Schnittstelle " + ACom + " nicht vorhanden."; }
std::string StartTcp(const std::string& AHost, int32_t APort)
{
  // The port is written in decimal by std::to_string: host "gw" and port 502 give "Starte
  // Verbindung zu gw:502".
  return "Starte Verbindung zu " + AHost + ":" + std::to_string(APort);
}
std::string TcpFailed(const std::string& AHost, int32_t APort)
{
  return "Es konnte keine Verbindung zu " + AHost + ":" + std::to_string(APort) + " hergestellt werden !";
}
std::string StartModem(const std::string& APhone, int32_t ACom)
{
  // Unlike StartSerial, the port comes as a number and "COM" is put in front of it: ACom 2 makes
  // the text end in "an COM2".
  return "Starte Verbindung zu " + APhone + Latin1(" über Modem an COM") + std::to_string(ACom);
}
std::string ModemPortCannotOpen(int32_t ACom)
{
  return "Modem-Schnittstelle COM" + std::to_string(ACom) + Latin1(" kann nicht geöffnet werden.");
}
std::string ModemPortMissing(int32_t ACom)
{
  return "Modem-Schnittstelle COM" + std::to_string(ACom) + " nicht vorhanden.";
}
std::string ModemPinWrong()
{
  // The two CRs leave a blank line between the wrong-PIN message and the warning that three
  // attempts with a wrong PIN lock the SIM card.
  return "GSM-Modem: PIN ist falsch\r\rAchtung: Nach 3-maligem Verbindungsversuch mit falscher PIN wird "
         "die SIM-Karte gesperrt !";
}
std::string ModemPinLocked() { return Latin1("GSM-Modem: Login ist über PIN nicht möglich (Entsperren mit PUK)"); }
std::string ModemInitFailed() { return "Modem kann nicht initialisiert werden."; }
std::string ModemDialSendFailed() { return "Fehler beim Senden des Modem-Verbindungsaufbau-Befehls"; }
std::string ModemDialFailed(const std::string& APhone, int32_t ACode)
{
  // The second paragraph is the modem result text: ACode 7 appends "Gerufener Anschluß besetzt"
  // below the line with the phone number.
  return "Es konnte keine Verbindung zu " + APhone + " hergestellt werden !\r\r" + ModemAnswerText(ACode);
}
std::string ModemAnswerText(int32_t ACode)
{
  // Codes 1 to 15 each have their own text; 0, negative codes and anything above 15 fall to
  // "Undefinierter Fehler".
  switch (ACode) {
    case 1: return "Verbindung steht";
    case 2: return "Fehler bei Kommandoeingabe";
    case 3: return "Ankommender Ruf";
    case 4: return "Verbindung nicht zustandegekommen oder unterbrochen";
    case 5: return Latin1("Keinen Wählton erhalten");
    case 6: return Latin1("Wählfunktion gesperrt");
    case 7: return Latin1("Gerufener Anschluß besetzt");
    case 8: return Latin1("Wahlverzögerung aktiv");
    case 9: return Latin1("Gerufener Anschluß hebt nicht ab");
    case 10: return "Abbruch";
    case 11: return "Kommando abgearbeitet";
    case 12: return "Unbestimmter Fehler";
    case 13: return "Verbindung wurde unterbrochen";
    case 14: return "Modem nicht betriebsbereit (kein CTS-Signal)";
    case 15: return "Rufnummer steht auf der schwarzen Liste";
    default: return "Undefinierter Fehler";
  }
}
std::string ConnectionMade() { return "Verbindung hergestellt"; }
std::string ReadKennungFailed() { return "Fehler beim Lesen der Kennung"; }
std::string LoginPasswordWrong() { return Latin1("Login nicht möglich: Passwort falsch !"); }
std::string LoginFailed() { return "Fehler beim Login"; }
std::string HangUpFailed() { return "Fehler beim Beenden der Verbindung !"; }
std::string SendFailed() { return "Fehler beim Senden"; }
// The monitor texts begin with " - ", and DateSync begins with a blank, unlike the error texts
// around them.
std::string MonReadParameterSet() { return " - Lese Parametersatz"; }
std::string DateSync() { return Latin1(" Systemzeit der DFÜ-Einheit wird auf PC Zeit synchronisiert !"); }
std::string ReadParametersFailed() { return "Fehler beim Lesen der Parameter"; }
std::string MonReadTeilnehmer() { return " - Lese Teilnehmerliste"; }
std::string ReadTeilnehmerFailed() { return "Fehler beim Lesen der DSfG-Teilnehmerliste"; }
std::string MonReadNTY(const std::string& ABusNr) { return " - Lese NTY-Masken zu Busadresse Nr. " + ABusNr; }
std::string ReadNTYFailed() { return "Fehler beim Lesen der NTY-Masken"; }
std::string MonReadParameters() { return " - Lese Parameter"; }
std::string InitReadCommandFailed() { return "Fehler beim Initialisieren des Parameterlesebefehls"; }

} // namespace DeviceText
