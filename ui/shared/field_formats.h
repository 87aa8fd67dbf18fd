#pragma once
// The value texts the write buttons send, built from a control's text (single-byte). A text
// already at or above a target length is sent unchanged; nothing is ever cut.

#include <optional>
#include <string>

// The identification: blanks on the right to 12 characters.
std::string IdentValue(const std::string& AText);
// A DSfG password: blanks on the right to 16 characters.
std::string PasswordValue(const std::string& AText);
// A port: "0" on the left to AWidth characters ("80" -> "0080" for 4).
std::string PortValue(const std::string& AText, int AWidth);
// The GPRS TCP-listen value: a sign ("+" unless the text begins with "+" or "-") and the
// digits, "0" on the left to 5 characters ("5" -> "+00005", "-12" -> "-00012", "" -> "+00000").
std::string TcpListenValue(const std::string& AText);
// The code of the DSfG baud-rate list's item index ("9600" -> "7", ..., "115200" -> "2").
// No selection (the unit reported a code the list does not know) gives no value: the field
// is not written, so that the bus keeps the rate it has instead of falling to 9600 Bd.
std::optional<std::string> DSfGBaudRateCode(int AItemIndex);

// An IP address as the edit mask "###.###.###.###" holds it: 15 characters, the three dots
// at their places, each group's positions left empty being blanks. The text is taken as
// typed into the mask: digits and blanks fill the positions, a dot moves on to the next
// group, a character the mask does not take is left out, and what passes the last position
// is dropped. So "192.168.1.5" gives "192.168.1  .5  ", and a text already in the mask's
// form ("192.168.001.050", "10 .0  .0  .1  ") comes back unchanged.
// The window's IP edits are masked edits and hold this form themselves (their text is sent
// as it stands); this gives the same form for a field list built away from the window.
std::string MaskedIPValue(const std::string& AText);
