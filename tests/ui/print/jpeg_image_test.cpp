// The logo decoder: a good picture decodes; a missing, foreign or damaged file gives nothing
// and never a crash.
#include "ui/print/jpeg_image.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace
{
// Writes a Width x Height picture of one colour with libjpeg's encoder.
std::string EncodeJpeg(int AWidth, int AHeight, bool AGray)
{
  jpeg_compress_struct Info;
  jpeg_error_mgr Error;
  Info.err = jpeg_std_error(&Error);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = static_cast<JDIMENSION>(AWidth);
  Info.image_height = static_cast<JDIMENSION>(AHeight);
  Info.input_components = AGray ? 1 : 3;
  Info.in_color_space = AGray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 95, TRUE);
  jpeg_start_compress(&Info, TRUE);
  std::vector<unsigned char> Row(static_cast<size_t>(AWidth * Info.input_components));
  for (size_t I = 0; I < Row.size(); I += static_cast<size_t>(Info.input_components))
  {
    Row[I] = 200;
    if (!AGray)
    {
      Row[I + 1] = 40;
      Row[I + 2] = 40;
    }
  }
  while (Info.next_scanline < Info.image_height)
  {
    JSAMPROW Line = Row.data();
    jpeg_write_scanlines(&Info, &Line, 1);
  }
  jpeg_finish_compress(&Info);
  std::string Result(reinterpret_cast<const char*>(Buffer), Size);
  jpeg_destroy_compress(&Info);
  std::free(Buffer);
  return Result;
}

class JpegImageTest : public ::testing::Test
{
protected:
  std::string Write(const std::string& AContent)
  {
    const QString Name = Dir.filePath(QStringLiteral("Logo.jpg"));
    QFile File(Name);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AContent.data(), static_cast<qint64>(AContent.size()));
    return Name.toStdString();
  }
  QTemporaryDir Dir;
};
} // namespace

TEST_F(JpegImageTest, ColourAndGreyPicturesDecode)
{
  const QImage Colour = LoadJpegImage(Write(EncodeJpeg(40, 30, false)));
  ASSERT_FALSE(Colour.isNull());
  EXPECT_EQ(Colour.size(), QSize(40, 30));
  const QColor Pixel = Colour.pixelColor(20, 15);
  EXPECT_NEAR(Pixel.red(), 200, 8);
  EXPECT_NEAR(Pixel.green(), 40, 8);
  const QImage Grey = LoadJpegImage(Write(EncodeJpeg(7, 9, true)));
  ASSERT_FALSE(Grey.isNull());
  EXPECT_EQ(Grey.size(), QSize(7, 9));
}

TEST_F(JpegImageTest, UnusableFilesGiveNoPicture)
{
  const std::string Good = EncodeJpeg(64, 64, false);
  EXPECT_TRUE(LoadJpegImage(Dir.filePath(QStringLiteral("fehlt.jpg")).toStdString()).isNull());
  EXPECT_TRUE(LoadJpegImage(Write("")).isNull());
  EXPECT_TRUE(LoadJpegImage(Write("GIF89a kein JPEG")).isNull());
  EXPECT_TRUE(LoadJpegImage(Write(Good.substr(0, 20))).isNull()) << "header cut off";
  EXPECT_TRUE(LoadJpegImage(Dir.path().toStdString()).isNull()) << "a folder";
  // Cut inside the picture data: whatever comes out, it must come out orderly.
  const QImage Cut = LoadJpegImage(Write(Good.substr(0, Good.size() / 2)));
  EXPECT_TRUE(Cut.isNull() || Cut.size() == QSize(64, 64));
}

// A FIFO named Logo.jpg has no writer: opening it would block the start for good.
TEST_F(JpegImageTest, FifoIsNoPictureAndDoesNotBlock)
{
  const std::string Fifo = Dir.filePath(QStringLiteral("Logo.jpg")).toStdString();
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  ::alarm(10); // a regression ends the test process instead of hanging the run
  EXPECT_TRUE(LoadJpegImage(Fifo).isNull());
  ::alarm(0);
}

// A small file whose header claims a giant picture must not make the program decode (and
// hold) hundreds of megabytes at start: the logo is refused, as any unusable file is.
TEST_F(JpegImageTest, HeaderClaimingAGiantPictureIsRefused)
{
  std::string Lying = EncodeJpeg(16, 16, false);
  const size_t Sof = Lying.find("\xFF\xC0");
  ASSERT_NE(Sof, std::string::npos);
  // Marker, length (2), precision (1), then height and width (2 bytes each, big-endian).
  for (size_t At : {Sof + 5, Sof + 7})
  {
    Lying[At] = static_cast<char>(0x3E);  // 16000
    Lying[At + 1] = static_cast<char>(0x80);
  }
  EXPECT_TRUE(LoadJpegImage(Write(Lying)).isNull());
  // A real logo of a few megapixels still decodes.
  EXPECT_EQ(LoadJpegImage(Write(EncodeJpeg(2000, 1500, false))).size(), QSize(2000, 1500));
}
