#pragma once
// Where the unit's firmware keeps its identity in the image, as the unit itself reads it. The
// simulator keeps its own copy of the layout on purpose: a peer that took the program's
// constants could never show the program reading the wrong place.

#include <cstddef>
#include <cstdint>

constexpr uint32_t SimFlashBase = 0xF00000;     // unit address of image byte 0
constexpr uint32_t SimFlashSize = 0x100000;
constexpr size_t SimFwPageSize = 256;
constexpr size_t SimFwBuildDateAt = 0xFE000;    // 12 ASCII digits DDMMYYYYhhmm
constexpr size_t SimFwDeviceTypeAt = 0xFE070;   // word, low byte first
constexpr size_t SimFwVersionAt = 0xFE072;      // word: 231 is version 02.31
constexpr size_t SimFwFabrikNrAt = 0xFE074;     // 12 bytes, padded with 0x00
constexpr size_t SimFwBaujahrAt = 0xFE081;      // word
constexpr size_t SimFwInfo1At = 0xFE08A;        // word
constexpr size_t SimFwInfo2At = 0xFE08C;        // word
constexpr size_t SimFwIdentityEnd = 0xFE08E;
