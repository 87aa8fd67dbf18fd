#pragma once
// The control characters of the unit's protocol and of the line files, by their ASCII names.

constexpr char NUL = '\x00';
constexpr char SOH = '\x01';
constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char EOT = '\x04';
constexpr char ENQ = '\x05';
constexpr char ACK = '\x06';
constexpr char LF = '\x0A';
constexpr char CR = '\x0D';
constexpr char NAK = '\x15';
constexpr char ETB = '\x17';
constexpr char CAN = '\x18';
constexpr char ESC = '\x1B';
constexpr char RS = '\x1E';
constexpr char US = '\x1F';
