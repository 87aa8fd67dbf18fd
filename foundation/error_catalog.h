#pragma once
// The error catalogue: an error pair (group, code) becomes the title of its group, the text
// of its code and a severity. Constant tables and pure lookups; nothing here fails. Texts are
// Latin-1 bytes, at most 255 characters.
//
// Groups below 1000 are basic groups. A composite group adds a basic group to a base that is
// a multiple of 1000 (below 100000) or of 100000: 6004 is "Fehler beim Parametrieren" with
// the code texts of group 4.

#include <cstdint>
#include <string>

// Severities (the "class" of a code).
constexpr int32_t ErrorClassUnknown = -1; // no row found
constexpr int32_t ErrorClassWarning = 1;
constexpr int32_t ErrorClassError = 2;

// Texts when nothing is found.
extern const char* const UndocumentedGroupText; // "Nicht dokumentierte Fehlergruppe"
extern const char* const UndocumentedCodeText;  // "Nicht dokumentierter Fehler"

// The group whose title applies: below 1000 itself; up to 99999 rounded down to a multiple
// of 1000; from 100000 rounded down to a multiple of 100000. 0 and negative groups: itself.
int32_t ErrorGroupBase(int32_t Group);
// The number that selects the code table: Group mod 1000 when not 0, else Group mod 100000
// when not 0, else Group.
int32_t ErrorSubGroup(int32_t Group);

// The lookups, in the form the firmware update's restore takes as callbacks.
void GetErrorGroupText(int32_t Group, std::string& Text);
void GetErrorCodeText(int32_t Group, int32_t Code, std::string& Text);
int32_t GetErrorCodeClass(int32_t Group, int32_t Code);

// The same texts as results, for callers that build a message in one expression.
std::string ErrorGroupText(int32_t Group);
std::string ErrorCodeText(int32_t Group, int32_t Code);

// Group 3 (the serial interface): a code made only of its line-error flags (1, 2, 4, 8, 16,
// 256, 1024, 32768) gets the text of the first of them in that order, however large it is;
// any other code from this value on carries a system error number + this value and gets the
// platform's text for it.
constexpr int32_t SystemErrorCodeBase = 10000;

// Group 10000 ("Firmware-Update"): every code a firmware-update step reports.
constexpr int32_t FwUpdErrorGroup = 10000;
namespace FwUpdError {
// Answers of the boot loader and of the start command.
constexpr int32_t StartEqualsEnd = 1;
constexpr int32_t StartTooSmall = 2;
constexpr int32_t StartAboveEnd = 3;
constexpr int32_t Undefined = 4;
constexpr int32_t UnexpectedAnswer = 5;
constexpr int32_t AnswerIncomplete = 6;
// The image file and its check against the unit.
constexpr int32_t FileMissing = 10;
constexpr int32_t FileTooLarge = 11; // above 10,000,000 bytes
constexpr int32_t InvalidStartAddress = 12;
constexpr int32_t InvalidEndAddress = 13;
constexpr int32_t TypeMissing = 14;
constexpr int32_t WrongType = 15;
constexpr int32_t BuildDateMissing = 16;
constexpr int32_t BuildDateInvalid = 17;
constexpr int32_t OlderVersion = 18; // a warning: the update was not wanted
// The transfer and the flashing.
constexpr int32_t RecordNak = 30;
constexpr int32_t RecordCan = 31;
constexpr int32_t RecordEnq = 32;
constexpr int32_t RecordUndefined = 33;
constexpr int32_t RecordX = 34;
constexpr int32_t FlashErase = 40;
constexpr int32_t FlashProgram = 41;
constexpr int32_t FlashUndefined = 42;
// Refusals of this program, each before anything is sent to the boot loader.
constexpr int32_t ImageTooShort = 50;      // the image does not reach the fabrication-data area
constexpr int32_t FileUnreadable = 51;     // not an ordinary file, or reading it failed
constexpr int32_t DeviceTypeInvalid = 52;  // the unit's device type is not a decimal number
constexpr int32_t SerialNumberMissing = 60; // empty serial number from the unit
constexpr int32_t YearInvalid = 61;         // year of manufacture missing or not a number
constexpr int32_t InfoAnswerMissing = 62;   // "1B41" values missing or not numbers
constexpr int32_t FabDataOutOfRange = 63;   // a fabrication value outside 0..65535
constexpr int32_t SevenDataBits = 64;       // a line with 7 data bits would lose bit 7
constexpr int32_t ParaAnswerInvalid = 65;   // the "sb" answer is no parameter telegram
constexpr int32_t BackupMoveFailed = 66;    // an older backup could not be moved aside
constexpr int32_t BackupEmpty = 67;         // a backup without parameters
constexpr int32_t UnitParametersEmpty = 68; // the updated unit's "sb" answer holds no parameters
} // namespace FwUpdError
