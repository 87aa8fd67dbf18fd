/*
 * Writes a simulated firmware image under its test file name; a failed write fails the running
 * test with the writer's error text.
 */
#include "tests/support/fw_test_image.h"

#include <gtest/gtest.h>

std::string WriteFwTestImage(const std::string& ADir, const std::string& AImage, int ADeviceType)
{
  const std::string Name = SimFwImageFileName(ADir, ADeviceType);
  std::string Error;
  EXPECT_TRUE(WriteSimFwImage(Name, AImage, Error)) << Error;
  return Name;
}
