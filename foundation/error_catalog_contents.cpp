// The contents of the error catalogue: the title of every group and the rows of every code
// table, in UTF-8 (converted to Latin-1 when handed out).

#include "foundation/error_catalog_tables.h"

namespace ErrorCatalog {
namespace {

// GetErrorGroupText looks up titles by ErrorGroupBase(Group) with a linear scan, so the row order
// does not matter and each group number appears once. A group that is absent here, such as 6 or
// 12000, gets UndocumentedGroupText. A composite group needs only the title of its base. 6004
// reads the title at 6000 and the code rows of group 4, and 101000 reads the title at 100000 and
// the rows of selector 1000.
const TStatus GroupTitles[] = {
  {1, "Abrufsystem-Fehler"},
  {2, "COM-Zugriffsfehler"},
  {3, "Allgemeiner Schnittstellenfehler"},
  {4, "Kommunikationsfehler"},
  {5, "DÜ-Geräte-Initialisierungsfehler"},
  {7, "ZUB-Fehlermeldung"},
  {8, "QVT-Fehlermeldung"},
  {9, "Modemfehler"},
  {10, "Modem-Protokollfehler"},
  {11, "TCP/IP-Fehler"},
  {12, "Fehler bei Kommunikation mit Abrufserver"},
  {13, "Palm-USB-Kommunikationsfehler"},
  {14, "JOVK-Übertragungsfehler"},
  {15, "DSfG-DFÜ-Fehlermeldung"},
  {16, "Fehler bei PDA-Kommunikation"},
  {17, "Fehler bei QUV-Kommunikation"},
  {18, "Geräte-Fehlermeldung (VNQ-Protokoll)"},
  {19, "GPRS-Fehler"},
  {20, "Modbus-Fehler"},
  {21, "Geräte-Fehlermeldung (VQ-310-Protokoll)"},
  {22, "Signaturserversystem-Fehler"},
  {23, "Fehler bei Kommunikation mit Signaturserver"},
  {24, "Digitale Signatur"},
  {101, "Stammdaten-Fehler"},
  {102, "Rückrufprüfung"},
  {103, "Datenkonvertierung"},
  {105, "Fehler/Problem bei Kommunikation mit DSfG-DFÜ"},
  {107, "Fehler bei Geräte-Umleitung"},
  {108, "Datenüberprüfung"},
  {109, "Rufreaktivierung"},
  {110, "Rückrufauslösung"},
  {111, "Fehler beim Zugriff auf Archivdaten"},
  {112, "Konfigurationsdaten-Fehler"},
  {113, "Dateizugriffsfehler"},
  {200, "Aktion durch Anwender"},
  {1000, "Zeit-Synchronisation nicht erfolgt"},
  {2000, "Problem bei Rundpufferreset für Meldungen"},
  {3000, "Problem bei Rundpufferreset für Meßwerte"},
  {4000, "Problem bei Rundpufferreset für Prüfungssätze"},
  {5000, "Rufdeaktivierung"},
  {6000, "Fehler beim Parametrieren"},
  {7000, "Login"},
  {8000, "Kennungsüberprüfung"},
  {9000, "Zeitbefehl"},
  {10000, "Firmware-Update"},
  {11000, "Geräteüberprüfung"},
  {100000, "Revisionsprüfung"},
};

// Group 2 reaches this table, and so does every composite group whose remainder modulo 1000 is 2,
// such as 6002. Codes are matched exactly. A code with no row, 0 included, gives
// UndocumentedCodeText with severity ErrorClassUnknown.
const TError Group2[] = {
  {1, 2, "COM-Port ist nicht vorhanden"},
  {2, 2, "COM-Port kann nicht geöffnet werden"},
  {3, 2, "Stationsabruf über angeschlossenes DÜ-Gerät nicht möglich"},
};

// Line-error flags in the order their lookup tests them; codes from 10000 on are system
// errors and have no row.
const TError Group3[] = {
  {1, 2, "Überlauf der Empfangswarteschlange"},
  {2, 2, "Datenüberlauf (Zeichen geht verloren)"},
  {4, 2, "Paritätsfehler aufgetreten"},
  {8, 2, "Rahmenfehler aufgetreten"},
  {16, 2, "Unterbrechung aufgetreten"},
  {256, 2, "Sendewarteschlange voll"},
  {1024, 2, "Ein-/Ausgabefehler aufgetreten"},
  {32768, 2, "Schnittstellenparameter ungültig"},
};

// Every row carries severity 2, so GetErrorCodeClass gives ErrorClassError for each of them. Group
// 6004 combines these code texts with the title of group 6000.
const TError Group4[] = {
  {1, 2, "Timeout beim Warten auf Daten"},
  {2, 2, "BCC-Fehler in den Empfangsdaten"},
  {3, 2, "CRC-Fehler in den Empfangsdaten"},
  {4, 2, "Verbindung wurde unterbrochen"},
  {5, 2, "Blocksummen-Fehler in den Empfangsdaten (VNQ-Protokoll)"},
  {6, 2, "LRC-Fehler in den Empfangsdaten"},
  {7, 2, "Geräte-Baudrate wird nicht unterstützt"},
  // Ours: an answer beyond the size limit of one exchange (a unit that never stops sending).
  {8, 2, "Antwort ist zu lang"},
  // Ours: the unit did not fall quiet before a command was to go out, so it was not sent.
  {9, 2, "Gerät sendet ununterbrochen, Befehl wurde nicht gesendet"},
};

// Only codes 1 to 4 are documented, so code 5 gives UndocumentedCodeText and severity -1.
const TError Group5[] = {
  {1, 2, "ZUB kann nicht zurückgesetzt werden"},
  {2, 2, "ZUB kann nicht initialisiert werden"},
  {3, 2, "Modem kann nicht initialisiert werden"},
  {4, 2, "PIN-Login für GSM-Modem ist gesperrt"},
};

// The codes form two runs, 1 to 15 and 51 to 62. A code between them, such as 30, has no row and
// reads as undocumented. Every row is an error, codes 1 and 11 included.
const TError Group9[] = {
  {1, 2, "Verbindung steht"},
  {2, 2, "Fehler bei Kommandoeingabe"},
  {3, 2, "Ankommender Ruf"},
  {4, 2, "Verbindung nicht zustandegekommen oder unterbrochen"},
  {5, 2, "Keinen Wählton erhalten"},
  {6, 2, "Wählfunktion gesperrt"},
  {7, 2, "Gerufener Anschluß besetzt"},
  {8, 2, "Wahlverzögerung aktiv"},
  {9, 2, "Gerufener Anschluß hebt nicht ab"},
  {10, 2, "Abbruch"},
  {11, 2, "Kommando abgearbeitet"},
  {12, 2, "Unbestimmter Fehler"},
  {13, 2, "Verbindung wurde unterbrochen"},
  {14, 2, "Modem nicht betriebsbereit (kein CTS-Signal)"},
  {15, 2, "Rufnummer steht auf der schwarzen Liste"},
  {51, 2, "Fehler bei PIN-Abfrage"},
  {52, 2, "Fehler bei PIN-Eingabe"},
  {53, 2, "PIN ist falsch"},
  {54, 2, "Login ist über PIN nicht möglich (Entsperren mit PUK)"},
  {55, 2, "Fehler beim Setzen des SMS-Datenformats"},
  {56, 2, "Fehler beim Lesen der SMS"},
  {57, 2, "Fehler beim Löschen der SMS"},
  {58, 2, "Login ist über PIN nicht möglich (unbekannter PIN-Status)"},
  {59, 2, "Fehler beim Senden der SMS"},
  {60, 2, "Fehler beim Lesen der GSM-Signalqualität"},
  {61, 2, "Fehler beim Lesen des Netzbetreibers"},
  {62, 2, "Fehler beim Lesen des Registrierungszustands"},
};

// Group 11 has its own array, although its rows read the same as those of Group12And23. Changing a
// text in one array leaves the other as it is.
const TError Group11[] = {
  {1, 2, "Allgemeiner Fehler aufgetreten"},
  {2, 2, "Fehler beim Senden von Daten aufgetreten"},
  {3, 2, "Fehler beim Empfangen von Daten aufgetreten"},
  {4, 2, "Fehler bei der Verbindungsanforderung aufgetreten"},
  {5, 2, "Fehler beim Schließen der Verbindung aufgetreten"},
  {6, 2, "Fehler beim Annehmen einer Client-Verbindungsanforderung aufgetreten"},
  {7, 2, "Timeout bei der Verbindungsanforderung aufgetreten"},
  {8, 2, "Verbindung wurde unterbrochen"},
  {9, 2, "Timeout beim Schließen der Verbindung aufgetreten"},
  {10, 2, "Hostname konnte nicht gefunden werden"},
  {11, 2, "Undefinierter Fehler aufgetreten"},
};

// The codes skip from 1 to 11 and from 12 to 21. FindErrorRecord compares codes for equality, so
// only the listed values are found.
const TError Group15[] = {
  {1, 2, "Antwort ist unvollständig"},
  {11, 2, "Befehl wird vom Gerät nicht unterstützt"},
  {12, 2, "Befehl ist syntaktisch falsch"},
  {21, 2, "Befehl wird vom Gerät nicht unterstützt (evtl. Format inkompatibel)"},
  {22, 2, "Falsche Parameternummer im Befehl"},
  {23, 2, "Parameteränderung ist nicht möglich"},
  {24, 2, "Befehl ist verboten (Zugang nicht erlaubt)"},
};

// The codes here start at 102, so group 105 code 1 is undocumented. Code 103 is the only warning
// (severity 1); the other rows report ErrorClassError.
const TError Group105[] = {
  {102, 2, "Formaler Fehler im Sendetelegramm"},
  {103, 1, "Lokaler DSfG-Teilnehmer ist nicht vorhanden"},
  {104, 2, "Telegramm wurde nicht übertragen innerhalb TS"},
  {105, 2, "BCC-Fehler im Empfangstelegramm"},
  {106, 2, "Undefiniertes Quittungszeichen"},
};

// A composite group ending in 113, such as 10113, also reads these rows, because
// ErrorSubGroup(10113) is 113. Its title comes from group 10000.
const TError Group113[] = {
  {1, 2, "Datei konnte nicht geöffnet werden"},
  {2, 2, "Fehler beim Schreiben in Datei aufgetreten"},
  {3, 2, "Verzeichnis für VNQ-Alarmdatei konnte nicht angelegt werden"},
  {4, 2, "VNQ-Alarmdatei konnte nicht angelegt werden"},
  {5, 2, "VNQ-Alarmdatei konnte nicht geöffnet werden"},
  {6, 2, "Verzeichnis für Rückrufprüfungsdatei konnte nicht angelegt werden"},
  {7, 2, "Rückrufprüfungsdatei konnte nicht angelegt werden"},
  {8, 2, "Rückrufprüfungsdatei konnte nicht geöffnet werden"},
  {9, 2, "Import-Rohdatendatei konnte nicht geladen werden"},
  {10, 2, "Fehler beim Schreiben der Parameter-Sicherungsdatei"},
  {11, 2, "Fehler beim Lesen der Parameter-Sicherungsdatei"},
  {12, 2, "Parameter-Sicherungsdatei nicht gefunden"},
};

// This table is selected only when ErrorSubGroup gives 6000. That happens for group 6000 itself
// and for groups like 106000 (106000 mod 100000 is 6000, and its title is the one at 100000).
// Group 6004 reads Group4 instead. Code 1 has no row.
const TError Group6000[] = {
  {2, 2, "Parameter wurde nicht verändert"},
  {3, 2, "Fehler in der Einstelltelegramm-Antwort"},
  {4, 2, "Zugangscode falsch oder unbekanntes Datenelement"},
  {5, 2, "Zugangscode falsch, Eichschalter geschlossen oder Datenelement nicht änderbar"},
  {6, 2, "Interner Fehler bei der Formatierung des Parameterwerts"},
};

// The numeric codes 1 to 42 written here equal the FwUpdError constants. The rows from 50 on use
// the constants themselves, so a renumbered constant takes its row with it. Only code 18 has
// severity 1, so OlderVersion reports ErrorClassWarning and every other row ErrorClassError.
// Selector 10000 is a group number. SystemErrorCodeBase has the same value but applies to codes
// under selector 3.
const TError Group10000[] = {
  {1, 2, "Firmwareupdate-Befehl ist unplausibel (Start- gleich Endadresse)"},
  {2, 2, "Firmwareupdate-Befehl ist unplausibel (Startadresse zu klein)"},
  {3, 2, "Firmwareupdate-Befehl ist unplausibel (Start- größer Endadresse)"},
  {4, 2, "Undefinierter Fehler aufgetreten"},
  {5, 2, "Unerwartete Antwort vom Gerät"},
  {6, 2, "Antwort ist unvollständig"},
  {10, 2, "Firmware-Updatedatei nicht gefunden"},
  {11, 2, "Firmware-Updatedatei ist zu groß"},
  {12, 2, "Ungültige Startadresse in Firmware-Updatedatei"},
  {13, 2, "Ungültige Endadresse in Firmware-Updatedatei"},
  {14, 2, "Typ-Information fehlt in Firmware-Updatedatei"},
  {15, 2, "Firmware-Updatedatei paßt nicht zum Gerät (falsche Typ-Information)"},
  {16, 2, "Erstellungs-Information fehlt in Firmware-Updatedatei"},
  {17, 2, "Ungültige Erstellungs-Information in Firmware-Updatedatei"},
  {18, 1, "Firmware-Updatedatei enthält ältere Version als Gerät (kein Update)"},
  {30, 2, "Prüfzeichen-Fehler beim Übertragen der Firmware-Binärdaten (NAK)"},
  {31, 2, "Ungültige Adresse beim Übertragen der Firmware-Binärdaten (CAN)"},
  {32, 2, "Fehlender Adresssatz beim Übertragen der Firmware-Binärdaten (ENQ)"},
  {33, 2, "Undefinierter Fehler beim Übertragen der Firmware-Binärdaten"},
  {34, 2, "Fehler beim Übertragen der Firmware-Binärdaten (X)"},
  {40, 2, "Fehler beim Löschen eines Flash-Blocks im Gerät"},
  {41, 2, "Fehler beim Programmieren eines Flash-Blocks im Gerät"},
  {42, 2, "Undefinierter Fehler beim Flash-Vorgang im Gerät"},
  // Refusals of this program, each before the boot loader is started.
  {FwUpdError::ImageTooShort, 2, "Firmware-Updatedatei ist zu kurz (Bereich für Fabrikationsdaten fehlt)"},
  {FwUpdError::FileUnreadable, 2, "Firmware-Updatedatei kann nicht gelesen werden"},
  {FwUpdError::DeviceTypeInvalid, 2, "Ungültiger Gerätetyp in der Geräte-Antwort"},
  {FwUpdError::SerialNumberMissing, 2, "Fabriknummer fehlt in der Geräte-Antwort"},
  {FwUpdError::YearInvalid, 2, "Baujahr fehlt oder ist ungültig in der Geräte-Antwort"},
  {FwUpdError::InfoAnswerMissing, 2, "Fabrikationsdaten (1B41) fehlen oder sind ungültig"},
  {FwUpdError::FabDataOutOfRange, 2, "Fabrikationsdaten außerhalb des Wertebereichs (0..65535)"},
  {FwUpdError::SevenDataBits, 2, "Firmware-Update über Verbindung mit 7 Datenbits nicht möglich"},
  {FwUpdError::ParaAnswerInvalid, 2, "Parameter-Antwort des Geräts ist kein gültiges Parametertelegramm"},
  {FwUpdError::BackupMoveFailed, 2, "Vorhandene Parameter-Sicherungsdatei konnte nicht umbenannt werden"},
  {FwUpdError::BackupEmpty, 2, "Parameter-Sicherung enthält keine Parameter"},
  {FwUpdError::UnitParametersEmpty, 2, "Parameter-Antwort des Geräts enthält keine Parameter"},
};

// Codes 9 to 19 have no row and read as undocumented.
const TError Group1[] = {
  {1, 2, "Server-Kommando ist nicht plausibel"},
  {2, 2, "Server-Kommando ist nicht implementiert"},
  {3, 2, "Falsche Prozess-ID im Server-Kommando"},
  {4, 2, "Server-Kommando ist für den Gerätetyp ungültig"},
  {5, 2, "Server-Antwort ist nicht plausibel"},
  {6, 2, "Unerwartetes Kommandozeichen in Server-Antwort"},
  {7, 2, "Unerwartete Prozess-ID in Server-Antwort"},
  {8, 2, "Längenfehler in der Server-Antwort"},
  {20, 2, "Datei VESKORN.DLL ist nicht installiert"},
  {21, 2, "Fehler beim Zugriff auf VESKORN.DLL"},
};

// The letters in parentheses are part of the text only, and the lookup goes by number. They do not
// run in step with the codes: code 12 gives "(FC)" and code 25 gives "(FB)".
const TError Group7[] = {
  {1, 2, "Timeout beim Warten auf QVT-Daten (F0)"},
  {2, 2, "Timeout beim Verbindungsaufbau (F1)"},
  {3, 2, "Keine Verbindung: besetzt, kein Wählton, QVT oder ZUB antworten nicht (F2)"},
  {4, 2, "Undefinierte Zeichen vom Modem (F3)"},
  {5, 2, "Fehlerhafte Rufentgegennahme (F4)"},
  {6, 2, "Keine Wahlinformation im ZUB (F5)"},
  {7, 2, "Rufzusammenstoß bei der Wahl (F6)"},
  {8, 2, "Timeout beim Senden der Daten an QVT (F7)"},
  {9, 2, "Maximale Wiederholung des Datensatzes erreicht (F8)"},
  {10, 2, "Timeout beim Warten auf PC-Daten (F9)"},
  {11, 2, "Timeout beim Verbindungsaufbau (FA)"},
  {12, 2, "Timeout beim Warten auf Empfangsdaten (FC)"},
  {13, 2, "Timeout beim Senden der Antwort (FD)"},
  {14, 2, "Verbindungsabbruch durch PC (FE)"},
  {15, 2, "Fehler im Übertragungsprotokoll (FF)"},
  {16, 2, "Protokollfehler (FG)"},
  {17, 2, "Verbindungsabbruch durch PC (FH)"},
  {18, 2, "Verbindungsabbruch durch QVT (FI)"},
  {19, 2, "Abbruch der Datenübertragung, kein Senderecht (FM)"},
  {20, 2, "Ruf steht nicht an (FN)"},
  {21, 2, "Ruf steht an (FZ)"},
  {22, 2, "Bereit nach ZUB-Reset (FU)"},
  {23, 2, "Kommunikation mit Gegenstelle nicht möglich (FS)"},
  {24, 2, "Interner ZUB-Timeout (FT)"},
  {25, 2, "Protokollfehler (FB)"},
};

// Codes 9, 10, 12 to 19 and 22 to 30 have no row. Every row that is present is an error.
const TError Group8[] = {
  {1, 2, "Kommando ist nicht plausibel"},
  {2, 2, "Fehlende Berechtigung"},
  {3, 2, "Falsches Format des Kommandos"},
  {4, 2, "Gerät steht auf Revision (Arbeiten vor Ort)"},
  {5, 2, "Kommando wird vom Gerät nicht unterstützt"},
  {6, 2, "Parameteränderung nicht zulässig (falsches Paßwort o. Eichparameter)"},
  {7, 2, "Antwort ist unvollständig"},
  {8, 2, "Unerwartete Antwort vom Gerät"},
  {11, 2, "Fehlertelegramm-Antwort"},
  {20, 2, "Fehler Soll/Ist-Datengröße in der Antwort"},
  {21, 2, "Max. mögliche Antwort-Datengröße überschritten (NACK)"},
  {31, 2, "Kommando ist momentan nicht möglich"},
};

// The seven codes run without gaps, and all of them are errors. Code 8 and above are undocumented.
const TError Group10[] = {
  {1, 2, "Maximale Wiederholung des Datensatzes erreicht (ENQ)"},
  {2, 2, "Maximale Wiederholung des Datensatzes erreicht (NAK)"},
  {3, 2, "EOT empfangen"},
  {4, 2, "Verbindungsabbruch durch QVT (DLE EOT)"},
  {5, 2, "Ungültiges Zeichen empfangen"},
  {6, 2, "Unvollständigen Datensatz empfangen"},
  {7, 2, "Unbestimmter Fehler"},
};

// Selectors 12 and 23 share this array, so an edit here changes the code texts of both groups.
// Their titles stay separate in GroupTitles.
const TError Group12And23[] = {
  {1, 2, "Allgemeiner Fehler aufgetreten"},
  {2, 2, "Fehler beim Senden von Daten aufgetreten"},
  {3, 2, "Fehler beim Empfangen von Daten aufgetreten"},
  {4, 2, "Fehler bei der Verbindungsanforderung aufgetreten"},
  {5, 2, "Fehler beim Schließen der Verbindung aufgetreten"},
  {6, 2, "Fehler beim Annehmen einer Client-Verbindungsanforderung aufgetreten"},
  {7, 2, "Timeout bei der Verbindungsanforderung aufgetreten"},
  {8, 2, "Verbindung wurde unterbrochen"},
  {9, 2, "Timeout beim Schließen der Verbindung aufgetreten"},
  {10, 2, "Hostname konnte nicht gefunden werden"},
  {11, 2, "Undefinierter Fehler aufgetreten"},
};

// The rows are not sorted (4096 follows 4100). Each code is found by equality and none occurs
// twice, so the order has no effect. Codes 4096 to 4100 are matched as whole numbers, not as
// flags; only selector 3 tests bits.
const TError Group13[] = {
  {1, 2, "Unbekannter Fehler aufgetreten"},
  {2, 2, "Timeout beim Senden von Daten"},
  {3, 2, "Timeout beim Empfangen von Daten"},
  {4, 2, "USB-Port ist nicht geöffnet"},
  {5, 2, "Ein-/Ausgabe- oder Leitungsfehler aufgetreten"},
  {6, 2, "USB-Port ist bereits in Benutzung"},
  {7, 2, "IOCTL-Code wird vom USB-Treiber nicht unterstützt"},
  {8, 2, "Puffergröße ist zu klein"},
  {9, 2, "Kein Palm-Handheld angeschlossen"},
  {16, 2, "Palm-Gegenstellenprogramm ist nicht aktiv"},
  {4097, 2, "USB-Port konnte nicht geöffnet werden"},
  {4098, 2, "Daten unvollständig versendet"},
  {4100, 2, "Interner Empfangspuffer-Fehler"},
  {4096, 2, "Zugriffsfehler in der USB-Port-Bibliothek"},
};

// All four codes are errors. Code 0 and codes from 5 on read as undocumented.
const TError Group14[] = {
  {1, 2, "Paritäts- oder BCC-Fehler"},
  {2, 2, "Befehl nicht plausibel"},
  {3, 2, "Nummer im Befehl falsch"},
  {4, 2, "Parameteränderung nicht zulässig"},
};

// The group and the code are looked up separately. A code found nowhere here still gets the title
// of group 16 from GroupTitles.
const TError Group16[] = {
  {1, 2, "Undefinierte Antwort"},
  {2, 2, "CRC-Fehler"},
  {3, 2, "PDA nicht betriebsbereit (kein CTS-Signal)"},
};

// The first row with an equal code wins. No code repeats here, so the order of the rows has no
// effect.
const TError Group17[] = {
  {1, 2, "Fehler im Datentelegrammkopf"},
  {2, 2, "Befehl ist syntaktisch falsch"},
  {3, 2, "Befehl ist nicht erlaubt"},
  {4, 2, "Antwort ist unvollständig"},
};

// An unknown code such as 12 gives severity ErrorClassUnknown (-1), which callers can tell apart
// from a documented error (2).
const TError Group18[] = {
  {1, 2, "Empfangspufferüberlauf"},
  {2, 2, "Nicht empfangsbereit oder Timeout-Zeit abgelaufen"},
  {3, 2, "Start- oder Stopbit-Fehler"},
  {4, 2, "Blocksumme falsch"},
  {5, 2, "Kommando nicht ausführbar oder falsche Funktion-Nr."},
  {6, 2, "Keine weiteren Daten vorhanden"},
  {7, 2, "Unbekanntes Zeichen oder Kommando"},
  {8, 2, "Unzulässiger Parameter"},
  {9, 2, "Undefinierte Quittung"},
  {10, 2, "Antwort ist unvollständig"},
  {11, 2, "Unerwartete Antwort vom Gerät"},
};

// There are only two rows. Any other group 19 code, 0 included, reads as undocumented.
const TError Group19[] = {
  {1, 2, "Es besteht keine Verbindung"},
  {2, 2, "Mehrere aktive GPRS-Verbindungen für Kennung vorhanden, kein Abruf"},
};

// For codes 1 to 8, the two-digit number in parentheses equals the code itself; codes 20 and 21
// stand outside that series. Code 5 is a positive acknowledgement, yet it carries severity 2 like
// the rest.
const TError Group20[] = {
  {1, 2, "Unerlaubter Funktionscode in der Anfrage (01)"},
  {2, 2, "Unerlaubte Datenadresse in der Anfrage (02)"},
  {3, 2, "Unerlaubter Datenwert in der Anfrage (03)"},
  {4, 2, "Fehler bei der Kommandoausführung im Slave aufgetreten (04)"},
  {5, 2, "Positive Bestätigung, Kommando wird ausgeführt (05)"},
  {6, 2, "Slave ist ausgelastet, Kommandoausführung momentan nicht möglich (06)"},
  {7, 2, "Slave kann Programmfunktion nicht ausführen (07)"},
  {8, 2, "Paritätsfehler im erweiterten Speicher des Slave aufgetreten (08)"},
  {9, 2, "Undefinierter Exception-Code"},
  {10, 2, "Antwort ist unvollständig"},
  {11, 2, "Unerwarteter Funktionscode in der Antwort"},
  {12, 2, "Unerwartete Slave-Adresse in der Antwort"},
  {13, 2, "Fehler Soll/Ist-Byteanzahl in der Antwort"},
  {20, 2, "Fehler in Index (ZTK)"},
  {21, 2, "Exception (ZTK)"},
};

// Group 21 reads these rows, and so does a composite such as 1021 (1021 mod 1000 is 21), which
// takes its title from group 1000.
const TError Group21[] = {
  {1, 2, "Negative Quittung"},
  {2, 2, "Unerwartete Quittung"},
};

// A code of 4 or more has no row and reads as undocumented.
const TError Group22[] = {
  {1, 2, "Server-Antwort ist nicht plausibel"},
  {2, 2, "Unerwartetes Kommandozeichen in Server-Antwort"},
  {3, 2, "Unerwartete Transaktions-ID in Server-Antwort"},
};

// The severities are mixed: codes 1, 2 and 100 are warnings (1), and codes 3 to 13 are errors (2).
// Code 100 stands alone after the run from 1 to 13, so codes 14 to 99 are undocumented.
const TError Group24[] = {
  {1, 1, "Signatur ist ungültig"},
  {2, 1, "Unbekanntes Signaturverfahren"},
  {3, 2, "Fehler bei Hashwertbildung"},
  {4, 2, "Interner Fehler beim Signieren"},
  {5, 2, "Interner Fehler beim Schlüssel erzeugen"},
  {6, 2, "Schlüssel ist unbekannt"},
  {7, 2, "Ungültiges Hex-Format in Daten oder öffentlichem Schlüssel"},
  {8, 2, "Interner Fehler beim Verifizieren"},
  {9, 2, "Schlüsselverwaltungsdatei ist leer"},
  {10, 2, "Fehler beim Laden der Schlüsselverwaltungsdatei"},
  {11, 2, "Schlüsselverwaltungsdatei nicht gefunden"},
  {12, 2, "Schlüsselverwaltungsdatei ist schreibgeschützt"},
  {13, 2, "Fehler beim Schlüssel speichern"},
  {100, 1, "Signatur ist nicht verifiziert"},
};

// There is no row for code 2, so group 101 code 2 is undocumented. Codes 1 and 3 to 15 are errors.
const TError Group101[] = {
  {1, 2, "Fehler beim Lesen des Geräte-Stammsatzes"},
  {3, 2, "Stammsatz nicht vorhanden"},
  {4, 2, "DFÜ-Stammdaten nicht vorhanden"},
  {5, 2, "Gerätetyp falsch"},
  {6, 2, "DSfG-Instanz-Stammsatz nicht vorhanden"},
  {7, 2, "DSfG-Archivkanal-Stammsatz nicht vorhanden"},
  {8, 2, "DSfG-Logbuch-Stammsatz nicht vorhanden"},
  {9, 2, "Langzeitdaten-Archivierung nur als Originalwerte möglich"},
  {10, 2, "DSfG-Instanztyp falsch"},
  {11, 2, "Kennung mehrfach in Stammdaten vorhanden, kein GPRS-Abruf"},
  {12, 2, "Zählpunkt für Station in Stammdaten nicht eindeutig"},
  {13, 2, "Kanal in Stammsatz nicht vorhanden"},
  {14, 2, "OBIS-Kennziffer in Kanal-Stammdaten nicht eindeutig"},
  {15, 2, "Eingabedaten ungültig"},
};

// Code 5 is the only warning; codes 1 to 4 are errors.
const TError Group102[] = {
  {1, 2, "Fehler bei Rufauslösung aufgetreten"},
  {2, 2, "Fehler bei Rufannahme aufgetreten"},
  {3, 2, "Ruf ist nicht erfolgt"},
  {4, 2, "Fehler bei Zugriff auf Journal"},
  {5, 1, "Rufauslösung wurde abgebrochen"},
};

// Codes 11 to 14 and 16 are warnings, and the rest are errors. The severity decides only what
// GetErrorCodeClass returns; the text is handed out either way.
const TError Group103[] = {
  {1, 2, "Fehler beim Konvertieren der Meldungen"},
  {2, 2, "Fehler beim Konvertieren der Meßwerte"},
  {3, 2, "Fehler beim Konvertieren der Energiebandänderungen"},
  {4, 2, "Fehler beim Konvertieren der Parameter"},
  {5, 2, "Fehler beim Konvertieren der Lastzustände"},
  {6, 2, "Fehler beim Konvertieren des Kurzzeitarchivs"},
  {7, 2, "Fehler beim Konvertieren der Archivdaten"},
  {8, 2, "Fehler beim Konvertieren der Logbuchdaten"},
  {9, 2, "Fehler beim Konvertieren der Datenelemente"},
  {10, 2, "Fehlerhaftes DSfG-Aufmerksamkeitstelegramm"},
  {11, 1, "Konvertierung für den Gerätetyp nicht verfügbar"},
  {12, 1, "Außerplanmäßige DSfG-Antwort (Archivdaten)"},
  {13, 1, "Außerplanmäßige DSfG-Antwort (Logbuchdaten)"},
  {14, 1, "Außerplanmäßige DSfG-Antwort (Datenelemente)"},
  {15, 2, "Fehler beim Konvertieren der DSfG-DFÜ-Daten"},
  {16, 1, "Außerplanmäßige DSfG-Antwort (Teilnehmer antwortet nicht)"},
};

// Codes 2 and 5 begin with the same words but differ in severity: 2 is an error and 5 a warning.
const TError Group107[] = {
  {1, 2, "Fehler beim Umschalten auf Gerät"},
  {2, 2, "Kennung des Geräts falsch, Umschaltung ist nicht erfolgt"},
  {3, 2, "Fehler beim Abfragen der Rufanregungsliste"},
  {4, 2, "Fehler beim Quittieren des Rufs"},
  {5, 1, "Kennung des Geräts falsch, Umschaltung ist erfolgt"},
};

// Every row here is a warning (1), so no documented code of group 108 reports ErrorClassError. An
// unknown code still gives -1.
const TError Group108[] = {
  {1, 1, "Fehlende Meßwerte im Abruf"},
  {2, 1, "Ungültige Rohdaten (Meldungen)"},
  {3, 1, "Ungültige Rohdaten (Archive)"},
  {4, 1, "Ungültige Rohdaten (Logbücher)"},
  {5, 1, "Ungültige Rohdaten (Datenelemente)"},
  {6, 1, "Ordnungsnummern nicht fortlaufend"},
  {7, 1, "Ungültige Rohdaten (Meßwerte)"},
  {8, 1, "Ungültige Rohdaten"},
  {9, 1, "Ungültige Rohdaten (Kurzzeitwerte)"},
  {10, 1, "Ungültige Ordnungsnummer (Füllstand bis)"},
};

// Code 1 has the same text as the first rows of Group2000And3000And4000 and Group5000, but with
// severity 2 instead of 1.
const TError Group109[] = {
  {1, 2, "Falsche Paßwort-Nummer (ungleich 1)"},
  {2, 2, "Ruffunktion konnte im Gerät nicht reaktiviert werden"},
  {3, 2, "Zu übertragende Rufnummer konnte nicht ermittelt werden"},
};

// A table with a single row still needs its entry in Selectors to be reached.
const TError Group110[] = {
  {1, 2, "Rückruf konnte nicht ausgelöst werden"},
};

// There is one row, code 1; every other code of group 111 is undocumented.
const TError Group111[] = {
  {1, 2, "Daten konnten nicht gelöscht werden"},
};

// Composite groups ending in 112, such as 9112, also reach these rows, and their title is that of
// group 9000.
const TError Group112[] = {
  {1, 2, "Konfigurationsdaten für den Gerätetyp nicht gefunden"},
  {2, 2, "Parameter nicht gefunden"},
  {3, 2, "Konfigurationsdaten ungültig"},
};

// The one row is a warning, so group 200 code 1 reports ErrorClassWarning.
const TError Group200[] = {
  {1, 1, "Abbruch des Datenabrufs"},
};

// This is the only table with a row for code 0, so group 1000 code 0 gives a text instead of
// UndocumentedCodeText. Every row is a warning. The table is chosen for group 1000 because 1000
// mod 1000 is 0 and 1000 mod 100000 is 1000. It is also chosen for groups like 101000.
const TError Group1000[] = {
  {0, 1, "Zeitsynchronisation ist erfolgt"},
  {1, 1, "Abweichende Stunden in Gerät und PC"},
  {2, 1, "Meßperiodenende steht unmittelbar bevor"},
  {3, 1, "Undefinierter Fehler aufgetreten"},
  {4, 1, "Zeitabweichung zu groß"},
  {5, 1, "Falsche Paßwort-Nummer (ungleich 1)"},
  {6, 1, "Zeit konnte im Gerät nicht verändert werden"},
  {7, 1, "Zeitpunkt der Umstellung auf Winterzeit"},
  {8, 1, "Zeit wurde im Gerät korrigiert"},
  {9, 1, "Geräte-Zeit konnte nicht gelesen werden"},
  {10, 1, "Ungültige Geräte-Zeit"},
  {21, 1, "Zeitsynchronisation wird verzögert durchgeführt"},
  {22, 1, "Zeitsynchronisation wurde nicht durchgeführt"},
  {23, 1, "Zeitsynchronisation wurde abgelehnt (Syntaxfehler)"},
  {24, 1, "Zeitsynchronisation wurde abgelehnt (Gerät anderweitig beschäftigt)"},
  {25, 1, "Zeitsynchronisation nicht nötig (Gerät läuft bereits synchron)"},
  {26, 1, "Zeitsynchronisation wurde abgelehnt (Sicherungszeichen falsch)"},
  {27, 1, "Zeitsynchronisation wurde durchgeführt (Verstellweite innerhalb der MP gekappt)"},
  {28, 1, "Zeitsynchronisation wurde abgelehnt (Wiederholsperre bei Änderung < 1%)"},
  {99, 1, "Zeitsynchronisation wurde abgelehnt (keine nähere Erläuterung)"},
};

// Selectors 2000, 3000 and 4000 share this array. Each of those groups keeps its own title in
// GroupTitles, while the code texts come from here.
const TError Group2000And3000And4000[] = {
  {1, 1, "Falsche Paßwort-Nummer (ungleich 1)"},
  {2, 1, "Rundpuffer konnte nicht zurückgesetzt werden"},
};

// All three rows are warnings, including code 2, which reports a failure.
const TError Group5000[] = {
  {1, 1, "Falsche Paßwort-Nummer (ungleich 1)"},
  {2, 1, "Ruffunktion konnte im Gerät nicht deaktiviert werden"},
  {3, 1, "Ruffunktion wurde im Gerät deaktiviert"},
};

// Codes 1 to 5 are errors, and codes 6 and 7 are warnings.
const TError Group7000[] = {
  {1, 2, "Ungültiges Paßwort"},
  {2, 2, "Busadresse in DFÜ-Instanz nicht eingestellt, Verbindung beendet"},
  {3, 2, "Keine aktiven Teilnehmer am DSfG-Bus, Verbindung beendet"},
  {4, 2, "Timeout beim Warten auf Daten (evtl. ungültiges Paßwort)"},
  {5, 2, "Mehrere DFÜ-Leitstationen sind aktiv"},
  {6, 1, "Gültigkeit des Paßworts nicht überprüfbar, Administrator-/Lieferantenschloß ist geöffnet"},
  {7, 1, "Gültigkeit des Paßworts nicht überprüfbar, Kundenschloß ist geöffnet"},
};

// Codes 5 and 8 have the same text but differ in severity: 5 is a warning and 8 an error. Callers
// tell them apart by code, not by text.
const TError Group8000[] = {
  {1, 1, "Kennung falsch, Verbindung bleibt bestehen"},
  {2, 2, "Kennung falsch, Verbindung beendet"},
  {3, 2, "Falsche Antwort auf Kennungsabfrage"},
  {4, 2, "Kein Stammsatz für Kennung vorhanden"},
  {5, 1, "Kennung in den Stammdaten bereits vorhanden"},
  {6, 1, "Kennung mehrfach in den Stammdaten vorhanden, keine Abfrage von Archivdaten"},
  {7, 2, "Kennungsabfrage nicht möglich (Passwort-Aktivierung im Gerät)"},
  {8, 2, "Kennung in den Stammdaten bereits vorhanden"},
};

// Only selector 9000 reaches this table, that is group 9000 itself or a group like 109000.
const TError Group9000[] = {
  {1, 2, "Fehler beim Ermitteln der Zeitinformation"},
};

// Both rows are warnings.
const TError Group11000[] = {
  {1, 1, "Gerätetyp falsch"},
  {2, 1, "Funktion 'Komplettes Archiv' wird vom Gerät nicht unterstützt"},
};

// Group 100000 selects this table because both of its remainders are 0, so ErrorSubGroup returns
// 100000. Groups from 100001 on select by their remainder instead.
const TError Group100000[] = {
  {1, 2, "Keine Revisions-Instanz definiert"},
  {2, 2, "Parameterwert entspricht nicht der Soll-Vorgabe"},
};

// Maps each selector from ErrorSubGroup to its code table. FindCodeTable takes the first equal
// selector, and each selector appears once. A selector missing here gives UndocumentedCodeText and
// ErrorClassUnknown. Any group whose selector is 3 (3, 6003, 10003) has its codes read as
// line-error flags. Code 5 (1 | 4) gives the text of flag 1, and 32769 stays a flag pair. 10002
// holds bits outside the flags and becomes system error 2. Code 0 matches no flag and is
// undocumented.
const TCodeTable Selectors[] = {
  {1, Group1},
  {2, Group2},
  {3, Group3},
  {4, Group4},
  {5, Group5},
  {7, Group7},
  {8, Group8},
  {9, Group9},
  {10, Group10},
  {11, Group11},
  {12, Group12And23},
  {13, Group13},
  {14, Group14},
  {15, Group15},
  {16, Group16},
  {17, Group17},
  {18, Group18},
  {19, Group19},
  {20, Group20},
  {21, Group21},
  {22, Group22},
  {23, Group12And23},
  {24, Group24},
  {101, Group101},
  {102, Group102},
  {103, Group103},
  {105, Group105},
  {107, Group107},
  {108, Group108},
  {109, Group109},
  {110, Group110},
  {111, Group111},
  {112, Group112},
  {113, Group113},
  {200, Group200},
  {1000, Group1000},
  {2000, Group2000And3000And4000},
  {3000, Group2000And3000And4000},
  {4000, Group2000And3000And4000},
  {5000, Group5000},
  {6000, Group6000},
  {7000, Group7000},
  {8000, Group8000},
  {9000, Group9000},
  {10000, Group10000},
  {11000, Group11000},
  {100000, Group100000},
};

} // namespace

// The span views a static array that lives for the whole run, so a caller may keep it.
std::span<const TStatus> ErrorGroupTable() { return GroupTitles; }
// Selectors is static too, and each of its entries points into one of the static row arrays above.
std::span<const TCodeTable> CodeTableSelectors() { return Selectors; }

} // namespace ErrorCatalog
