#pragma once
// File names and paths are no text of the unit: they keep the file system's own encoding from
// the dialog to the open call (a folder "Müller" is "M\xC3\xBCller" there, never the Latin-1
// byte 0xFC). These are the only crossings between a path and a text.

#include <QString>
#include <string>

// A path chosen in the window as the bytes the file calls take.
std::string PathBytes(const QString& APath);
// The bytes of a path as the window shows and edits them.
QString PathQString(const std::string& APath);
// A path inside a message or a file of Latin-1 text (the firmware log): as the technician
// reads it; a character Latin-1 lacks shows as '?'.
std::string PathAsText(const std::string& APath);
