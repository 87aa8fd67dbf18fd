#include "ui/print/jpeg_image.h"

#include <sys/stat.h>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace
{
struct TJpegError
{
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

void OnJpegError(j_common_ptr AInfo)
{
  auto* Error = reinterpret_cast<TJpegError*>(AInfo->err);
  std::longjmp(Error->Jump, 1);
}

void OnJpegMessage(j_common_ptr, int)
{
  // Warnings about slightly damaged data are not worth a word; the picture is optional.
}

// The header of a small file can claim any size: pictures beyond these bounds are refused
// before anything is decoded, instead of holding hundreds of megabytes for a logo. The
// decoder's own working memory (a progressive picture keeps all of it) is capped as well.
constexpr JDIMENSION MaxSide = 8192;
constexpr unsigned long long MaxPixels = 16ull * 1024 * 1024;
constexpr long MaxDecoderMemory = 256L * 1024 * 1024;

// Kept apart from LoadJpegImage so that no object with a destructor lives across setjmp.
bool Decode(std::FILE* AFile, QImage& AImage)
{
  jpeg_decompress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = OnJpegError;
  Error.Manager.emit_message = OnJpegMessage;
  if (setjmp(Error.Jump))
  {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  Info.mem->max_memory_to_use = MaxDecoderMemory;
  jpeg_stdio_src(&Info, AFile);
  jpeg_read_header(&Info, TRUE);
  if (Info.image_width == 0 || Info.image_height == 0 || Info.image_width > MaxSide ||
      Info.image_height > MaxSide ||
      static_cast<unsigned long long>(Info.image_width) * Info.image_height > MaxPixels)
  {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  Info.out_color_space = Info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&Info);
  if (Info.output_width == 0 || Info.output_height == 0 || Info.output_width > MaxSide ||
      Info.output_height > MaxSide || (Info.output_components != 1 && Info.output_components != 3))
  {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  AImage = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                  Info.output_components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  if (AImage.isNull())
  {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  while (Info.output_scanline < Info.output_height)
  {
    JSAMPROW Row = AImage.scanLine(static_cast<int>(Info.output_scanline));
    jpeg_read_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return true;
}
} // namespace

QImage LoadJpegImage(const std::string& AFileName)
{
  // Only an ordinary file: a FIFO or device of that name would hold the start for good.
  struct stat Info;
  if (::stat(AFileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode))
    return {};
  std::FILE* File = std::fopen(AFileName.c_str(), "rb");
  if (File == nullptr)
    return {};
  QImage Image;
  const bool Ok = Decode(File, Image);
  std::fclose(File);
  if (!Ok)
    return {};
  return Image;
}
