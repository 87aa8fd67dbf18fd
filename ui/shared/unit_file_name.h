#pragma once
// File names built from the unit's text (its identification, its serial number): the backup,
// the text export, the restore result export and the firmware update's own files.

#include <QStringList>
#include <initializer_list>
#include <string>

// The unit's Latin-1 text as part of a file name: the nine characters a file name cannot hold
// (\ / : * ? " < > |) are removed, every control character (NUL to US, DEL, 0x80 to 0x9F)
// becomes '_', so no name holds a line break, an escape or a NUL.
QString FileNamePart(const std::string& AUnitText);

// AParts joined into one file name that the file system takes: at most NAME_MAX bytes in its
// own encoding. Where it is longer, the parts whose indices ACutOrder lists are cut from their
// ends (whole characters only), the first listed as far as it goes before the next; every
// other part stays whole. Linear in the length of the parts, however long the unit's text.
QString FittedFileName(const QStringList& AParts, std::initializer_list<int> ACutOrder);
