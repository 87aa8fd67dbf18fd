#pragma once
// Decodes a JPEG file with libjpeg. Any failure (missing file, not a JPEG, truncated or
// corrupt data, an unsupported colour space) gives a null image; nothing is ever raised.

#include <QImage>
#include <string>

QImage LoadJpegImage(const std::string& AFileName);
