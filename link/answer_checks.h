#pragma once
// Judging the unit's answers (refusals, the boot loader's answers) and the XOR block check of
// a DSfG telegram. Answers are texts as the exchange collected them, STX included.

#include <cstdint>
#include <string>

// DfueMode (answers to DFÜ commands): "?" "#" "!" "=" in second place are refusals
// (15, 21/22/23/24). Otherwise only a 3-character "?" or "!" answer is refused (15, 11/12).
// Shorter than 3 characters: (15, 1). Valid: (0, 0), True.
bool ValidDSfGDfueAnswer(bool DfueMode, const std::string& Answer, int32_t& Group, int32_t& Code);

// A unit that refuses a read answers "?" (or another mark) in place of the command's letter:
// True only when the answer's body (between STX and ETX) begins with ALetter.
bool AnswerBodyBeginsWith(const std::string& Answer, char ALetter);
// An answer that belongs to its command echoes it: True only when the body begins with AEcho
// (the letter and the parameter number asked for or written: "B003", "C061").
bool AnswerBodyBeginsWith(const std::string& Answer, const std::string& AEcho);

// The boot loader's answer to the firmware start command: "1F" + a character other than "!"
// + the baud character gives True and BaudChar; errors in group 10000 (codes 1..6).
bool CheckFirmwareStartAnswer(const std::string& Answer, int32_t& Group, int32_t& Code, std::string& BaudChar);

// Boot loader's answer to a data record (whole answer): ACK accepted (0, 0) and True; NAK
// (10000, 30) - the caller sends the record again and reports this only at the third NAK;
// CAN (10000, 31); ENQ (10000, 32); "X" (10000, 34); anything else (10000, 33).
bool CheckFirmwareRecordAnswer(const std::string& Answer, int32_t& Group, int32_t& Code);
// Boot loader's answer to the end record, by its last character: "r" True; "E" (10000, 40);
// "P" (10000, 41); anything else (an empty answer too) (10000, 42).
bool CheckFirmwareEndAnswer(const std::string& Answer, int32_t& Group, int32_t& Code);

// XOR of Start and the bytes of Text, skipping every STX and stopping after the first ETX or
// ETB (which count).
uint8_t CalcBlockCheck(uint8_t Start, const std::string& Text);
// High nibble + 32, low nibble + 32.
std::string ByteToCheckChars(uint8_t B);
